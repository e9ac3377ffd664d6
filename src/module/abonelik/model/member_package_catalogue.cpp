/*
 * Searches, groups and prices catalogue packages directly on their JSON records, which are passed
 * on unchanged. Search and grouping are independent of each other: both take and keep catalogue
 * order, so a search result can be handed to groupCatalogue. Missing keys lead to defaults, not
 * failures.
 */
#include "module/abonelik/model/member_package_catalogue.h"

#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "template/template.h"

#include <QHash>
#include <algorithm>

namespace abonelik {

QString normalizeText(const QString &text)
{
    return core::TurkishText::toLower(text);
}

QList<QJsonObject> searchPackets(const QList<QJsonObject> &packets, const QString &text)
{
    // Names and the wanted text go through the same conversion, so the match ignores case by
    // Turkish rules: "IŞIK" finds "ışık".
    const QString wanted = normalizeText(text.trimmed());
    if (wanted.isEmpty())
        return packets;
    QList<QJsonObject> found;
    for (const QJsonObject &packet : packets) {
        if (normalizeText(packet.value(QLatin1String("name")).toString()).contains(wanted))
            found.append(packet);
    }
    return found;
}

bool showsCatalogueSearch(qsizetype catalogueSize)
{
    return catalogueSize > kCatalogueSearchThreshold;
}

QList<CatalogueGroup> groupCatalogue(const QList<QJsonObject> &packets)
{
    QList<CatalogueGroup> groups;
    // Maps a category id to its position in `groups`. A position survives the list growing, where
    // a pointer might not, but it is void once the list is sorted.
    QHash<QString, qsizetype> index;
    CatalogueGroup uncategorised;
    // This title also serves a category that has an id but no name; such a group keeps its key and
    // is sorted among the others.
    uncategorised.title = core::Lang::txt(QStringLiteral("kategorisiz"));
    for (const QJsonObject &packet : packets) {
        const QJsonObject category = packet.value(QLatin1String("category")).toObject();
        const QString key = category.value(QLatin1String("objectId")).toString();
        if (key.isEmpty()) {
            uncategorised.packets.append(packet);
            continue;
        }
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            CatalogueGroup group;
            group.key = key;
            const QString name = category.value(QLatin1String("name")).toString();
            // The first package seen of a category settles the group's title; later names for the
            // same id are ignored.
            group.title = name.isEmpty() ? uncategorised.title : name;
            // The size is taken before the append, so it is the new group's own position: 0 for
            // the first category.
            found = index.insert(key, groups.size());
            groups.append(group);
        }
        groups[*found].packets.append(packet);
    }
    // Plain code-unit order, no collation; equal titles keep their first appearance.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const CatalogueGroup &a, const CatalogueGroup &b) {
                         return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
                     });
    // Appended after the sort, so it stays last whatever its title, and left out when it holds
    // nothing.
    if (!uncategorised.packets.isEmpty())
        groups.append(uncategorised);
    return groups;
}

QString cataloguePriceText(const QJsonObject &packet)
{
    const QJsonValue price =
        packet.value(QLatin1String("product")).toObject().value(QLatin1String("productPrice"));
    if (price.isUndefined() || price.isNull())
        return tmpl::Template::toMoney(QJsonValue(QStringLiteral("0")));
    return tmpl::Template::toMoney(price);
}

bool catalogueIsCreditable(const QJsonObject &packet)
{
    return packet.value(QLatin1String("isCreditable")).toBool(false);
}

} // namespace abonelik
