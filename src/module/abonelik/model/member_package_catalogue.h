#pragma once

// The club's sale catalogue as the member's packages page and the package picker show it: the
// search form of a text, the search, and the grouping by category. Plain functions over the
// catalogue package records (JSON objects with "name", "category", "product", "isCreditable").

#include <QJsonObject>
#include <QList>
#include <QString>

namespace abonelik {

//! The most catalogue packages shown without a search field.
inline constexpr int kCatalogueSearchThreshold = 12;

//! The search form (`normalizeText`): "I" → "ı", "İ" → "i", then lower case.
QString normalizeText(const QString &text);
//! The packages, in order, whose "name" in search form contains the search form of the trimmed
//! `text`; all of them for a blank text.
QList<QJsonObject> searchPackets(const QList<QJsonObject> &packets, const QString &text);
//! True when the catalogue is large enough to offer the search field (more than 12).
bool showsCatalogueSearch(qsizetype catalogueSize);

//! One category of the catalogue with its packages in catalogue order.
struct CatalogueGroup
{
    //! The category's "objectId"; empty for the group without category.
    QString key;
    //! The category's "name", or the translated "kategorisiz".
    QString title;
    QList<QJsonObject> packets;
};
//! Groups by category: ordered by title in plain character-code order, the group without
//! category (no category or a category without an id) last.
QList<CatalogueGroup> groupCatalogue(const QList<QJsonObject> &packets);

//! A tile's price: "product" "productPrice" as money text ("0,00" when missing).
QString cataloguePriceText(const QJsonObject &packet);
//! True for a session-based catalogue package ("isCreditable" true).
bool catalogueIsCreditable(const QJsonObject &packet);

} // namespace abonelik
