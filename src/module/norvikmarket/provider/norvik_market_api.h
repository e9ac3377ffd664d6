#pragma once

// The till's client of the application server (module path "norvik-market-panel"): start-up
// data, posting a closed sale, the basket of a mobile QR payment, customer and product searches,
// product lookups by identifier and barcode, coupon queries and a member's balance.
//
// Every call is one request with its own send and receive time-outs. Identifiers and barcodes
// go into the path as one percent-encoded segment ("a/b" is "a%2Fb"); an empty one sends
// nothing and fails at once, since the bare endpoint would address another route.
//
// The searches tell a failed request from an empty answer: they complete with a
// `MarketSearchResult` whose `failed()` is true and whose message says why, never with an
// empty list that looks like "nothing found". The lookups complete with none for a refused or
// unreadable answer and write why to the log.
//
// Server product rows become `ProductModel` records by `productFromRow`: a row without a
// barcode gets "non" (which matches no scanned code), and a price or count written as a
// decimal text ("12,50" or "12.50") is the amount it writes.
//
// A sale's body is never written to the log: it names the seller and the customer.
//
// A call in flight does not need the object that started it.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace norvikmarket {

//! The module path of every point-of-sale call.
inline constexpr QLatin1StringView kMarketPanelPath{"norvik-market-panel"};

//! The outcome of a search: the records found, or why the search failed. A failed search is
//! never an empty list: `failed()` says which it is.
template <typename T> struct MarketSearchResult
{
    QList<T> items;
    //! Set when the request failed or its answer could not be read; the text to show.
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }
    bool isEmpty() const { return !failed() && items.isEmpty(); }

    static MarketSearchResult found(QList<T> items) { return {std::move(items), std::nullopt}; }
    static MarketSearchResult failure(QString message) { return {{}, std::move(message)}; }
};

using CariSearchResult = MarketSearchResult<CariModel>;
using ProductSearchResult = MarketSearchResult<ProductModel>;

//! The point-of-sale server client.
class NorvikMarketApi : public core::ApiRequest
{
public:
    //! Send and receive time-outs of the calls.
    static constexpr std::chrono::seconds kStartupSendTimeout{10};
    static constexpr std::chrono::seconds kStartupReceiveTimeout{20};
    static constexpr std::chrono::seconds kCallSendTimeout{5};
    static constexpr std::chrono::seconds kCallReceiveTimeout{10};

    //! The message of a customer search whose answer holds an element without "__className".
    static QString missingClassMessage();
    //! The message of a call not sent because the identifier for its path is empty.
    static QString emptyIdMessage();

    //! The module path this client was made with: "norvik-market-panel".
    QString modulePath() const { return QString(kMarketPanelPath); }

    //! GET "device-startup" ?lastQueryDate=&allProduct=true|false (10 s / 20 s): the result map
    //! holds the lists "kasiyer", "kategoriProducts", "products" and "groups".
    QCoro::Task<core::RestResult> startup(bool allProduct);
    //! POST "satis" with the sale's JSON (5 s / 10 s). For "op" "rfid" the result map also
    //! carries "customer" ({"nameSurname"}) and "bakiye" (the card holder's balance after).
    QCoro::Task<core::RestResult> satis(const SaleModel &sale);
    //! POST "qr-sepet-hazirla" with `body` as given (5 s / 10 s); the caller sends "items" and
    //! "kalanTutar" and reads "id" and "ttl".
    QCoro::Task<core::RestResult> qrSepetHazirla(QJsonObject body);
    //! GET "musteri-ara" ?str&kasiyerId&onlySelectedBranch (5 s / 10 s): the members found, in
    //! the answer's order, with the balance in the till's sign (the server's sign turned) and
    //! each member's server record as `user`. Fails as a whole for an element without
    //! "__className" (`missingClassMessage`) or with a field of the wrong kind.
    QCoro::Task<CariSearchResult> searchUser(QString text, std::optional<QString> kasiyerId,
                                             bool onlySelectedBranch);
    //! GET "urun-ara" ?str (the request layer's time-outs): the products of the answer's records
    //! (elements of "results" with "__className"), in order. Fails as a whole for a record
    //! without "objectId".
    QCoro::Task<ProductSearchResult> productSearch(QString text);
    //! POST "kupon-sorgula" {"cari", "kod"} (5 s / 10 s): `cariId` is the attached customer's
    //! objectId, null without one.
    QCoro::Task<core::RestResult> kuponSorgula(QString kod, std::optional<QString> cariId);
    //! GET "get-product-with-id/<id>" (5 s / 10 s): the product, or none.
    QCoro::Task<std::optional<ProductModel>> getProductWithId(QString productId);
    //! GET "get-product-with-barcode/<barcode>" (5 s / 10 s): the product, or none. "non" and
    //! an empty code find nothing and send nothing.
    QCoro::Task<std::optional<ProductModel>> getProductWithBarcode(QString barcode);
    //! GET "musteri-bakiye-al/<userId>" (5 s / 10 s): the result map's "credit" and "balance".
    QCoro::Task<core::RestResult> refreshUser(QString userId);

    //! Which reply a product row comes from: the barcode lookup reads a few keys differently.
    enum class RowSource { SearchOrId, Barcode };
    //! A server product row as a `ProductModel` with `accountNo` (the start-up cache reads rows
    //! on pool threads, so it passes the number it read once). Throws `SaleRecordError` for a
    //! row without a text "objectId", and for a barcode row whose price or tax is a text that
    //! is no number.
    static ProductModel productFromRow(const QJsonObject &row, RowSource source,
                                       const QString &accountNo);
    //! The same with the signed-in account's number.
    static ProductModel productFromRow(const QJsonObject &row, RowSource source);
};

} // namespace norvikmarket
