// Module path "stravon-panel": the package groups.
//
// A group is one "AbonelikPacketGroup" record: "name", "gender" ("true" women, "false" men; absent
// for everyone), "useTimeLimit", "data" (extra data; its "passlimit" holds the weekly time limits:
// "enable", "all" and "d_1" to "d_7" with "start"/"expiry" as "HH:mm" or ""), "remove",
// "branchIdList", and "createdUserId"/"updatedUserId" set here.
//
// Rules: a name is never blank; the gender is "true", "false" or null; "data" is an object or null
// and its "passlimit" an object with readable times. An update changes only the keys it carries:
// a carried key replaces the stored value as a whole ("data" included; the client sends the
// stored data with its time limits replaced), null removes it. Lists need a staff user of the
// club, changes "abonelik-sistemPaketGruplariDuzenleme".

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace standin {
namespace {

const QString kGrupModule = QStringLiteral("abonelik");
const QString kGrupEditKey = QStringLiteral("sistemPaketGruplariDuzenleme");
const QString kGrupClass = QStringLiteral("AbonelikPacketGroup");
const QString kGrupBase = QStringLiteral("stravon-panel/abonelik-packet-group/");
constexpr int kGrupMaxRecords = 1000;
constexpr int kGrupMaxName = 200;

bool grupRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

Reply grupList(const RequestContext &context)
{
    ListQuery query;
    query.limit = kGrupMaxRecords;
    QList<Record> records = context.store->list(context.accountNo, kGrupClass, query);
    // Oldest first; groups written in the same instant (the seed) by their id, so the order
    // never changes between two lists.
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.createdAt != b.createdAt ? a.createdAt < b.createdAt : a.objectId < b.objectId;
    });
    QJsonArray list;
    for (const Record &record : std::as_const(records)) {
        if (!grupRemoved(record))
            list.append(record.toJson());
    }
    return okList(list);
}

// A time of the weekly limits: "" or "HH:mm" of a real time of day.
void grupCheckTime(const QJsonObject &window, const QString &key)
{
    const QJsonValue value = window.value(key);
    if (value.isUndefined() || value.isNull())
        return;
    static const QRegularExpression time(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d\\z"));
    if (!value.isString() ||
        (!value.toString().isEmpty() && !time.match(value.toString()).hasMatch()))
        throw Refusal(400, QStringLiteral("Zaman limiti saatleri SS:DD biçiminde olmalıdır."));
}

void grupCheckPasslimit(const QJsonValue &passlimit)
{
    if (passlimit.isUndefined() || passlimit.isNull())
        return;
    if (!passlimit.isObject())
        throw Refusal(400, QStringLiteral("Zaman limitleri bir nesne olmalıdır."));
    const QJsonObject limits = passlimit.toObject();
    for (const QString &key : {QStringLiteral("all"), QStringLiteral("d_1"), QStringLiteral("d_2"),
                               QStringLiteral("d_3"), QStringLiteral("d_4"), QStringLiteral("d_5"),
                               QStringLiteral("d_6"), QStringLiteral("d_7")}) {
        const QJsonValue window = limits.value(key);
        if (window.isUndefined() || window.isNull())
            continue;
        if (!window.isObject())
            throw Refusal(400, QStringLiteral("Zaman limitleri bir nesne olmalıdır."));
        grupCheckTime(window.toObject(), QStringLiteral("start"));
        grupCheckTime(window.toObject(), QStringLiteral("expiry"));
    }
}

// The keys a create or update carries, checked; `create` requires the name.
QJsonObject grupRead(const RequestContext &context, bool create)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    const QString nameRefusal = QStringLiteral("Grup adı boş olamaz.");
    if (create || body.contains(QStringLiteral("name"))) {
        // Stored as typed; only a blank name is refused.
        requireText(body, QStringLiteral("name"),
                    {.maxLength = kGrupMaxName, .refusal = nameRefusal});
        fields.insert(QStringLiteral("name"), body.value(QStringLiteral("name")).toString());
    }
    if (body.contains(QStringLiteral("gender"))) {
        const QJsonValue gender = body.value(QStringLiteral("gender"));
        if (!gender.isNull() && gender.toString() != QStringLiteral("true") &&
            gender.toString() != QStringLiteral("false"))
            throw Refusal(400, QStringLiteral("Cinsiyet \"true\", \"false\" ya da boş olmalıdır."));
        fields.insert(QStringLiteral("gender"), gender);
    }
    if (body.contains(QStringLiteral("useTimeLimit")))
        fields.insert(QStringLiteral("useTimeLimit"),
                      requireBool(body, QStringLiteral("useTimeLimit")));
    if (body.contains(QStringLiteral("data"))) {
        const QJsonValue data = body.value(QStringLiteral("data"));
        if (!data.isNull() && !data.isObject())
            throw Refusal(400, QStringLiteral("\"data\" bir nesne olmalıdır."));
        grupCheckPasslimit(data.toObject().value(QStringLiteral("passlimit")));
        fields.insert(QStringLiteral("data"), data);
    }
    const QString user = context.caller.objectId;
    if (create) {
        if (!fields.contains(QStringLiteral("useTimeLimit")))
            fields.insert(QStringLiteral("useTimeLimit"), false);
        fields.insert(QStringLiteral("remove"), false);
        fields.insert(QStringLiteral("createdUserId"), user);
        // Nulls mean "none" in a new record: leave them out.
        for (auto it = fields.begin(); it != fields.end();) {
            if (it.value().isNull())
                it = fields.erase(it);
            else
                ++it;
        }
    }
    fields.insert(QStringLiteral("updatedUserId"), user);
    return fields;
}

std::optional<Record> grupOfRequest(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, kGrupClass, id);
    if (record && grupRemoved(*record))
        return std::nullopt;
    return record;
}

Reply grupCreate(const RequestContext &context)
{
    const QJsonObject fields = grupRead(context, true);
    const Record created = context.store->create(context.accountNo, kGrupClass, fields);
    return ok(created.toJson());
}

Reply grupUpdate(const RequestContext &context)
{
    if (!grupOfRequest(context))
        return error(404, QStringLiteral("Paket grubu bulunamadı."));
    const QJsonObject fields = grupRead(context, false);
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kGrupClass, context.param(QStringLiteral("id")), fields);
    if (!updated)
        return error(404, QStringLiteral("Paket grubu bulunamadı."));
    return ok(updated->toJson());
}

Reply grupDelete(const RequestContext &context)
{
    const std::optional<Record> group = grupOfRequest(context);
    if (!group)
        return error(404, QStringLiteral("Paket grubu bulunamadı."));
    context.store->remove(context.accountNo, kGrupClass, group->objectId);
    return ok(QJsonObject{{QStringLiteral("objectId"), group->objectId}});
}

void registerAbonelikGrupRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard editor = Guard::permission(kGrupModule, kGrupEditKey);
    routes.add("GET", kGrupBase + QStringLiteral("list"), grupList, Guard::staff());
    routes.add("POST", kGrupBase + QStringLiteral("ekle"), grupCreate, editor);
    routes.add("PATCH", kGrupBase + QStringLiteral("guncelle/:id"), grupUpdate, editor);
    routes.add("DELETE", kGrupBase + QStringLiteral("sil/:id"), grupDelete, editor);
}

const RouteFile registered{"abonelik-grup", &registerAbonelikGrupRoutes};

} // namespace
} // namespace standin
