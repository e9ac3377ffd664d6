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
    const QString priceRefusal = QStringLiteral("Paket fiyatı sıfırdan büyük olmalıdır.");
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
        const QJsonValue list = body.value(key);
        if (list.isUndefined() || list.isNull())
            continue;
        const QJsonArray ids = list.toArray();
        const bool allTexts =
            std::all_of(ids.begin(), ids.end(), [](const QJsonValue &id) { return id.isString(); });
        if (!list.isArray() || !allTexts)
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

Reply updatePrice(const RequestContext &context)
{
    const qint64 price = requireMoney(context.body, QStringLiteral("price"),
                                      {.minKurus = 1,
                                       .refusal = QStringLiteral("Paket fiyatı sıfırdan büyük "
                                                                 "olmalıdır.")});
    QJsonObject changes{{QStringLiteral("price"), moneyToWire(price)}};
    if (const std::optional<QString> tax = optionalText(context.body, QStringLiteral("tax")))
        changes.insert(QStringLiteral("tax"), *tax);
    return updatePackageWith(context, changes);
}

Reply updateSaleStatus(const RequestContext &context)
{
    const bool open = requireBool(context.body, QStringLiteral("status"));
    return updatePackageWith(context, {{QStringLiteral("blockSale"), !open}});
}

// The catalogue: the packages of the branch filter (a package without a branch is in every
// branch) and of the kind filter ("seans": session packages, any other kind: the others), by
// display order and name: one page of them ("limit", at most 1000, and "skip") as "items" and how
// many there are in all as "totalCount".
Reply listPackages(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    const QString type = context.query.queryItemValue(QStringLiteral("type"));
    const qint64 limit =
        optionalInt(context.query, QStringLiteral("limit"), {.min = 0, .max = kMaxCatalogueRecords})
            .value_or(kMaxCatalogueRecords);
    const qint64 skip = optionalInt(context.query, QStringLiteral("skip"), {.min = 0}).value_or(0);

    // Every package counts, however many: the page is a window on them.
    ListQuery all;
    all.limit = -1;
    QList<QJsonObject> rows;
    for (const Record &package : context.store->list(context.accountNo, kPackageClass, all)) {
        const QString branch = package.fields.value(QStringLiteral("branchId")).toString();
        if (branches && !branch.isEmpty() && !branches->contains(branch))
            continue;
        const bool session = package.fields.value(QStringLiteral("isCreditable")).toBool(false);
        if (!type.isEmpty() && session != (type == QLatin1String("seans")))
            continue;
        rows.append(package.toJson());
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const auto key = [](const QJsonObject &row) {
            return std::pair(row.value(QStringLiteral("sira")).toDouble(99),
                             row.value(QStringLiteral("name")).toString());
        };
        return key(a) < key(b);
    });
    QJsonArray page;
    for (qsizetype i = skip; i < rows.size() && i < skip + limit; ++i)
        page.append(rows.at(i));
    return ok({{QStringLiteral("items"), page}, {QStringLiteral("totalCount"), rows.size()}});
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
}

const RouteFile registered{"abonelik-sistem", &registerAbonelikSistemRoutes};

} // namespace
} // namespace standin
