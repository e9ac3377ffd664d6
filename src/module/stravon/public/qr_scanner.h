#pragma once

// The web pages of the desk's QR scanner. Shop payments, session attendance, lockers and
// vending machines are pages of the server's web panel; modules do not link the web engine, so
// the program's assembly installs the opener (tests install a fake).

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace stravon {

//! Opens the web-panel page at `url` from `context` under `title`; completes when it closes.
using QrWebPageOpener =
    std::function<QCoro::Task<QVariant>(QWidget *context, QString url, QString title)>;

//! The opener every scanner page uses from now on (an empty one removes it).
void installQrWebPages(QrWebPageOpener opener);
//! The installed opener; empty before one was installed.
QrWebPageOpener installedQrWebPages();

} // namespace stravon
