// Module path "crm": the VIP customers ("vip/").
//
// A VIP entry ("VipMusteri": userId, vipLevel 0-5, message, createdUserId) names one member;
// a member is VIP at most once. The list is read with "vipMusteriler", the three changes with
// "vipMusteriTanimlaGuncelleSil". Update and removal name the member ("userId"), not the entry.
// The list answers {"items", "totalCount"}: rows with the member's name and representative as
// they are now, newest entry first, narrowed by "branch" (the member's) and "satisTemsilciId".

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_sadakat_shared.h"
#include "standin/routes/musteri_records.h"

#include <QHash>
#include <QJsonArray>

namespace standin {
namespace {

const QString kVipClass = QStringLiteral("VipMusteri");
const QString kVipNotFound = QStringLiteral("Bu müşteri VIP değil.");

Guard vipRight(const char *code)
{
    return Guard::permission(QStringLiteral("crm"), QString::fromLatin1(code));
}

QJsonObject vipFields(const RequestContext &context)
{
    return QJsonObject{
        {QStringLiteral("vipLevel"),
         requireInt(context.body, QStringLiteral("vipLevel"),
                    {.min = 0,
                     .max = 5,
                     .refusal = QStringLiteral("VIP derecesi 0 ile 5 arasında olmalıdır.")})},
        {QStringLiteral("message"),
         requireText(context.body, QStringLiteral("message"),
                     {.maxLength = textlimit::kLine,
                      .refusal = QStringLiteral("VIP notu boş veya çok uzun.")})}};
}

QJsonObject vipRow(const RequestContext &context, const Record &entry, const Record *member)
{
    const QJsonObject &f = entry.fields;
    QJsonObject row{
        {QStringLiteral("objectId"), entry.objectId},
        {QStringLiteral("userId"), f.value(QStringLiteral("userId"))},
        {QStringLiteral("vipLevel"), f.value(QStringLiteral("vipLevel"))},
        {QStringLiteral("createdAt"), crm::crmMomentText(musteri::registeredAt(entry))}};
    const QJsonValue message = f.value(QStringLiteral("message"));
    if (message.isString() && !message.toString().isEmpty())
        row.insert(QStringLiteral("message"), message);
    if (member) {
        row.insert(QStringLiteral("customername"),
                   member->fields.value(QStringLiteral("nameSurname")));
        // The representative as a reference ({objectId, nameSurname}) or a bare id.
        const QString representativeId =
            musteri::referenceId(member->fields, QStringLiteral("temsilci"));
        if (!representativeId.isEmpty()) {
            const QString named = member->fields.value(QStringLiteral("temsilci"))
                                      .toObject()
                                      .value(QStringLiteral("nameSurname"))
                                      .toString();
            row.insert(QStringLiteral("satisTemsilciId"), representativeId);
            row.insert(QStringLiteral("temsilciadi"),
                       named.isEmpty() ? crm::crmUserName(context, representativeId) : named);
        }
    }
    return row;
}

Reply vipList(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString representativeId = crm::crmQuery(context, "satisTemsilciId");
    const QueryPage page = queryPage(context.query, {.defaultLimit = 50, .maxLimit = 1000});

    QHash<QString, Record> members;
    for (const Record &user :
         musteri::listAll(*context.store, context.accountNo, QStringLiteral("_User")))
        members.insert(user.objectId, user);
    QList<Record> entries = musteri::listAll(*context.store, context.accountNo, kVipClass);
    std::stable_sort(entries.begin(), entries.end(), [](const Record &a, const Record &b) {
        return musteri::registeredAt(a) > musteri::registeredAt(b);
    });
    QList<QJsonObject> rows;
    for (const Record &entry : entries) {
        const auto member =
            members.constFind(entry.fields.value(QStringLiteral("userId")).toString());
        const Record *user = member == members.constEnd() ? nullptr : &*member;
        if (branches && (!user || !branches->contains(
                                      user->fields.value(QStringLiteral("branchId")).toString())))
            continue;
        const QJsonObject row = vipRow(context, entry, user);
        if (!representativeId.isEmpty() &&
            row.value(QStringLiteral("satisTemsilciId")).toString() != representativeId)
            continue;
        rows.append(row);
    }
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

void registerCrmVipRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/vip/liste"), vipList, vipRight("vipMusteriler"));
    registerCrud(setup.routes,
                 {.className = kVipClass,
                  .guards = CrudGuards::readWrite(vipRight("vipMusteriler"),
                                                  vipRight("vipMusteriTanimlaGuncelleSil")),
                  .paths = {.create = QStringLiteral("crm/vip/tanimla/:userId"),
                            .update = QStringLiteral("crm/vip/guncelle/:id"),
                            .remove = QStringLiteral("crm/vip/iptal/:id")},
                  .hooks = {.notFound = kVipNotFound,
                            .read =
                                [](const RequestContext &context, const Record *stored) {
                                    QJsonObject fields = vipFields(context);
                                    if (!stored) {
                                        const Record member = crm::crmSadakatMember(
                                            context, context.param(QStringLiteral("userId")));
                                        fields.insert(QStringLiteral("userId"), member.objectId);
                                        fields.insert(QStringLiteral("createdUserId"),
                                                      context.caller.objectId);
                                    }
                                    return fields;
                                },
                            .unique = {{.key = QStringLiteral("userId"),
                                        .refusal = QStringLiteral("Bu müşteri zaten VIP.")}},
                            .find =
                                [](const RequestContext &context, const QString &userId) {
                                    if (!isPlainId(userId))
                                        throw Refusal(404, kVipNotFound);
                                    const QList<Record> found = crm::crmAll(
                                        context, kVipClass, {{QStringLiteral("userId"), userId}});
                                    if (found.isEmpty())
                                        throw Refusal(404, kVipNotFound);
                                    return found.first();
                                },
                            .answer =
                                [](const RequestContext &context, const Record &entry) {
                                    const std::optional<Record> member = crm::crmGet(
                                        context, QStringLiteral("_User"),
                                        entry.fields.value(QStringLiteral("userId")).toString());
                                    return vipRow(context, entry, member ? &*member : nullptr);
                                }}});
}

const RouteFile registered{"crm_vip", &registerCrmVipRoutes};

} // namespace
} // namespace standin
