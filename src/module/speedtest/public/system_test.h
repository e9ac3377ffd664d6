#pragma once

// What other parts of the program may use of the connection-test module.

class QWidget;

namespace speedtest {

//! A new system test page (internet check, then the servers' health checks), for views that
//! embed it, such as the connection-error view.
QWidget *createSystemTestPage(QWidget *parent = nullptr);

} // namespace speedtest
