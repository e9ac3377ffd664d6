// Module path "finans": cash registers.
//
// A register ("Kasa") belongs to one branch ("branchId") or, without one, serves every branch.
// Exactly one register of the club is the main one ("primary"): the first register created
// becomes it, and making another the main one clears the flag of every other in the same write.
// A removed register ("remove") is left out of the list and cannot be changed.
//
// The list answers each register with its branch as a small record ("branch": objectId and
// branchName, null for every branch), as the registers page shows it.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

const QString kModule = QStringLiteral("finans");
const QString kRegisterClass = QStringLiteral("Kasa");
const QString kBranchClass = QStringLiteral("Sube");
const QString kBranchId = QStringLiteral("branchId");
const QString kPrimary = QStringLiteral("primary");
const QString kName = QStringLiteral("name");

constexpr int kAllRegisters = 100000;
constexpr int kMaxNameLength = 100;

const QString kNameMissing = QStringLiteral("Kasa adı boş olamaz.");
const QString kRegisterMissing = texts::registerNotFound();
const QString kBranchMissing = texts::branchNotFound();

bool isRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QList<Record> liveRegisters(const RequestContext &context)
{
    ListQuery query;
    query.limit = kAllRegisters;
    QList<Record> registers = context.store->list(context.accountNo, kRegisterClass, query);
    registers.removeIf(isRemoved);
    return registers;
}

std::optional<Record> liveRegister(const RequestContext &context, const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, kRegisterClass, id);
    if (!record || isRemoved(*record))
        return std::nullopt;
    return record;
}

// The body's "branch": null, absent or "" for every branch; otherwise a branch of the club.
// A passive branch is still a branch: a register bound to it keeps it when renamed.
QJsonValue branchOfBody(const RequestContext &context)
{
    const QJsonValue value = context.body.value(QStringLiteral("branch"));
    if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty()))
        return QJsonValue::Null;
    if (!value.isString() || !isPlainId(value.toString()))
        throw Refusal(400, kBranchMissing);
    if (!context.store->get(context.accountNo, kBranchClass, value.toString()))
        throw Refusal(404, kBranchMissing);
    return value.toString();
}

QString nameOfBody(const RequestContext &context)
{
    return requireText(context.body, kName, {.maxLength = kMaxNameLength, .refusal = kNameMissing});
}

// The wire form of a register: its fields, "primary" always present, "branch" as a record.
QJsonObject registerJson(const RequestContext &context, const Record &record)
{
    QJsonObject json = record.toJson();
    json.insert(kPrimary, record.fields.value(kPrimary).toBool(false));
    const QString branchId = record.fields.value(kBranchId).toString();
    if (branchId.isEmpty()) {
        json.insert(QStringLiteral("branch"), QJsonValue::Null);
        return json;
    }
    QJsonObject branch{{QStringLiteral("objectId"), branchId},
                       {QStringLiteral("__className"), kBranchClass}};
    if (const std::optional<Record> stored =
            context.store->get(context.accountNo, kBranchClass, branchId)) {
        const QJsonObject &fields = stored->fields;
        branch.insert(
            QStringLiteral("branchName"),
            fields.value(QStringLiteral("branchName")).toString(fields.value(kName).toString()));
    }
    json.insert(QStringLiteral("branch"), branch);
    return json;
}

// The main register first, the others by name.
bool listedBefore(const Record &a, const Record &b)
{
    const bool aMain = a.fields.value(kPrimary).toBool(false);
    const bool bMain = b.fields.value(kPrimary).toBool(false);
    if (aMain != bMain)
        return aMain;
    return QString::localeAwareCompare(a.fields.value(kName).toString(),
                                       b.fields.value(kName).toString()) < 0;
}

// A new register {branch, name}; the first of the club becomes the main one. Runs inside the
// create's transaction, so "is there a main register yet?" and the write hold the lock together.
QJsonObject newRegister(const RequestContext &context, const Record *)
{
    const QJsonValue branch = branchOfBody(context);
    const QString name = nameOfBody(context);
    const QList<Record> registers = liveRegisters(context);
    const bool hasMain = std::any_of(registers.begin(), registers.end(), [](const Record &record) {
        return record.fields.value(kPrimary).toBool(false);
    });
    return {{kName, name},
            {kBranchId, branch},
            {kPrimary, !hasMain},
            {QStringLiteral("remove"), false}};
}

// A rename {name, branch}.
QJsonObject renamed(const RequestContext &context)
{
    const QString name = nameOfBody(context);
    const QJsonValue branch = branchOfBody(context);
    return {{kName, name}, {kBranchId, branch}};
}

// PATCH finans/kasa/ana-kasa-yap/:id: this register alone is the main one afterwards.
Reply makeMainRegister(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    WriteTransaction transaction(*context.store);
    if (!liveRegister(context, id))
        return error(404, kRegisterMissing);
    ListQuery query;
    query.limit = kAllRegisters;
    // Removed registers lose the flag too, so no stale main register can come back.
    for (const Record &record : context.store->list(context.accountNo, kRegisterClass, query)) {
        const bool main = record.objectId == id;
        if (record.fields.value(kPrimary).toBool(false) != main)
            context.store->update(context.accountNo, kRegisterClass, record.objectId,
                                  {{kPrimary, main}});
    }
    transaction.commit();
    return ok(registerJson(context, *liveRegister(context, id)));
}

void registerFinansKasa(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard writer = Guard::permission(kModule, QStringLiteral("kasaDuzenleme"));
    registerCrud(routes,
                 {.className = kRegisterClass,
                  .guards = {.list = Guard::staff(), .create = writer, .update = writer},
                  .paths = CrudPaths{.list = QStringLiteral("finans/kasalar"),
                                     .create = QStringLiteral("finans/kasa/ekle"),
                                     .update = QStringLiteral("finans/kasa/ad-degistir/:id")},
                  .hooks = {.notFound = kRegisterMissing,
                            .read = newRegister,
                            .readChanges = renamed,
                            .visible = [](const RequestContext &,
                                          const Record &record) { return !isRemoved(record); },
                            .order = listedBefore,
                            .listAll = crud::kEveryRecord,
                            .answer = registerJson}});
    routes.add("PATCH", QStringLiteral("finans/kasa/ana-kasa-yap/:id"), makeMainRegister, writer);
}

const RouteFile registered{"finans-kasa", &registerFinansKasa};

} // namespace
} // namespace standin
