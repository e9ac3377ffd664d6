#pragma once

// The stock server clients: products, counts, branch prices and lists (`StockApi`), warehouses
// (`DepoIslemleriApi`), the reports of one product (`StockReportApi`) and the reports over all
// products (`StoklarReportApi`). The product forms and the search field use `StockProvider`
// (stock_provider.h), which shares the search request with `StockApi`.
//
// Every operation is one request and completes with the request layer's result as received,
// successful or not; nothing is thrown and no message is worded here, with one exception: an
// empty identifier that would go into a path sends nothing and completes at once with a failed
// result, since "detay/" alone would address another endpoint. Identifiers go into a path as
// one percent-encoded segment ("a/b" is "a%2Fb"). Query parameters go out in the documented
// order, a missing optional value as the bare key (read by the server as no value). POST and
// PATCH bodies keep their documented key order. A call in flight does not need the object that
// started it.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace stock {

//! Module paths of the stock clients.
namespace path {
inline constexpr QLatin1StringView stock{"stock"};
inline constexpr QLatin1StringView report{"stock/report"};
inline constexpr QLatin1StringView allReport{"stock/all/report"};
} // namespace path

//! The text of a failed result for a call that was not sent because the identifier that goes
//! into its path is empty.
QString emptyIdMessage();

//! Products, stock counts, branch prices and the product lists (module path "stock").
class StockApi : public core::ApiRequest
{
public:
    //! GET "urun-ara" ?str: the matches as a record list (`items`) and raw list (`results`);
    //! with a branch (?branch) each row also carries that branch's own sale price.
    QCoro::Task<core::RestResult> stokSearch(QString text, QString branchId = {});
    //! GET "detay/<id>": the result map; `productRecord` reads its "product".
    QCoro::Task<core::RestResult> getStockInfo(QString productId);
    //! PATCH "stok-barkod-guncelle/<id>" {"productBarcode"}.
    QCoro::Task<core::RestResult> stokBarkodGuncelle(QString barcode, QString productId);
    //! PATCH "stok-resim-guncelle/<id>" {"imageId"}: the stored file's object identifier.
    QCoro::Task<core::RestResult> stokResimGuncelle(QString imageId, QString productId);
    //! GET "urunler" ?limit&skip&branch&saleSource: a report page. `branch` is the report
    //! model's branch value (an identifier, a JSON text of identifiers, or null); no sale
    //! channel sends "saleSource" without a value.
    QCoro::Task<core::RestResult> tumUrunler(QJsonValue branch, int limit,
                                             std::optional<QString> saleSource, int skip);
    //! GET "depodaki-urunler" ?limit&skip&depoId&startDate&expiryDate: a report page; the dates
    //! are ISO-8601 texts made by the caller.
    QCoro::Task<core::RestResult> depodakiUrunler(QString depoId, std::optional<QString> expiryDate,
                                                  int limit, int skip,
                                                  std::optional<QString> startDate);
    //! POST "stok-adet-duzenle/<stokId>" {"stokId", "depoId", "adet"}: sets the warehouse's
    //! count. `adet` goes as the typed text, trimmed.
    QCoro::Task<core::RestResult> stokAdetGuncelle(QString adet, QString depoId, QString stokId);
    //! POST "stok-adet-ekle/<stokId>" {"stokId", "depoId", "adet"}.
    QCoro::Task<core::RestResult> stokAdetEkle(QString adet, QString depoId, QString stokId);
    //! POST "stok-adet-cikar/<stokId>" {"stokId", "depoId", "adet"}.
    QCoro::Task<core::RestResult> stokAdetCikar(QString adet, QString depoId, QString stokId);
    //! POST "depolar-arasi-transfer/<stokId>" {"stokId", "kaynakDepoId", "hedefDepoId", "adet"}.
    QCoro::Task<core::RestResult> depolarArasiTransfer(QString adet, QString hedefDepoId,
                                                       QString kaynakDepoId, QString stokId);
    //! GET "stok-sube-fiyatlari/<id>": one record per branch price.
    QCoro::Task<core::RestResult> stokSubeFiyatlari(QString productId);
    //! POST "sube-ozel-fiyat-ekle/<productId>" {"fiyat" (a JSON number), "branchId"}.
    QCoro::Task<core::RestResult> subeFiyatEkle(QString branchId, QString productId,
                                                core::Money fiyat);
    //! DELETE "sube-ozel-fiyat-sil/<id>" of the branch-price record.
    QCoro::Task<core::RestResult> subeOzelFiyatSil(QString id);

    //! The "product" of a `getStockInfo` result as a record; none when the result failed or
    //! carries no product map. Throws `core::ApiException` for a map without "__className".
    static std::optional<core::ServerRecord> productRecord(const core::RestResult &result);
};

//! The club's warehouses (module path "stock").
class DepoIslemleriApi : public core::ApiRequest
{
public:
    //! GET "depo/list", no query: the warehouses ("objectId", "depoAdi", "branchId", "subeadi").
    QCoro::Task<core::RestResult> getDepolarList();
    //! POST "depo/ekle" {"name", "branch"}: `branch` is the branch's object identifier.
    QCoro::Task<core::RestResult> addDepo(QString branch, QString name);
    //! PATCH "depo/guncelle/<id>" {"name", "branch"}.
    QCoro::Task<core::RestResult> updateDepo(QString branch, QString id, QString name);
    //! DELETE "depo/sil/<id>".
    QCoro::Task<core::RestResult> deleteDepo(QString id);
};

//! The reports of one product (module path "stock/report"); every one but `depoDurumlari` is a
//! report page.
class StockReportApi : public core::ApiRequest
{
public:
    //! GET "depo-durumlari/<id>": one record per warehouse ("objectId", "depoAdi", "netStok").
    QCoro::Task<core::RestResult> depoDurumlari(QString productId);
    //! GET "alislar/<id>" ?limit&skip&branchId&startDate&expiryDate; `branchId` is the report
    //! model's branch value.
    QCoro::Task<core::RestResult> stokAlislar(QJsonValue branchId,
                                              std::optional<QString> expiryDate, int limit,
                                              QString productId, int skip,
                                              std::optional<QString> startDate);
    //! GET "satislar/<id>" ?limit&skip&branch&startDate&expiryDate ("branch", not "branchId").
    QCoro::Task<core::RestResult> stokSatislar(QJsonValue branch, std::optional<QString> expiryDate,
                                               int limit, QString productId, int skip,
                                               std::optional<QString> startDate);
    //! GET "fiyat-gecmisi/<id>" ?limit&skip&branchId: the selected branch's identifier or none.
    QCoro::Task<core::RestResult> stokFiyatGecmisi(std::optional<QString> branchId, int limit,
                                                   QString productId, int skip);
    //! GET "stok-gecmisi/<id>" ?limit&skip&branchId&startDate&expiryDate.
    QCoro::Task<core::RestResult> stokGecmisi(std::optional<QString> branchId,
                                              std::optional<QString> expiryDate, int limit,
                                              QString productId, int skip,
                                              std::optional<QString> startDate);
};

//! The reports over all products (module path "stock/all/report"), report pages.
class StoklarReportApi : public core::ApiRequest
{
public:
    //! GET "stok-fiyat-degisimleri" ?limit&skip&branch: the report model's branch value.
    QCoro::Task<core::RestResult> getStokFiyatDegisimleri(QJsonValue branch, int limit, int skip);
    //! GET "stok-gecmisleri" ?limit&skip&branchId: the selected branch's identifier or none.
    QCoro::Task<core::RestResult> getStokGecmisleri(std::optional<QString> branchId, int limit,
                                                    int skip);
};

} // namespace stock
