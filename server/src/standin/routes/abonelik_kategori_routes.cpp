// Module path "stravon-panel/abonelik-kategori": the package categories. Categories are records
// of class "PaketKategori" ({"name"}), the same records the package form offers (see
// abonelik_sistem_routes.cpp); a package names one through its "categoryId".
//
// Lists need a staff user of the tenant; add, rename and delete need
// "abonelik-sistemPaketKategoriDuzenleme". A blank name, a name another category already has
// (compared without case and surrounding blanks) and deleting a category that a package still
// names are refused.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QJsonArray>

namespace standin {
namespace {

const QString kKategoriModule = QStringLiteral("abonelik");
const QString kKategoriEditCode = QStringLiteral("sistemPaketKategoriDuzenleme");
const QString kKategoriClass = QStringLiteral("PaketKategori");
const QString kKategoriPackageClass = QStringLiteral("GymPackets");
constexpr int kMaxKategoriRecords = 1000;
constexpr int kMaxKategoriName = 100;

QString kategoriNotFound()
{
    return QStringLiteral("Paket kategorisi bulunamadı.");
}

QList<Record> kategoriRecords(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxKategoriRecords;
    return context.store->list(context.accountNo, kKategoriClass, query);
}

// The name of the body, trimmed; refused when blank or when another category has it.
QString kategoriName(const RequestContext &context, const QString &exceptId)
{
    const QString name = requireText(
        context.body, QStringLiteral("name"),
        {.maxLength = kMaxKategoriName, .refusal = QStringLiteral("Kategori adı boş olamaz.")});
    for (const Record &other : kategoriRecords(context)) {
        if (other.objectId != exceptId && other.fields.value(QStringLiteral("name"))
                                                  .toString()
                                                  .trimmed()
                                                  .compare(name, Qt::CaseInsensitive) == 0)
            throw Refusal(400, QStringLiteral("Bu adla bir paket kategorisi zaten var."));
    }
    return name;
}

Reply listKategoriler(const RequestContext &context)
{
    QJsonArray results;
    for (const Record &record : kategoriRecords(context))
        results.append(record.toJson());
    return okList(results);
}

Reply createKategori(const RequestContext &context)
{
    const QString name = kategoriName(context, QString());
    const Record created =
        context.store->create(context.accountNo, kKategoriClass, {{QStringLiteral("name"), name}});
    return ok(created.toJson());
}

Reply updateKategori(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, kKategoriClass, id))
        return error(404, kategoriNotFound());
    const QString name = kategoriName(context, id);
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kKategoriClass, id, {{QStringLiteral("name"), name}});
    if (!updated)
        return error(404, kategoriNotFound());
    return ok(updated->toJson());
}

Reply deleteKategori(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, kKategoriClass, id))
        return error(404, kategoriNotFound());
    ListQuery users;
    users.equals = {{QStringLiteral("categoryId"), id}};
    users.limit = 1;
    if (!context.store->list(context.accountNo, kKategoriPackageClass, users).isEmpty())
        return error(409, QStringLiteral("Bu kategoriye bağlı paketler var; kategori "
                                         "silinemez."));
    context.store->remove(context.accountNo, kKategoriClass, id);
    return ok();
}

void registerAbonelikKategoriRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abonelik-kategori/");
    const Guard editor = Guard::permission(kKategoriModule, kKategoriEditCode);
    routes.add("GET", base + QStringLiteral("liste"), listKategoriler, Guard::staff());
    routes.add("POST", base + QStringLiteral("ekle"), createKategori, editor);
    routes.add("PATCH", base + QStringLiteral("guncelle/:id"), updateKategori, editor);
    routes.add("DELETE", base + QStringLiteral("sil/:id"), deleteKategori, editor);
}

const RouteFile registered{"abonelik-kategori", &registerAbonelikKategoriRoutes};

} // namespace
} // namespace standin
