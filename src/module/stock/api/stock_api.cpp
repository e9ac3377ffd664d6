/*
 * Builds the requests of the stock clients and hands them to the inherited `get`, `postOrdered`,
 * `patchOrdered` and `del`. A method whose path ends in an identifier first checks that identifier
 * and returns a refused result when it is missing; then it gathers a query list or an ordered body
 * with the small helpers at the top. The order in which items are appended or inserted is the
 * order in which they are written to the request, so it must not be rearranged. The client methods
 * are plain functions that return the request's task without awaiting it, and they store nothing
 * between calls. `warehouseList` is the one function here that creates a client itself and awaits
 * its result.
 */
#include "module/stock/api/stock_api.h"

#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "module/stock/public/stock_warehouses.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace stock {

namespace {

// A coroutine of its own, so that the plain functions below can return a refusal with the same
// task type as a sent request. The message is taken by value and therefore lives in the coroutine
// frame, not in the caller.
QCoro::Task<core::RestResult> saRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

// Returns an optional because a query item's value is one; a number is present even when it is 0,
// so a skip of 0 goes out as "0". `QString::number` ignores the locale and adds no digit grouping:
// 1000 is "1000".
std::optional<QString> saNumber(int value)
{
    return QString::number(value);
}

// The report model's branch value as the query carries it: a text as it is, several
// identifiers as their JSON text, nothing else as no value.
std::optional<QString> saBranchValue(const QJsonValue &branch)
{
    // The text is not looked into: a JSON text of several identifiers passes through unchanged,
    // and an empty text stays a present, empty value.
    if (branch.isString())
        return branch.toString();
    // An array of the texts a and b becomes `["a","b"]` without spaces or line breaks; an empty
    // array becomes `[]`, which is still a value.
    if (branch.isArray())
        return QString::fromUtf8(QJsonDocument(branch.toArray()).toJson(QJsonDocument::Compact));
    // Null and undefined end here, but so do numbers, booleans and objects. The callers append the
    // item all the same, so the key stays in the query.
    return std::nullopt;
}

// The body shared by setting, adding and removing a count. The argument order here (product,
// warehouse, count) is the reverse of the public methods' order, and since all three are `QString`
// the compiler does not notice a swap.
core::OrderedJsonObject saCountBody(const QString &stokId, const QString &depoId,
                                    const QString &adet)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("stokId"), stokId);
    body.insert(QStringLiteral("depoId"), depoId);
    // The count stays a text, so " 5 " goes out as "5" in quotes. Nothing here checks that it is a
    // number; an empty or malformed count is left to the server.
    body.insert(QStringLiteral("adet"), adet.trimmed());
    return body;
}

// Takes the name first, while `addDepo` and `updateDepo` take the branch first. Both are
// `QString`, so a swapped call would compile and store the branch identifier as the name.
core::OrderedJsonObject saDepoBody(const QString &name, const QString &branch)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("branch"), branch);
    return body;
}

// The start of every paged query; callers append their own filters behind it. `saPage(20, 40)`
// asks for 20 rows after the first 40. The numbers are not checked for range.
QList<core::WireQueryItem> saPage(int limit, int skip)
{
    return {{QStringLiteral("limit"), saNumber(limit)}, {QStringLiteral("skip"), saNumber(skip)}};
}

} // namespace

// Shared by all refusals in this namespace, so a caller can recognise an unsent request by
// comparing the text. It is a fixed literal and does not go through the language table.
QString emptyIdMessage()
{
    return QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");
}

// ---------------------------------------------------------------------------------------------
// StockApi

QCoro::Task<core::RestResult> StockApi::stokSearch(QString text, QString branchId)
{
    QList<core::WireQueryItem> query{{QStringLiteral("str"), text}};
    // An empty branch leaves the key out altogether, unlike the report queries below, which append
    // their branch item even without a value. The search text is sent as given, also when it is
    // empty.
    if (!branchId.isEmpty())
        query.append({QStringLiteral("branch"), branchId});
    return get(QString(path::stock), core::withQuery(QStringLiteral("urun-ara"), query));
}

QCoro::Task<core::RestResult> StockApi::getStockInfo(QString productId)
{
    // The check has to come before the path is built, as the path would otherwise end at the
    // slash.
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    return get(QString(path::stock), core::withId(QStringLiteral("detay/"), productId));
}

// Only the product identifier is checked. The barcode goes out as typed, neither trimmed nor
// refused when empty.
QCoro::Task<core::RestResult> StockApi::stokBarkodGuncelle(QString barcode, QString productId)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("productBarcode"), barcode);
    return patchOrdered(QString(path::stock),
                        core::withId(QStringLiteral("stok-barkod-guncelle/"), productId),
                        std::move(body));
}

// The two parameters are both texts and stand in the opposite order to the path and body: the
// product goes into the path, the image into the body.
QCoro::Task<core::RestResult> StockApi::stokResimGuncelle(QString imageId, QString productId)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("imageId"), imageId);
    return patchOrdered(QString(path::stock),
                        core::withId(QStringLiteral("stok-resim-guncelle/"), productId),
                        std::move(body));
}

QCoro::Task<core::RestResult> StockApi::tumUrunler(QJsonValue branch, int limit,
                                                   std::optional<QString> saleSource, int skip)
{
    QList<core::WireQueryItem> query = saPage(limit, skip);
    // The item is appended whether or not `saBranchValue` finds a value. Wrapping it in a
    // condition would change the query the server sees.
    query.append({QStringLiteral("branch"), saBranchValue(branch)});
    query.append({QStringLiteral("saleSource"), saleSource});
    return get(QString(path::stock), core::withQuery(QStringLiteral("urunler"), query));
}

// The warehouse goes into the query and not into the path, so it needs no check for a missing
// identifier: an empty one still addresses the same endpoint.
QCoro::Task<core::RestResult> StockApi::depodakiUrunler(QString depoId,
                                                        std::optional<QString> expiryDate,
                                                        int limit, int skip,
                                                        std::optional<QString> startDate)
{
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("depoId"), depoId});
    // The start date is written before the expiry date although the parameters come the other way
    // round. Both have the same type, so a mix-up shows only in the rows returned.
    query.append({QStringLiteral("startDate"), startDate});
    query.append({QStringLiteral("expiryDate"), expiryDate});
    return get(QString(path::stock), core::withQuery(QStringLiteral("depodaki-urunler"), query));
}

// The product identifier is sent twice, as the last path segment and as "stokId" in the body; both
// come from the one parameter and so cannot differ.
QCoro::Task<core::RestResult> StockApi::stokAdetGuncelle(QString adet, QString depoId,
                                                         QString stokId)
{
    if (core::idMissing(stokId))
        return saRefused(emptyIdMessage());
    return postOrdered(QString(path::stock),
                       core::withId(QStringLiteral("stok-adet-duzenle/"), stokId),
                       saCountBody(stokId, depoId, adet));
}

// Same body as `stokAdetGuncelle`; the path alone tells the server that `adet` is an amount to add
// and not the new count.
QCoro::Task<core::RestResult> StockApi::stokAdetEkle(QString adet, QString depoId, QString stokId)
{
    if (core::idMissing(stokId))
        return saRefused(emptyIdMessage());
    return postOrdered(QString(path::stock),
                       core::withId(QStringLiteral("stok-adet-ekle/"), stokId),
                       saCountBody(stokId, depoId, adet));
}

// The amount is sent as typed, without a minus sign added here; the direction lies in the path.
QCoro::Task<core::RestResult> StockApi::stokAdetCikar(QString adet, QString depoId, QString stokId)
{
    if (core::idMissing(stokId))
        return saRefused(emptyIdMessage());
    return postOrdered(QString(path::stock),
                       core::withId(QStringLiteral("stok-adet-cikar/"), stokId),
                       saCountBody(stokId, depoId, adet));
}

// The target warehouse comes before the source in the parameters but after it in the body. A swap
// compiles and would move the goods the wrong way. Neither warehouse is checked for being empty or
// for being the same as the other.
QCoro::Task<core::RestResult> StockApi::depolarArasiTransfer(QString adet, QString hedefDepoId,
                                                             QString kaynakDepoId, QString stokId)
{
    if (core::idMissing(stokId))
        return saRefused(emptyIdMessage());
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("stokId"), stokId);
    body.insert(QStringLiteral("kaynakDepoId"), kaynakDepoId);
    body.insert(QStringLiteral("hedefDepoId"), hedefDepoId);
    body.insert(QStringLiteral("adet"), adet.trimmed());
    return postOrdered(QString(path::stock),
                       core::withId(QStringLiteral("depolar-arasi-transfer/"), stokId),
                       std::move(body));
}

// The identifier is the product's, while `subeOzelFiyatSil` needs the identifier of one price
// record, such as one from this list.
QCoro::Task<core::RestResult> StockApi::stokSubeFiyatlari(QString productId)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    return get(QString(path::stock),
               core::withId(QStringLiteral("stok-sube-fiyatlari/"), productId));
}

QCoro::Task<core::RestResult> StockApi::subeFiyatEkle(QString branchId, QString productId,
                                                      core::Money fiyat)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    core::OrderedJsonObject body;
    // Unlike the counts, which are texts, the price goes out as a JSON number: 12.50 is written as
    // 12.5.
    body.insert(QStringLiteral("fiyat"), fiyat.toDouble());
    body.insert(QStringLiteral("branchId"), branchId);
    return postOrdered(QString(path::stock),
                       core::withId(QStringLiteral("sube-ozel-fiyat-ekle/"), productId),
                       std::move(body));
}

// Passing a product identifier here would compile and address the wrong record, since both are
// plain texts.
QCoro::Task<core::RestResult> StockApi::subeOzelFiyatSil(QString id)
{
    if (core::idMissing(id))
        return saRefused(emptyIdMessage());
    return del(QString(path::stock), core::withId(QStringLiteral("sube-ozel-fiyat-sil/"), id));
}

std::optional<core::ServerRecord> StockApi::productRecord(const core::RestResult &result)
{
    if (!result.success)
        return std::nullopt;
    // `toObject` gives an empty object for a result of another kind, so a list or a null reply
    // ends in the check below as "no product" and needs no case of its own.
    const QJsonValue product = result.result.toObject().value(QStringLiteral("product"));
    if (!product.isObject())
        return std::nullopt;
    // Reached only with a real JSON object, so an exception from here concerns the object's
    // content and not a missing product.
    return toParseObject(product.toObject());
}

// ---------------------------------------------------------------------------------------------
// DepoIslemleriApi

QCoro::Task<core::RestResult> DepoIslemleriApi::getDepolarList()
{
    return get(QString(path::stock), QStringLiteral("depo/list"));
}

// Creates a record, so there is no identifier to check; an empty name or branch is sent as it is.
QCoro::Task<core::RestResult> DepoIslemleriApi::addDepo(QString branch, QString name)
{
    return postOrdered(QString(path::stock), QStringLiteral("depo/ekle"), saDepoBody(name, branch));
}

// Sends name and branch together each time, so a caller that changes one must pass the current
// value of the other.
QCoro::Task<core::RestResult> DepoIslemleriApi::updateDepo(QString branch, QString id, QString name)
{
    if (core::idMissing(id))
        return saRefused(emptyIdMessage());
    return patchOrdered(QString(path::stock), core::withId(QStringLiteral("depo/guncelle/"), id),
                        saDepoBody(name, branch));
}

// The check keeps an empty identifier from turning the request into a DELETE on "depo/sil/"
// itself.
QCoro::Task<core::RestResult> DepoIslemleriApi::deleteDepo(QString id)
{
    if (core::idMissing(id))
        return saRefused(emptyIdMessage());
    return del(QString(path::stock), core::withId(QStringLiteral("depo/sil/"), id));
}

// ---------------------------------------------------------------------------------------------
// StockReportApi

QCoro::Task<core::RestResult> StockReportApi::depoDurumlari(QString productId)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    return get(QString(path::report), core::withId(QStringLiteral("depo-durumlari/"), productId));
}

// Identifier first, query second: `withId` completes the path and `withQuery` works on that
// finished path. The branch key is "branchId" here but "branch" in `stokSatislar`, so the two
// bodies cannot be merged without passing the key along.
QCoro::Task<core::RestResult> StockReportApi::stokAlislar(QJsonValue branchId,
                                                          std::optional<QString> expiryDate,
                                                          int limit, QString productId, int skip,
                                                          std::optional<QString> startDate)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branchId"), saBranchValue(branchId)});
    query.append({QStringLiteral("startDate"), startDate});
    query.append({QStringLiteral("expiryDate"), expiryDate});
    return get(QString(path::report),
               core::withQuery(core::withId(QStringLiteral("alislar/"), productId), query));
}

// Takes the same kinds of values as `stokAlislar`, and the branch may again be one identifier or
// several.
QCoro::Task<core::RestResult> StockReportApi::stokSatislar(QJsonValue branch,
                                                           std::optional<QString> expiryDate,
                                                           int limit, QString productId, int skip,
                                                           std::optional<QString> startDate)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branch"), saBranchValue(branch)});
    query.append({QStringLiteral("startDate"), startDate});
    query.append({QStringLiteral("expiryDate"), expiryDate});
    return get(QString(path::report),
               core::withQuery(core::withId(QStringLiteral("satislar/"), productId), query));
}

// The branch is already an optional text here and is appended directly; `saBranchValue` is needed
// just for the JSON values of the other reports.
QCoro::Task<core::RestResult> StockReportApi::stokFiyatGecmisi(std::optional<QString> branchId,
                                                               int limit, QString productId,
                                                               int skip)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branchId"), branchId});
    return get(QString(path::report),
               core::withQuery(core::withId(QStringLiteral("fiyat-gecmisi/"), productId), query));
}

// Combines the single optional branch of `stokFiyatGecmisi` with the date range of the purchase
// and sale reports.
QCoro::Task<core::RestResult> StockReportApi::stokGecmisi(std::optional<QString> branchId,
                                                          std::optional<QString> expiryDate,
                                                          int limit, QString productId, int skip,
                                                          std::optional<QString> startDate)
{
    if (core::idMissing(productId))
        return saRefused(emptyIdMessage());
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branchId"), branchId});
    query.append({QStringLiteral("startDate"), startDate});
    query.append({QStringLiteral("expiryDate"), expiryDate});
    return get(QString(path::report),
               core::withQuery(core::withId(QStringLiteral("stok-gecmisi/"), productId), query));
}

// ---------------------------------------------------------------------------------------------
// StoklarReportApi

QCoro::Task<core::RestResult> StoklarReportApi::getStokFiyatDegisimleri(QJsonValue branch,
                                                                        int limit, int skip)
{
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branch"), saBranchValue(branch)});
    return get(QString(path::allReport),
               core::withQuery(QStringLiteral("stok-fiyat-degisimleri"), query));
}

// Takes an optional text for the branch under "branchId", where the price-change report above
// takes a JSON value under "branch".
QCoro::Task<core::RestResult> StoklarReportApi::getStokGecmisleri(std::optional<QString> branchId,
                                                                  int limit, int skip)
{
    QList<core::WireQueryItem> query = saPage(limit, skip);
    query.append({QStringLiteral("branchId"), branchId});
    return get(QString(path::allReport), core::withQuery(QStringLiteral("stok-gecmisleri"), query));
}

} // namespace stock

namespace stock {

// Lets other modules fetch the warehouses without knowing the client class. The client is a local
// of the coroutine and stays in its frame until the reply is there; a failed result is passed on,
// not thrown.
QCoro::Task<core::RestResult> warehouseList()
{
    DepoIslemleriApi api;
    QCoro::Task<core::RestResult> list = api.getDepolarList();
    co_return co_await std::move(list);
}

} // namespace stock
