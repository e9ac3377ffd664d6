#pragma once

#include "shell/update/update_control.h"

#include <QWidget>

namespace shell {

//! The window's first screen: in web-view mode the routed page (or "Oturum_yok" without an
//! account); otherwise the update check until it has passed, then `MainScreen`.
class AppStart final : public QWidget
{
    Q_OBJECT
public:
    explicit AppStart(QWidget *parent = nullptr);

    //! The screen chosen by the last build.
    QWidget *screen() const { return m_screen; }

private:
    void build();

    QWidget *m_screen = nullptr;
};

} // namespace shell
