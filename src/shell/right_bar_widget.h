#pragma once

#include "core/module/app_module.h"

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace shell {

//! The shell's right panel: one page per right-panel item above a tab strip, first tab
//! selected.
class RightBarWidget final : public QWidget
{
    Q_OBJECT
public:
    RightBarWidget(QList<core::RightBarItem> items, QWidget *shellContext,
                   QWidget *parent = nullptr);
    QTabBar *tabs() const { return m_tabs; }
    QStackedWidget *pages() const { return m_pages; }

private:
    QStackedWidget *m_pages = nullptr;
    QTabBar *m_tabs = nullptr;
};

} // namespace shell
