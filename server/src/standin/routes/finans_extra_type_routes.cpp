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
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/texts.h"

namespace standin {
namespace {

const QString kTypeModule = QStringLiteral("finans");
const QString kTypeEditKey = QStringLiteral("odemeTipDuzenle");
const QString kTypeEntryKey = QStringLiteral("st_add_payment");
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

// The fields of a create or update, read and checked.
QJsonObject extraTypeRead(const RequestContext &context)
{
    const QString name =
        requireText(context.body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("İşlem tipi adı boş olamaz.")});
    const QString direction =
        requireOneOf(context.body, kTypeDirection, {QStringLiteral("in"), QStringLiteral("out")},
                     texts::directionInvalid());
    const QString branch =
        requireId(context.body, QStringLiteral("branch"), texts::branchNotChosen());
    if (!context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        throw Refusal(404, texts::branchNotFound());
    const qint64 kurus = requireMoney(context.body, kTypeAmount,
                                      {.minKurus = 0, .refusal = texts::amountNotWhole()});
    if (kurus % 100 != 0)
        throw Refusal(400, texts::amountNotWhole());
    return QJsonObject{{QStringLiteral("name"), name},
                       {kTypeDirection, direction},
                       {kTypeBranchId, branch},
                       {kTypeAmount, double(kurus / 100)}};
}

void register_finans_extra_type(RouteSetup &setup)
{
    const Guard editor = Guard::permission(kTypeModule, kTypeEditKey);
    registerCrud(
        setup.routes,
        {.className = QStringLiteral("ExtraPaymentType"),
         .guards = {.list = Guard::staff(),
                    .create = Guard::anyPermission(kTypeModule, {kTypeEditKey, kTypeEntryKey}),
                    .update = editor,
                    .remove = editor},
         .paths = CrudPaths::settingsList(QStringLiteral("finans/extra-type/"),
                                          QStringLiteral("listele")),
         .hooks = {.notFound = QStringLiteral("İşlem tipi bulunamadı."),
                   .read = [](const RequestContext &context,
                              const Record *) { return extraTypeRead(context); },
                   .readChanges = extraTypeRead,
                   .visible = crud::notRemoved,
                   .listAll = kTypeMaxRecords,
                   .answer = [](const RequestContext &,
                                const Record &record) { return extraTypeJson(record); },
                   .removed = crud::answerObjectId}});
}

const RouteFile registered{"finans-extra-type", &register_finans_extra_type};

} // namespace
} // namespace standin
