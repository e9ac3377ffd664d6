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
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/texts.h"

#include <QRegularExpression>

namespace standin {
namespace {

const QString kGrupModule = QStringLiteral("abonelik");
const QString kGrupEditKey = QStringLiteral("sistemPaketGruplariDuzenleme");
const QString kGrupBase = QStringLiteral("stravon-panel/abonelik-packet-group/");
constexpr int kGrupMaxName = 200;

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
        throw Refusal(400, texts::timeLimitsNotObject());
    const QJsonObject limits = passlimit.toObject();
    for (const QString &key : {QStringLiteral("all"), QStringLiteral("d_1"), QStringLiteral("d_2"),
                               QStringLiteral("d_3"), QStringLiteral("d_4"), QStringLiteral("d_5"),
                               QStringLiteral("d_6"), QStringLiteral("d_7")}) {
        const QJsonValue window = limits.value(key);
        if (window.isUndefined() || window.isNull())
            continue;
        if (!window.isObject())
            throw Refusal(400, texts::timeLimitsNotObject());
        grupCheckTime(window.toObject(), QStringLiteral("start"));
        grupCheckTime(window.toObject(), QStringLiteral("expiry"));
    }
}

// The keys a create or update carries, checked; `create` requires the name.
QJsonObject grupRead(const RequestContext &context, bool create)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    const QString nameRefusal = texts::groupNameMissing();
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

void registerAbonelikGrupRoutes(RouteSetup &setup)
{
    const Guard editor = Guard::permission(kGrupModule, kGrupEditKey);
    registerCrud(
        setup.routes,
        {.className = QStringLiteral("AbonelikPacketGroup"),
         .guards = CrudGuards::readWrite(Guard::staff(), editor),
         .paths = CrudPaths::settingsList(kGrupBase, QStringLiteral("list")),
         .hooks = {.notFound = texts::packageGroupNotFound(),
                   .read = [](const RequestContext &context,
                              const Record *stored) { return grupRead(context, !stored); },
                   // Removed groups ("remove": true) stay stored but are gone for the page.
                   .visible = crud::notRemoved,
                   // Oldest first; groups written in the same instant (the seed) by their id,
                   // so the order never changes between two lists.
                   .order = crud::oldestFirst,
                   .listAll = 1000,
                   .removed = crud::answerObjectId}});
}

const RouteFile registered{"abonelik-grup", &registerAbonelikGrupRoutes};

} // namespace
} // namespace standin
