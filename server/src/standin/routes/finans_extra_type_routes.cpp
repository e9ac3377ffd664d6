// Module path "finans/extra-type": income and expense types.
//
// A type is one "ExtraPaymentType" record: its name, direction ("in" income, "out" expense), the
// branch it belongs to ("branchId") and its default amount ("tutar", whole lira). The list answers
// the direction also as "standartYon", the name the payment types page reads.
//
// Rules: the name is not empty; the direction is "in" or "out"; the amount is a whole,
// non-negative number of lira (the quick-add dialog sends it as text, "150.00", which counts as
// whole); the branch must exist. Adding is open to the payment types page ("odemeTipDuzenle")
// and to the income and expense entry's quick-add ("st_add_payment"); changes only to the former.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QJsonArray>

namespace standin {
namespace {

const QString kTypeModule = QStringLiteral("finans");
const QString kTypeEditKey = QStringLiteral("odemeTipDuzenle");
const QString kTypeEntryKey = QStringLiteral("st_add_payment");
const QString kTypeClass = QStringLiteral("ExtraPaymentType");
const QString kTypeDirection = QStringLiteral("direction");
const QString kTypeBranchId = QStringLiteral("branchId");
const QString kTypeAmount = QStringLiteral("tutar");

constexpr int kTypeMaxRecords = 10000;

QJsonObject extraTypeJson(const Record &record)
{
    QJsonObject json = record.toJson();
    json.insert(QStringLiteral("standartYon"), record.fields.value(kTypeDirection).toString());
    return json;
}

Reply extraTypeList(const RequestContext &context)
{
    ListQuery query;
    query.limit = kTypeMaxRecords;
    QJsonArray list;
    for (const Record &record : context.store->list(context.accountNo, kTypeClass, query)) {
        if (!record.fields.value(QStringLiteral("remove")).toBool(false))
            list.append(extraTypeJson(record));
    }
    return okList(list);
}

// The fields of a create or update, read and checked.
QJsonObject extraTypeRead(const RequestContext &context)
{
    const QString name =
        requireText(context.body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("İşlem tipi adı boş olamaz.")});
    const QString direction =
        requireOneOf(context.body, kTypeDirection, {QStringLiteral("in"), QStringLiteral("out")},
                     QStringLiteral("İşlem yönü \"in\" ya da \"out\" olmalıdır."));
    const QString branch =
        requireId(context.body, QStringLiteral("branch"), QStringLiteral("Şube seçilmedi."));
    if (!context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        throw Refusal(404, QStringLiteral("Şube bulunamadı."));
    const qint64 kurus =
        requireMoney(context.body, kTypeAmount,
                     {.minKurus = 0, .refusal = QStringLiteral("Tutar tam sayı olmalıdır.")});
    if (kurus % 100 != 0)
        throw Refusal(400, QStringLiteral("Tutar tam sayı olmalıdır."));
    return QJsonObject{{QStringLiteral("name"), name},
                       {kTypeDirection, direction},
                       {kTypeBranchId, branch},
                       {kTypeAmount, double(kurus / 100)}};
}

std::optional<Record> extraTypeOfRequest(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, kTypeClass, id);
    if (record && record->fields.value(QStringLiteral("remove")).toBool(false))
        return std::nullopt;
    return record;
}

Reply extraTypeCreate(const RequestContext &context)
{
    const QJsonObject fields = extraTypeRead(context);
    const Record created = context.store->create(context.accountNo, kTypeClass, fields);
    return ok(extraTypeJson(created));
}

Reply extraTypeUpdate(const RequestContext &context)
{
    const QJsonObject fields = extraTypeRead(context);
    if (!extraTypeOfRequest(context))
        return error(404, QStringLiteral("İşlem tipi bulunamadı."));
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kTypeClass, context.param(QStringLiteral("id")), fields);
    if (!updated)
        return error(404, QStringLiteral("İşlem tipi bulunamadı."));
    return ok(extraTypeJson(*updated));
}

Reply extraTypeDelete(const RequestContext &context)
{
    const std::optional<Record> type = extraTypeOfRequest(context);
    if (!type)
        return error(404, QStringLiteral("İşlem tipi bulunamadı."));
    context.store->remove(context.accountNo, kTypeClass, type->objectId);
    return ok(QJsonObject{{QStringLiteral("objectId"), type->objectId}});
}

void register_finans_extra_type(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/extra-type/listele"), extraTypeList, Guard::staff());
    routes.add("POST", QStringLiteral("finans/extra-type/ekle"), extraTypeCreate,
               Guard::anyPermission(kTypeModule, {kTypeEditKey, kTypeEntryKey}));
    routes.add("PATCH", QStringLiteral("finans/extra-type/guncelle/:id"), extraTypeUpdate,
               Guard::permission(kTypeModule, kTypeEditKey));
    routes.add("DELETE", QStringLiteral("finans/extra-type/sil/:id"), extraTypeDelete,
               Guard::permission(kTypeModule, kTypeEditKey));
}

const RouteFile registered{"finans-extra-type", &register_finans_extra_type};

} // namespace
} // namespace standin
