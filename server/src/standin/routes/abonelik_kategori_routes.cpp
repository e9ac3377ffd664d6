// Module path "stravon-panel/abonelik-kategori": the package categories. Categories are records
// of class "PaketKategori" ({"name"}), the same records the package form offers (see
// abonelik_sistem_routes.cpp); a package names one through its "categoryId".
//
// Lists need a staff user of the tenant; add, rename and delete need
// "abonelik-sistemPaketKategoriDuzenleme". A blank name, a name another category already has
// (compared without case and surrounding blanks) and deleting a category that a package still
// names are refused.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/texts.h"

namespace standin {
namespace {

void registerAbonelikKategoriRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("stravon-panel/abonelik-kategori/");
    const Guard editor = Guard::permission(QStringLiteral("abonelik"),
                                           QStringLiteral("sistemPaketKategoriDuzenleme"));
    registerCrud(
        setup.routes,
        {.className = QStringLiteral("PaketKategori"),
         .guards = CrudGuards::readWrite(Guard::staff(), editor),
         .paths = CrudPaths::settingsList(base, QStringLiteral("liste")),
         .hooks = {
             .notFound = QStringLiteral("Paket kategorisi bulunamadı."),
             .read =
                 [](const RequestContext &context, const Record *) {
                     return QJsonObject{{QStringLiteral("name"),
                                         requireText(context.body, QStringLiteral("name"),
                                                     {.maxLength = 100,
                                                      .refusal = texts::categoryNameMissing()})}};
                 },
             .unique = {{.key = QStringLiteral("name"),
                         .refusal = QStringLiteral("Bu adla bir paket kategorisi zaten var."),
                         .status = 400}},
             .inUse = {{.className = QStringLiteral("GymPackets"),
                        .key = QStringLiteral("categoryId"),
                        .refusal = QStringLiteral("Bu kategoriye bağlı paketler var; kategori "
                                                  "silinemez.")}},
             .listAll = 1000}});
}

const RouteFile registered{"abonelik-kategori", &registerAbonelikKategoriRoutes};

} // namespace
} // namespace standin
