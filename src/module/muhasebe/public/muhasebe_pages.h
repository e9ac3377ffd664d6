#pragma once

// The pages of other pieces that the accounting module opens: the order detail (after a saved
// sale, from the web view "siparisgoruntule" and the function "order") and the accounting
// menu's entries whose pages live elsewhere (order and quotation lists, order statuses, invoice
// lists and editors, projects). The piece that builds such a page sets its factory here; until
// then the shell's not-built page stands in, so every entry opens something the user can leave.

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <functional>

class QWidget;

namespace muhasebe {

struct MuhasebeExternalPages
{
    //! The order detail for an order identifier.
    std::function<QWidget *(const QString &orderId)> siparisGoruntule;
    //! Menu pages by their entry key ("teklif_listesi", "siparis_listesi", ...).
    QHash<QString, std::function<QWidget *()>> menu;
};

//! The one registry, filled at start-up by the pieces that own the pages.
MuhasebeExternalPages &muhasebeExternalPages();

//! The order detail page for `orderId`, or the not-built page titled "siparis_goruntule".
QWidget *createSiparisGoruntulePage(const QString &orderId);

// The order editors, for the pieces that open them: the member's account statement (a new
// sale or purchase with the member fixed; `customer` empty leaves the choice open) and the
// order detail (the edit). Each closes with the order's identifier after a save.
QWidget *createYeniSatisPage(const QJsonObject &customer = {});
QWidget *createYeniAlisPage(const QJsonObject &customer = {});
QWidget *createSiparisDuzenlePage(const QString &orderId);

} // namespace muhasebe
