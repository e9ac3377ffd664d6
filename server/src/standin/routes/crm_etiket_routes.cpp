// Module path "crm": customer tags ("musteri-etiketler/"), all behind "etikettenMusteriler".
//
// A tag ("MusteriEtiket": userId, etiketTipi, etiket) is one short text of one kind on one
// member. The client's pages write the kinds "hobi" and "ilgialani"; any other non-blank kind is
// stored as sent, since other clients keep kinds of their own on the same member.
//
// - "liste/:userId": the member's tags, in the order they were saved.
// - "guncelle/:userId" (PUT): {"etiketler": [{"type", "value"}]} replaces the member's whole set
//   in one transaction; a blank kind or text, a text over 100 characters, or a text repeated in
//   its kind (compared folded: "Yüzme" and "yuzme" are one) is refused and nothing changes.
// - "etiket-havuzu": every tag in use with its kind and number of customers, most used first,
//   unpaged and streamed ({"items", "totalCount"}).
// - "etiketlerden-musteriler": the customers of one tag text (folded), narrowed by "branch",
//   paged, each with the current follow-up ("takipData", null when none).

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/items_stream.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_sadakat_shared.h"
#include "standin/routes/musteri_records.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace standin {
namespace {

// Keeps short texts on members and finds them both ways: the set of one member, and the members
// who carry one text. A save is checked as a whole by etiketReadSet, then etiketGuncelle removes
// the old set and creates the new one inside a WriteTransaction. Readers restore the saved order
// by creation time through etiketOldestFirst. Texts are stored unfolded and compared through
// users::fold, so saving, counting and searching have to fold in the same way.
const QString kEtiketClass = QStringLiteral("MusteriEtiket");
// Limits the kind as well as the text.
constexpr int kEtiketMaxLength = 100;

// The one right for all four routes, the save included.
Guard etiketRight()
{
    return Guard::permission(QStringLiteral("crm"), QStringLiteral("etikettenMusteriler"));
}

// Reads ":userId" from the path, so it suits only the two routes that have it.
Record etiketMember(const RequestContext &context)
{
    return crm::crmSadakatMember(context, context.param(QStringLiteral("userId")));
}

// Sorts its own copy and returns it. Tags of one save can have equal creation times; the stable
// sort leaves those in the order crmAll gave.
QList<Record> etiketOldestFirst(QList<Record> tags)
{
    std::stable_sort(tags.begin(), tags.end(),
                     [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
    return tags;
}

Reply etiketListe(const RequestContext &context)
{
    const Record member = etiketMember(context);
    QJsonArray results;
    for (const Record &tag : etiketOldestFirst(
             crm::crmAll(context, kEtiketClass, {{QStringLiteral("userId"), member.objectId}})))
        results.append(QJsonObject{{QStringLiteral("objectId"), tag.objectId},
                                   {QStringLiteral("etiketTipi"), tag.fields.value("etiketTipi")},
                                   {QStringLiteral("etiket"), tag.fields.value("etiket")}});
    return okList(results);
}

// The set a save sends, in its order, or a refusal before anything is written.
QList<QPair<QString, QString>> etiketReadSet(const QJsonObject &body)
{
    const QJsonArray sent = requireList(body, QStringLiteral("etiketler"));
    QList<QPair<QString, QString>> tags;
    // Lives for one request: repeats are looked for within the sent list only, since the stored
    // set is about to be replaced.
    QSet<QString> seen;
    for (const QJsonValue &value : sent) {
        // Tested before toObject, which would turn another value into an empty object and lead to
        // the message about a blank kind.
        if (!value.isObject())
            throw Refusal(400, QStringLiteral("Etiket listesi geçersiz."));
        const QJsonObject tag = value.toObject();
        const QString type = requireText(
            tag, QStringLiteral("type"),
            {.maxLength = kEtiketMaxLength, .refusal = QStringLiteral("Etiket tipi boş olamaz.")});
        const QString text = requireText(tag, QStringLiteral("value"),
                                         {.maxLength = kEtiketMaxLength,
                                          .refusal = QStringLiteral("Etiket boş veya çok uzun.")});
        // The line break keeps the two parts from running together; without it "ab" with "c" and
        // "a" with "bc" would give the same key. The kind is not folded, so "hobi" and "Hobi"
        // count as two kinds and may hold the same text.
        const QString key = type + QChar(u'\n') + users::fold(text);
        if (seen.contains(key))
            throw Refusal(400, QStringLiteral("Aynı etiket iki kez eklenemez: ") + text);
        seen.insert(key);
        // The pair keeps the text unfolded; folding serves the comparison only.
        tags.append({type, text});
    }
    return tags;
}

Reply etiketGuncelle(const RequestContext &context)
{
    // The body is read before the member is looked up, so a bad list is refused first, whoever the
    // member is.
    const QList<QPair<QString, QString>> tags = etiketReadSet(context.body);
    const Record member = etiketMember(context);
    // Holds the removals and the creations together until commit. Without it, a failure between
    // the two loops would leave the member without tags.
    WriteTransaction tx(*context.store);
    // The whole old set goes, tags that are sent again included, so an object id from an earlier
    // list does not stand for the same tag after a save.
    for (const Record &old :
         crm::crmAll(context, kEtiketClass, {{QStringLiteral("userId"), member.objectId}}))
        context.store->remove(context.accountNo, kEtiketClass, old.objectId);
    // Created in the order sent, which is what the sort by creation time gives back later.
    for (const auto &[type, text] : tags)
        context.store->create(context.accountNo, kEtiketClass,
                              {{QStringLiteral("userId"), member.objectId},
                               {QStringLiteral("etiketTipi"), type},
                               {QStringLiteral("etiket"), text}});
    tx.commit();
    return ok(
        {{QStringLiteral("userId"), member.objectId}, {QStringLiteral("count"), int(tags.size())}});
}

// One pass groups the tags by kind and folded text, then the groups are sorted by size. A QHash
// has no useful order, so the keys are also kept in a list in the order they were first seen.
Reply etiketHavuzu(const RequestContext &context)
{
    struct Use
    {
        // The spelling of the oldest tag in the group; later spellings add their customer and
        // change nothing else.
        QString text;
        QString type;
        // A set, so a customer who appears twice in a group is counted once.
        QSet<QString> customers;
    };
    QHash<QString, Use> uses;
    QStringList order;
    for (const Record &tag : etiketOldestFirst(crm::crmAll(context, kEtiketClass))) {
        const QString type = tag.fields.value(QStringLiteral("etiketTipi")).toString();
        const QString text = tag.fields.value(QStringLiteral("etiket")).toString();
        // Has to be built like the key in etiketReadSet, or the pool would split what a save
        // treats as one. "Yüzme" on one member and "yuzme" on another give one row with a count of
        // 2.
        const QString key = type + QChar(u'\n') + users::fold(text);
        auto found = uses.find(key);
        if (found == uses.end()) {
            found = uses.insert(key, {text, type, {}});
            order.append(key);
        }
        found->customers.insert(tag.fields.value(QStringLiteral("userId")).toString());
    }
    // Groups of equal size stay in first-seen order: sizes 2, 5, 2 become 5, then the earlier 2,
    // then the later one.
    std::stable_sort(order.begin(), order.end(), [&uses](const QString &a, const QString &b) {
        return uses.value(a).customers.size() > uses.value(b).customers.size();
    });
    QList<QJsonObject> rows;
    rows.reserve(order.size());
    for (const QString &key : order) {
        const Use &use = uses[key];
        rows.append({{QStringLiteral("etiket"), use.text},
                     {QStringLiteral("etiketTipi"), use.type},
                     {QStringLiteral("musteriSayisi"), int(use.customers.size())}});
    }
    Reply reply = ok();
    // The rows are moved into the stream, so the list must not be used after this line.
    reply.stream = std::make_shared<ItemsStream>(std::move(rows));
    return reply;
}

// Returns at the first follow-up of the customer whose "sonuc" is empty, in the order crmAll gives
// them; others that are open are not looked at.
QJsonValue etiketTakip(const RequestContext &context, const QString &customerId)
{
    for (const Record &takip : crm::crmAll(context, QStringLiteral("CrmTakip"),
                                           {{QStringLiteral("userId"), customerId}})) {
        if (!takip.fields.value(QStringLiteral("sonuc")).toString().isEmpty())
            continue;
        const QString follower = takip.fields.value(QStringLiteral("takipPersonelId")).toString();
        return QJsonObject{{QStringLiteral("__className"), QStringLiteral("CrmTakip")},
                           {QStringLiteral("objectId"), takip.objectId},
                           {QStringLiteral("userId"), customerId},
                           {QStringLiteral("takipPersonelId"), follower},
                           {QStringLiteral("takippersoneli"), crm::crmUserName(context, follower)}};
    }
    // An explicit null, so the key is on the row even without a follow-up.
    return QJsonValue(QJsonValue::Null);
}

// Finds the members who carry the text, drops those who may not be listed, and only then cuts the
// page.
Reply etiketMusterileri(const RequestContext &context)
{
    const QString wanted = users::fold(crm::crmQuery(context, "etiket"));
    if (wanted.isEmpty())
        throw Refusal(400, QStringLiteral("Etiket seçilmedi."));
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30, .maxLimit = 1000});
    QList<QPair<QString, QString>> carriers; // member id, kind
    QSet<QString> listed;
    for (const Record &tag : etiketOldestFirst(crm::crmAll(context, kEtiketClass))) {
        const QString userId = tag.fields.value(QStringLiteral("userId")).toString();
        // A member is listed once even with the text under two kinds, and the older tag gives the
        // kind: "hobi" saved before "ilgialani" shows "hobi".
        if (listed.contains(userId) ||
            users::fold(tag.fields.value(QStringLiteral("etiket")).toString()) != wanted)
            continue;
        listed.insert(userId);
        carriers.append({userId, tag.fields.value(QStringLiteral("etiketTipi")).toString()});
    }
    QList<QJsonObject> rows;
    for (const auto &[userId, type] : carriers) {
        const std::optional<Record> member = crm::crmGet(context, QStringLiteral("_User"), userId);
        // A tag can point to a member who is deleted or not found. Dropping them here, before
        // paging, keeps them out of the total and keeps pages full.
        if (!member || musteri::isDeleted(*member))
            continue;
        // The branch comes from the member's record, since a tag stores none.
        if (branches &&
            !branches->contains(member->fields.value(QStringLiteral("branchId")).toString()))
            continue;
        rows.append({{QStringLiteral("userId"), userId},
                     {QStringLiteral("nameSurname"), member->fields.value("nameSurname")},
                     {QStringLiteral("avatarUrl"), member->fields.value("avatarUrl").toString()},
                     {QStringLiteral("gsmNo"), member->fields.value("gsmNo").toString()},
                     {QStringLiteral("etiketTipi"), type}});
    }
    QJsonArray items;
    // The follow-up is looked up only for rows on the page, because each lookup is a query of its
    // own: with 400 rows and a page of 30 that makes 30 queries, not 400.
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i) {
        QJsonObject row = rows.at(i);
        row.insert(QStringLiteral("takipData"),
                   etiketTakip(context, row.value(QStringLiteral("userId")).toString()));
        items.append(row);
    }
    // The total counts all rows left after the filters, not just those on this page.
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

void registerCrmEtiketRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("crm/musteri-etiketler/");
    setup.routes.add("GET", base + QStringLiteral("liste/:userId"), etiketListe, etiketRight());
    setup.routes.add("PUT", base + QStringLiteral("guncelle/:userId"), etiketGuncelle,
                     etiketRight());
    setup.routes.add("GET", base + QStringLiteral("etiket-havuzu"), etiketHavuzu, etiketRight());
    setup.routes.add("GET", base + QStringLiteral("etiketlerden-musteriler"), etiketMusterileri,
                     etiketRight());
}

// Holds the address of the registration function, so a new route of this module goes into that
// function and needs no change here.
const RouteFile registered{"crm_etiket", &registerCrmEtiketRoutes};

} // namespace
} // namespace standin
