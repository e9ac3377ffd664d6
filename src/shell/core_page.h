#pragma once

#include "core/page/page_types.h"

#include <QWidget>

namespace shell {

//! The standard module page: title and subtitle, the page's navigation items with the menu
//! hooks other modules register for this module and page key, and the body. A user without the
//! page's permission sees the no-permission text instead of both.
class CorePage final : public QWidget
{
    Q_OBJECT
public:
    explicit CorePage(core::CorePageArgs args, QWidget *parent = nullptr);

    const core::CorePageArgs &args() const { return m_args; }
    bool permissionDenied() const { return m_denied; }

private:
    core::CorePageArgs m_args;
    bool m_denied = false;
};

//! Shown instead of a module body the user may not see.
class NoAuthContent final : public QWidget
{
    Q_OBJECT
public:
    explicit NoAuthContent(QWidget *parent = nullptr);
};

//! Installs `CorePage` and `NoAuthContent` as the page framework's builders.
void installPageFactories();

} // namespace shell
