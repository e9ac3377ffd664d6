// Module path "plakatakip": members' licence plates.
//
// A plate is one "Plaka" record: "plaka" (trimmed, lower case, 7 to 9 characters, inner spaces
// kept), "userId" and "branchId" (the member and the member's branch when it was added; absent
// for a plate without member), "remove" (true once deleted: a deleted plate stays stored and is
// still found by the lookup), "createdUserId". Answers carry "customername", the member's name.
//
//   GET    liste            ?branch= (one id or a JSON list) &limit= (0: every plate) &skip=:
//                           "items",
//                           "totalCount" and the counts of the branch ("aktifPlaka",
//                           "beklemePlaka": active plates without a member, "silinmisPlaka",
//                           "toplamPlaka"). A caller holding "homeContent" but not "plakalar"
//                           gets the counts alone.
//   POST   ekle             {plaka}: a plate without member
//   POST   ekle/:userId     {plaka}: a member's plate
//   GET    sorgula/:plate   the plate (its active record before a deleted one); an empty result
//                           map for a plate the club does not have
//   DELETE sil/:id          marks it deleted; a deleted one is refused
//
// No two active plates of the club share a text. The lookup and that check read the plates'
// indexed column (plate_columns.h); the lookup joins the member in the same statement.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/plate_columns.h"
#include "standin/route_registry.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>

namespace standin {
namespace {

const QString kPlModule = QStringLiteral("plaka");
const QString &kPlClass = platecolumns::kPlateClass;

QString plNotFound()
{
    return QStringLiteral("Plaka bulunamadı.");
}

bool plRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QString plText(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

//! The wire's plate as stored: trimmed, lower case by the locale-independent mapping.
QString plNormalised(const QString &plate)
{
    return plate.trimmed().toLower();
}

QString plReadPlate(const QJsonObject &body)
{
    const QJsonValue value = body.value(QStringLiteral("plaka"));
    const QString plate = plNormalised(value.toString());
    if (!value.isString() || plate.size() < 7 || plate.size() > 9)
        throw Refusal(400, QStringLiteral("Plaka 7 ile 9 karakter arasında olmalıdır."));
    return plate;
}

//! Every record of `plate` (normalised), through the plates' index.
QList<Record> plRecordsOf(const RequestContext &context, const QString &plate)
{
    ListQuery query;
    query.limit = std::numeric_limits<int>::max();
    // [plate, plate + U+0001): the plate itself, as no stored text holds a NUL.
    query.range = ColumnRange{platecolumns::kPlate, plate, plate + QChar(1)};
    QList<Record> found = context.store->list(context.accountNo, kPlClass, query);
    found.removeIf([&](const Record &record) { return plText(record, "plaka") != plate; });
    return found;
}

void plRefuseActiveTwin(const RequestContext &context, const QString &plate)
{
    for (const Record &record : plRecordsOf(context, plate)) {
        if (!plRemoved(record))
            throw Refusal(400, QStringLiteral("Bu plaka zaten kayıtlı."));
    }
}

QJsonObject plNewRecord(const RequestContext &context, const QString &plate, const Record *member)
{
    QJsonObject fields{{QStringLiteral("plaka"), plate},
                       {QStringLiteral("remove"), false},
                       {QStringLiteral("createdUserId"), context.caller.objectId}};
    if (member) {
        fields.insert(QStringLiteral("userId"), member->objectId);
        const QString branch = plText(*member, "branchId");
        if (!branch.isEmpty())
            fields.insert(QStringLiteral("branchId"), branch);
    }
    return fields;
}

//! The wire's plate: the record with "remove" and its member's name as "customername".
QJsonObject plAnswerNamed(const Record &record, const QString &name)
{
    QJsonObject json = record.toJson();
    json.insert(QStringLiteral("remove"), plRemoved(record));
    json.insert(QStringLiteral("customername"), name);
    return json;
}

QJsonObject plAnswer(const RequestContext &context, const Record &record)
{
    const QString userId = plText(record, "userId");
    QString name;
    if (!userId.isEmpty()) {
        if (const std::optional<Record> member =
                context.store->get(context.accountNo, users::kClassName, userId))
            name = plText(*member, "nameSurname");
    }
    return plAnswerNamed(record, name);
}

// ---- the list --------------------------------------------------------------------------------

//! The list's narrowing to the branches asked for, as the store filters it: a page is cut from
//! the class in time order, never from the whole class read first.
QJsonObject plScope(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    if (!branches)
        return {};
    if (branches->size() == 1)
        return QJsonObject{{QStringLiteral("branchId"), *branches->cbegin()}};
    QStringList sorted(branches->cbegin(), branches->cend());
    sorted.sort();
    return QJsonObject{{QStringLiteral("branchId"), QJsonArray::fromStringList(sorted)}};
}

bool plInBranches(const std::optional<QSet<QString>> &branches, const Record &record)
{
    return !branches || branches->contains(plText(record, "branchId"));
}

//! The record a route's id names among the branches asked for.
Record plFind(const RequestContext &context, const QString &id)
{
    const std::optional<Record> record =
        isPlainId(id) ? context.store->get(context.accountNo, kPlClass, id) : std::nullopt;
    if (!record || !plInBranches(Guard::branchFilter(context), *record))
        throw Refusal(404, plNotFound());
    return *record;
}

Reply plListReply(const RequestContext &context, const QJsonArray &items)
{
    const platecolumns::PlateCounts counts =
        platecolumns::countPlates(*context.store, context.accountNo, Guard::branchFilter(context));
    const qint64 all = counts.active + counts.removed;
    const bool mayList =
        !Guard::permission(kPlModule, QStringLiteral("plakalar")).refusalFor(context.caller);
    return ok(QJsonObject{{QStringLiteral("items"), mayList ? items : QJsonArray()},
                          {QStringLiteral("totalCount"), mayList ? all : 0},
                          {QStringLiteral("toplamPlaka"), all},
                          {QStringLiteral("aktifPlaka"), counts.active},
                          {QStringLiteral("beklemePlaka"), counts.unassigned},
                          {QStringLiteral("silinmisPlaka"), counts.removed}});
}

// ---- the hand-written routes -----------------------------------------------------------------

Reply plAddForMember(const RequestContext &context)
{
    const QString plate = plReadPlate(context.body);
    const QString userId = context.param(QStringLiteral("userId"));
    WriteTransaction transaction(*context.store);
    const std::optional<Record> member =
        isPlainId(userId) ? context.store->get(context.accountNo, users::kClassName, userId)
                          : std::nullopt;
    if (!member || users::isStaff(*member))
        throw Refusal(400, texts::memberNotFound());
    plRefuseActiveTwin(context, plate);
    const Record saved =
        context.store->create(context.accountNo, kPlClass, plNewRecord(context, plate, &*member));
    transaction.commit();
    return ok(plAnswer(context, saved));
}

Reply plLookup(const RequestContext &context)
{
    const QString plate = plNormalised(context.param(QStringLiteral("plate")));
    // The active plate when there is one, else the deleted one stored last, with its member's
    // name: one indexed statement.
    const std::optional<platecolumns::FoundPlate> found =
        plate.isEmpty() ? std::nullopt
                        : platecolumns::findPlate(*context.store, context.accountNo, plate);
    // An unknown plate is an answer, not a fault: the result map is empty.
    if (!found)
        return ok(QJsonObject());
    return ok(plAnswerNamed(found->record, found->memberName));
}

// ---- test control ----------------------------------------------------------------------------

//! POST "/__control/plaka-synthetic" {"accountNo", "count"}: `count` (1 to 200,000) more plates
//! for measuring a large club: "34p000000" on, every tenth without a member, every seventh
//! deleted, the others on the club's members in turn (with their branches).
Reply plSynthetic(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 1 || count > 200'000)
        throw Refusal(400, QStringLiteral("count 1 ile 200000 arasında olmalıdır."));
    RecordStore &store = server.store();
    ListQuery everyone;
    everyone.limit = std::numeric_limits<int>::max();
    QList<Record> members = store.list(accountNo, users::kClassName, everyone);
    members.removeIf([](const Record &user) { return users::isStaff(user); });
    if (members.isEmpty())
        throw Refusal(404, texts::memberNotFound());
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        QJsonObject fields{
            {QStringLiteral("plaka"), QStringLiteral("34p%1").arg(i, 6, 10, QChar(u'0'))},
            {QStringLiteral("remove"), i % 7 == 6},
            {QStringLiteral("createdUserId"), QStringLiteral("userAdmin1")}};
        if (i % 10 != 9) {
            const Record &member = members.at(i % members.size());
            fields.insert(QStringLiteral("userId"), member.objectId);
            const QString branch = plText(member, "branchId");
            if (!branch.isEmpty())
                fields.insert(QStringLiteral("branchId"), branch);
        }
        store.create(accountNo, kPlClass, fields);
    }
    transaction.commit();
    return ok({{QStringLiteral("created"), count}});
}

void registerPlakaRoutes(RouteSetup &setup)
{
    const Guard list = Guard::permission(kPlModule, QStringLiteral("plakalar"));
    const Guard write = Guard::permission(kPlModule, QStringLiteral("plakaEkleGuncelle"));
    const QString base = QStringLiteral("plakatakip/");
    registerCrud(
        setup.routes,
        {.className = kPlClass,
         .guards = {.list = Guard::anyPermission(
                        kPlModule, {QStringLiteral("plakalar"), QStringLiteral("homeContent")}),
                    .create = write,
                    .remove = Guard::permission(kPlModule, QStringLiteral("plakaSil"))},
         .paths = {.list = base + QStringLiteral("liste"),
                   .create = base + QStringLiteral("ekle"),
                   .remove = base + QStringLiteral("sil/:id")},
         .hooks = {
             .notFound = plNotFound(),
             .read =
                 [](const RequestContext &context, const Record *) {
                     return plNewRecord(context, plReadPlate(context.body), nullptr);
                 },
             .check =
                 [](const RequestContext &context, const QJsonObject &values, const Record *) {
                     plRefuseActiveTwin(context, values.value(QStringLiteral("plaka")).toString());
                 },
             .beforeRemove =
                 [](const RequestContext &, const Record &record) {
                     if (plRemoved(record))
                         throw Refusal(400, QStringLiteral("Plaka zaten silinmiş."));
                 },
             .find = plFind,
             .scope = plScope,
             .zeroLimitListsAll = true,
             .answer = plAnswer,
             .listReply = plListReply,
             .remove =
                 [](const RequestContext &context, const Record &record) {
                     context.store->update(context.accountNo, kPlClass, record.objectId,
                                           QJsonObject{{QStringLiteral("remove"), true}});
                 }}});
    setup.routes.add("POST", base + QStringLiteral("ekle/:userId"), plAddForMember, write);
    setup.routes.add("GET", base + QStringLiteral("sorgula/:plate"), plLookup, list);
    setup.registerTestControlAction(QStringLiteral("plaka-synthetic"), "POST", plSynthetic);
}

const RouteFile registered{"plakatakip", &registerPlakaRoutes};

} // namespace
} // namespace standin
