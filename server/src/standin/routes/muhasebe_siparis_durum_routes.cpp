// Module path "muhasebe/siparis-durum": the club's own order statuses ("MuhasebeSiparisDurum",
// {"name", "sira"}), listed by "sira". The order forms offer them (the preparations'
// "siparisDurumlari") and an order names its status by "siparisDurumId", which keeps the status
// from being removed. Reading needs the accounting module; changes are for managers,
// administrators and "muhasebe-full" only.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"

namespace standin::muhasebe {
namespace {

bool bySira(const Record &a, const Record &b)
{
    return a.fields.value(QStringLiteral("sira")).toInteger() <
           b.fields.value(QStringLiteral("sira")).toInteger();
}

void registerMuhasebeSiparisDurumRoutes(RouteSetup &setup)
{
    // A code the module declares for no user: only its "full" right, managers and
    // administrators pass.
    const Guard editor = Guard::permission(kModule, QStringLiteral("siparisDurumDuzenle"));
    registerCrud(
        setup.routes,
        {.className = kSiparisDurum,
         .guards =
             CrudGuards::readWrite(Guard::permission(kModule, QStringLiteral("home")), editor),
         .paths = CrudPaths::settingsList(QStringLiteral("muhasebe/siparis-durum/"),
                                          QStringLiteral("liste")),
         .hooks = {.notFound = QStringLiteral("Sipariş durumu bulunamadı."),
                   .read =
                       [](const RequestContext &context, const Record *) {
                           return QJsonObject{
                               {QStringLiteral("name"),
                                requireText(
                                    context.body, QStringLiteral("name"),
                                    {.maxLength = textlimit::kName,
                                     .refusal = QStringLiteral("Sipariş durumu adı boş olamaz.")})},
                               {QStringLiteral("sira"),
                                double(requireInt(context.body, QStringLiteral("sira"),
                                                  {.min = 0,
                                                   .max = 1'000'000,
                                                   .refusal = QStringLiteral(
                                                       "Sıra sıfır ya da daha büyük bir tam "
                                                       "sayı olmalıdır.")}))}};
                       },
                   .inUse = {{.className = kSiparis,
                              .key = QStringLiteral("siparisDurumId"),
                              .refusal = QStringLiteral("Bu durumda siparişler var; durum "
                                                        "silinemez.")}},
                   .order = bySira,
                   .listAll = crud::kEveryRecord,
                   .idempotent = true}});
}

const RouteFile registered{"muhasebe_siparis_durum", &registerMuhasebeSiparisDurumRoutes};

} // namespace
} // namespace standin::muhasebe
