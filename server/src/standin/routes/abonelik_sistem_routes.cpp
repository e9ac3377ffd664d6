// Module path "stravon-panel/abonelik/sistem": the package catalogue. The package form reads its
// choice lists (and a stored package) from the two prepare routes and saves through the create
// and update routes; the catalogue list, the price call and the sale switch serve the package
// list. Packages are records of class "GymPackets"; the choice lists come from the categories
// ("PaketKategori"), branches ("Sube"), contract templates ("Sozlesme"), services ("Hizmet") and
// turnstiles ("Turnike", "version" "v1" or "v2") of the club.
//
// A package is stored with the keys the client sent, except that the gift packages are kept
// under the keys the client reads them back from ("hediyePaket" as "hediyePaketId",
// "hediyePaket2" as "hediyaPaket2Id") and the branch also as "branchId". An update keeps every
// key it does not carry; a null removes the key.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

const QString kAbonelikModule = QStringLiteral("abonelik");
const QString kAbonelikEditCode = QStringLiteral("sistemPaketleriDuzenleme");
const QString kPackageClass = QStringLiteral("GymPackets");
const QString kCategoryClass = QStringLiteral("PaketKategori");
const QString kContractClass = QStringLiteral("Sozlesme");
const QString kServiceClass = QStringLiteral("Hizmet");
const QString kTurnstileClass = QStringLiteral("Turnike");
constexpr int kMaxCatalogueRecords = 1000;
constexpr int kMaxPackageName = 200;

// The keys a package stores as JSON booleans, whole numbers and amounts: a value of another
// kind would make the stored package unreadable for the form, so it is refused.
const QString kPackageFlags[] = {
    QStringLiteral("aySonuSinirla"),
    QStringLiteral("onlineSale"),
    QStringLiteral("blockSale"),
    QStringLiteral("seansliAktifkenSerbestGecir"),
    QStringLiteral("randevuSaatiDisindaEngelle"),
    QStringLiteral("randevuGunleriKredisizGec"),
    QStringLiteral("sinirliSureliGecisPaketi"),
    QStringLiteral("dondurmaBozHakIade"),
    QStringLiteral("ailePaketi"),
    QStringLiteral("mobilDondurmaBoz"),
    QStringLiteral("aboneDondurabilir"),
    QStringLiteral("deviceSelectActive"),
    QStringLiteral("mazeretsizMazeretHakkiKullan"),
    QStringLiteral("multiCategory"),
    QStringLiteral("forcedPacketGroup"),
    QStringLiteral("isPt"),
    QStringLiteral("isStudio"),
    QStringLiteral("isGym"),
    QStringLiteral("isSchool"),
    QStringLiteral("seanslariIptalEdilebilir"),
    QStringLiteral("gunTekKullanim"),
    QStringLiteral("kullanimdanSonraSerbest"),
    QStringLiteral("singleCoach"),
    QStringLiteral("multiCoach"),
    QStringLiteral("isCreditable"),
    QStringLiteral("decreaseCredit"),
    QStringLiteral("kredisizPaketSuresinceGecir"),
    QStringLiteral("dondurulabilir"),
    QStringLiteral("transferable"),
    QStringLiteral("iptaledilebilir"),
};
const QString kPackageCounts[] = {
    QStringLiteral("sira"),
    QStringLiteral("expiryDateLimit"),
    QStringLiteral("seansCredit"),
    QStringLiteral("seansDuration"),
    QStringLiteral("maxSeansIptalHakki"),
    QStringLiteral("seansIptalSureLimiti"),
    QStringLiteral("sinirliGecisSuresi"),
    QStringLiteral("dondurmaHakki"),
    QStringLiteral("dondurmaHakkiGunSayisi"),
    QStringLiteral("aileKullaniciSayisi"),
    QStringLiteral("saleLimit"),
};
const QString kPackageAmounts[] = {QStringLiteral("dipFiyat"), QStringLiteral("oldPrice")};
const QString kPackageIdLists[] = {QStringLiteral("deviceIdList"), QStringLiteral("hizmetIdList")};

QString packageNotFound()
{
    return texts::packageNotFound();
}

QList<Record> catalogueRecords(const RequestContext &context, const QString &className,
                               const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxCatalogueRecords;
    return context.store->list(context.accountNo, className, query);
}

QJsonArray catalogueJson(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// The choice lists of the package form.
QJsonObject prepareLists(const RequestContext &context)
{
    QJsonArray branches;
    for (const Record &branch : catalogueRecords(context, users::kBranchClass)) {
        if (branch.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        QJsonObject json = branch.toJson();
        if (!json.contains(QStringLiteral("branchName")))
            json.insert(QStringLiteral("branchName"), json.value(QStringLiteral("name")));
        branches.append(json);
    }
    QList<Record> packages = catalogueRecords(context, kPackageClass);
    return QJsonObject{
        {QStringLiteral("kategoriler"), catalogueJson(catalogueRecords(context, kCategoryClass))},
        {QStringLiteral("subeler"), branches},
        {QStringLiteral("sozlesmeler"), catalogueJson(catalogueRecords(context, kContractClass))},
        {QStringLiteral("allPackets"), catalogueJson(packages)},
        {QStringLiteral("hizmetler"), catalogueJson(catalogueRecords(context, kServiceClass))},
        {QStringLiteral("v1Turnikeler"),
         catalogueJson(catalogueRecords(context, kTurnstileClass,
                                        {{QStringLiteral("version"), QStringLiteral("v1")}}))},
        {QStringLiteral("v2Turnikeler"),
         catalogueJson(catalogueRecords(context, kTurnstileClass,
                                        {{QStringLiteral("version"), QStringLiteral("v2")}}))},
    };
}

Reply preparePackage(const RequestContext &context)
{
    return ok(prepareLists(context));
}

Reply preparePackageUpdate(const RequestContext &context)
{
    const std::optional<Record> package =
        context.store->get(context.accountNo, kPackageClass, context.param(QStringLiteral("id")));
    if (!package)
        return error(404, packageNotFound());
    QJsonObject result = prepareLists(context);
    result.insert(QStringLiteral("packet"), package->toJson());
    return ok(result);
}

void checkKnownCategory(const RequestContext &context, const QJsonValue &value)
{
    const QString refusal = QStringLiteral("Geçerli bir paket kategorisi seçin.");
    if (!value.isString() || !isPlainId(value.toString()) ||
        !context.store->get(context.accountNo, kCategoryClass, value.toString()))
        throw Refusal(400, refusal);
}

// Checks the kinds of the keys the body carries and returns the fields to store.
QJsonObject packageFields(const RequestContext &context, bool creating)
{
    const QJsonObject &body = context.body;
    const QString nameRefusal = QStringLiteral("Paket adı zorunludur.");
    const QString priceRefusal = texts::packagePriceNotPositive();
    QJsonObject fields = body;
    if (creating || body.contains(QStringLiteral("name"))) {
        fields.insert(QStringLiteral("name"),
                      requireText(body, QStringLiteral("name"),
                                  {.maxLength = kMaxPackageName, .refusal = nameRefusal}));
    }
    if (creating || body.contains(QStringLiteral("price"))) {
        const qint64 price =
            requireMoney(body, QStringLiteral("price"), {.minKurus = 1, .refusal = priceRefusal});
        fields.insert(QStringLiteral("price"), moneyToWire(price));
    }
    if (creating || body.contains(QStringLiteral("categoryId")))
        checkKnownCategory(context, body.value(QStringLiteral("categoryId")));

    for (const QString &key : kPackageFlags)
        (void)optionalBool(body, key, QStringLiteral("\"%1\" doğru/yanlış olmalıdır.").arg(key));
    for (const QString &key : kPackageCounts) {
        (void)optionalInt(
            body, key,
            {.min = key == QLatin1String("seansIptalSureLimiti") ? -kMaxJsonInteger : 0,
             .refusal = QStringLiteral("\"%1\" tam sayı olmalıdır.").arg(key)});
        // A text of digits reads as a number for the check, but the form reads numbers only.
        if (body.value(key).isString())
            throw Refusal(400, QStringLiteral("\"%1\" tam sayı olmalıdır.").arg(key));
    }
    for (const QString &key : kPackageAmounts) {
        const std::optional<qint64> amount = optionalMoney(
            body, key, {.refusal = QStringLiteral("\"%1\" geçerli bir tutar değil.").arg(key)});
        if (amount)
            fields.insert(key, moneyToWire(*amount));
    }
    for (const QString &key : kPackageIdLists) {
        const QJsonArray ids = optionalList(body, key);
        const bool allTexts =
            std::all_of(ids.begin(), ids.end(), [](const QJsonValue &id) { return id.isString(); });
        if (!allTexts)
            throw Refusal(400, QStringLiteral("\"%1\" bir kimlik listesi olmalıdır.").arg(key));
    }
    const QJsonValue data = body.value(QStringLiteral("data"));
    if (!data.isUndefined() && !data.isNull() && !data.isObject())
        throw Refusal(400, QStringLiteral("\"data\" bir nesne olmalıdır."));

    // Stored under the keys the package is read back from.
    const std::pair<QString, QString> renamed[] = {
        {QStringLiteral("hediyePaket"), QStringLiteral("hediyePaketId")},
        {QStringLiteral("hediyePaket2"), QStringLiteral("hediyaPaket2Id")},
    };
    for (const auto &[sent, stored] : renamed) {
        if (fields.contains(sent))
            fields.insert(stored, fields.take(sent));
    }
    if (fields.contains(QStringLiteral("branch")) && !fields.contains(QStringLiteral("branchId")))
        fields.insert(QStringLiteral("branchId"), fields.value(QStringLiteral("branch")));
    return fields;
}

Reply createPackage(const RequestContext &context)
{
    QJsonObject fields = packageFields(context, true);
    // Stored without the nulls a body may carry: a null means "no value", as an absent key does.
    for (auto it = fields.begin(); it != fields.end();) {
        if (it.value().isNull())
            it = fields.erase(it);
        else
            ++it;
    }
    const Record created = context.store->create(context.accountNo, kPackageClass, fields);
    return ok(created.toJson());
}

Reply updatePackageWith(const RequestContext &context, const QJsonObject &changes)
{
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kPackageClass, context.param(QStringLiteral("id")), changes);
    if (!updated)
        return error(404, packageNotFound());
    return ok(updated->toJson());
}

Reply updatePackage(const RequestContext &context)
{
    if (!context.store->get(context.accountNo, kPackageClass, context.param(QStringLiteral("id"))))
        return error(404, packageNotFound());
    return updatePackageWith(context, packageFields(context, false));
}

// The VAT rate as sent: a number or a numeric text from 0 to 100.
QString checkedTax(const QJsonValue &value)
{
    const QString text =
        value.isDouble() ? QString::number(value.toDouble(), 'g', 15) : value.toString().trimmed();
    bool read = false;
    const double rate = text.toDouble(&read);
    if (!read || !(rate >= 0 && rate <= 100))
        throw Refusal(400, QStringLiteral("KDV oranı 0 ile 100 arasında olmalıdır."));
    return text;
}

// The sale price and the VAT rate of a package; its product carries them too, as the catalogue
// shows them from there.
Reply updatePrice(const RequestContext &context)
{
    const std::optional<Record> package =
        context.store->get(context.accountNo, kPackageClass, context.param(QStringLiteral("id")));
    if (!package || package->fields.value(QStringLiteral("remove")).toBool(false))
        return error(404, packageNotFound());
    // 0 is a free package; the price field takes no sign.
    const qint64 price = requireMoney(
        context.body, QStringLiteral("price"),
        {.minKurus = 0,
         .refusal = QStringLiteral("Paket fiyatı sıfır ya da sıfırdan büyük, en fazla iki "
                                   "ondalık basamaklı bir tutar olmalıdır.")});
    QJsonObject product = package->fields.value(QStringLiteral("product")).toObject();
    product.insert(QStringLiteral("productPrice"), moneyToWire(price));
    QJsonObject changes{{QStringLiteral("price"), moneyToWire(price)}};
    const QJsonValue taxValue = context.body.value(QStringLiteral("tax"));
    if (!taxValue.isUndefined() && !taxValue.isNull()) {
        const QString tax = checkedTax(taxValue);
        changes.insert(QStringLiteral("tax"), tax);
        product.insert(QStringLiteral("tax"), tax);
    }
    changes.insert(QStringLiteral("product"), product);
    return updatePackageWith(context, changes);
}

Reply updateSaleStatus(const RequestContext &context)
{
    const bool open = requireBool(context.body, QStringLiteral("status"));
    return updatePackageWith(context, {{QStringLiteral("blockSale"), !open}});
}

// A catalogue row: the stored package with its category, branch and product as records and
// its sale status as "enable" (the switch stores "blockSale").
QJsonObject catalogueRow(const Record &package, const QHash<QString, QJsonObject> &categories,
                         const QHash<QString, QJsonObject> &branches)
{
    QJsonObject row = package.toJson();
    const QString category = package.fields.value(QStringLiteral("categoryId")).toString();
    if (categories.contains(category))
        row.insert(QStringLiteral("category"), categories.value(category));
    else
        row.remove(QStringLiteral("category"));
    const QString branch = package.fields.value(QStringLiteral("branchId")).toString();
    if (branches.contains(branch))
        row.insert(QStringLiteral("branch"), branches.value(branch));
    else
        row.remove(QStringLiteral("branch"));
    QJsonObject product = package.fields.value(QStringLiteral("product")).toObject();
    if (!product.contains(QStringLiteral("productPrice")))
        product.insert(QStringLiteral("productPrice"),
                       package.fields.value(QStringLiteral("price")));
    if (!product.contains(QStringLiteral("tax")) && package.fields.contains(QStringLiteral("tax")))
        product.insert(QStringLiteral("tax"), package.fields.value(QStringLiteral("tax")));
    row.insert(QStringLiteral("product"), product);
    row.insert(QStringLiteral("enable"),
               !package.fields.value(QStringLiteral("blockSale")).toBool(false));
    return row;
}

// The catalogue (or, with `removed`, the deleted packages): the packages of the branch filter
// (a package without a branch is in every branch) and of the kind filter ("seans": session
// packages, "abone": the others, empty: all; another kind is refused), by display order and
// name: one page of them ("limit", at most 1000, and "skip") as "items", each with its place in
// the whole list ("sira"), and how many there are in all as "totalCount".
Reply listPackagesOf(const RequestContext &context, bool removed)
{
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    const QString type = context.query.queryItemValue(QStringLiteral("type"));
    if (!type.isEmpty() && type != QLatin1String("seans") && type != QLatin1String("abone"))
        return error(400, QStringLiteral("Sorgu tipi \"seans\" ya da \"abone\" olmalıdır."));
    // A limit of 0 is the report's page size "all": a page as long as the longest.
    QueryPage paging = queryPage(
        context.query, {.defaultLimit = kMaxCatalogueRecords, .maxLimit = kMaxCatalogueRecords});
    if (paging.limit == 0)
        paging.limit = kMaxCatalogueRecords;

    QHash<QString, QJsonObject> categories;
    for (const Record &category : catalogueRecords(context, kCategoryClass))
        categories.insert(category.objectId, category.toJson());
    QHash<QString, QJsonObject> branchRecords;
    for (const Record &branch : catalogueRecords(context, users::kBranchClass)) {
        QJsonObject json = branch.toJson();
        if (!json.contains(QStringLiteral("branchName")))
            json.insert(QStringLiteral("branchName"), json.value(QStringLiteral("name")));
        branchRecords.insert(branch.objectId, json);
    }

    // Every package counts, however many: the page is a window on them.
    ListQuery all;
    all.limit = -1;
    QList<Record> packages;
    for (const Record &package : context.store->list(context.accountNo, kPackageClass, all)) {
        if (package.fields.value(QStringLiteral("remove")).toBool(false) != removed)
            continue;
        const QString branch = package.fields.value(QStringLiteral("branchId")).toString();
        if (branches && !branch.isEmpty() && !branches->contains(branch))
            continue;
        const bool session = package.fields.value(QStringLiteral("isCreditable")).toBool(false);
        if (!type.isEmpty() && session != (type == QLatin1String("seans")))
            continue;
        packages.append(package);
    }
    std::stable_sort(packages.begin(), packages.end(), [](const Record &a, const Record &b) {
        const auto key = [](const Record &row) {
            return std::pair(row.fields.value(QStringLiteral("sira")).toDouble(99),
                             row.fields.value(QStringLiteral("name")).toString());
        };
        return key(a) < key(b);
    });
    QJsonArray page;
    for (qsizetype i = paging.begin(packages.size()); i < paging.end(packages.size()); ++i) {
        QJsonObject row = catalogueRow(packages.at(i), categories, branchRecords);
        row.insert(QStringLiteral("sira"), int(i + 1));
        page.append(row);
    }
    return ok({{QStringLiteral("items"), page}, {QStringLiteral("totalCount"), packages.size()}});
}

Reply listPackages(const RequestContext &context)
{
    return listPackagesOf(context, false);
}

Reply listDeletedPackages(const RequestContext &context)
{
    return listPackagesOf(context, true);
}

// POST {"id"}: takes a deleted package back into the catalogue.
Reply restorePackage(const RequestContext &context)
{
    const QString id = requireId(context.body, QStringLiteral("id"),
                                 QStringLiteral("Geri getirilecek paket seçilmedi."));
    const std::optional<Record> package = context.store->get(context.accountNo, kPackageClass, id);
    if (!package)
        return error(404, packageNotFound());
    if (!package->fields.value(QStringLiteral("remove")).toBool(false))
        return error(400, QStringLiteral("Bu paket silinmemiş; geri getirilecek bir şey yok."));
    const std::optional<Record> restored = context.store->update(
        context.accountNo, kPackageClass, id, {{QStringLiteral("remove"), QJsonValue()}});
    if (!restored)
        return error(404, packageNotFound());
    return ok(restored->toJson());
}

void registerAbonelikSistemRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abonelik/sistem/");
    const Guard editor = Guard::permission(kAbonelikModule, kAbonelikEditCode);
    routes.add("GET", base + QStringLiteral("paket-hazirla"), preparePackage, Guard::staff());
    routes.add("GET", base + QStringLiteral("paket-guncelle-hazirla/:id"), preparePackageUpdate,
               Guard::staff());
    routes.add("GET", base + QStringLiteral("abonelik-paketleri-listesi"), listPackages,
               Guard::staff());
    routes.add("POST", base + QStringLiteral("paket-olustur"), createPackage, editor);
    routes.add("PATCH", base + QStringLiteral("paket-guncelle/:id"), updatePackage, editor);
    routes.add("PATCH", base + QStringLiteral("paket-fiyat-guncelle/:id"), updatePrice, editor);
    routes.add("PATCH", base + QStringLiteral("satisa-ac-kapat/:id"), updateSaleStatus, editor);
    routes.add("GET", base + QStringLiteral("silinmis-abonelik-paketleri-listesi"),
               listDeletedPackages, editor);
    routes.add("POST", base + QStringLiteral("silinen-paketi-geri-getir"), restorePackage, editor);
}

const RouteFile registered{"abonelik-sistem", &registerAbonelikSistemRoutes};

} // namespace
} // namespace standin
