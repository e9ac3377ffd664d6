/*
 * Keeps one opener in a function-local static, constructed on first use; installing again replaces
 * it, and callers get a copy.
 */
#include "module/stravon/public/qr_scanner.h"

namespace stravon {

namespace {

QrWebPageOpener &qrInstalledOpener()
{
    static QrWebPageOpener opener;
    return opener;
}

} // namespace

void installQrWebPages(QrWebPageOpener opener)
{
    qrInstalledOpener() = std::move(opener);
}

QrWebPageOpener installedQrWebPages()
{
    return qrInstalledOpener();
}

} // namespace stravon
