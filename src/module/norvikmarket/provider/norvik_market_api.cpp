/*
 * Builds the requests of the point-of-sale calls and turns their answers into records. A public
 * method picks the endpoint, its parameters and the time-outs; for searches and product lookups it
 * then hands the pending request to a free coroutine, which awaits and converts the answer without
 * a reference to the client object. Product rows of both lookups and the text search meet in
 * productFromRow, which throws on a row it can't accept. The coroutines' readers catch that, log
 * it and complete with a failed search or with no product. The other calls return the server's
 * RestResult unconverted.
 */
#include "module/norvikmarket/provider/norvik_market_api.h"

#include "core/api/wire_query.h"
#include "core/app_context.h"
#include "core/session/account_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cmath>
#include <exception>
#include <utility>

Q_LOGGING_CATEGORY(lcMarketApi, "stravon.norvikmarket.api")

namespace norvikmarket {

namespace {

using std::chrono::milliseconds;

QString papiBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

core::RequestTimeouts papiTimeouts(std::chrono::seconds send, std::chrono::seconds receive)
{
    core::RequestTimeouts timeouts;
    timeouts.send = milliseconds(send);
    timeouts.receive = milliseconds(receive);
    return timeouts;
}

// The 5 s and 10 s limits of the ordinary calls; startup passes longer ones and productSearch
// passes none of its own.
core::RequestTimeouts papiCallTimeouts()
{
    return papiTimeouts(NorvikMarketApi::kCallSendTimeout, NorvikMarketApi::kCallReceiveTimeout);
}

// Reads the shared application context, so the number is that of whoever is signed in at the
// moment of the call. With nobody signed in it is an empty string, not an error.
QString papiAccountNo()
{
    const auto &account = core::AppContext::instance().currentAccount;
    return account ? account->accountNo.trimmed() : QString();
}

// Doesn't convert: a number, a null or a missing key comes back as an empty string, the same as an
// empty text.
QString papiText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? value.toString() : QString();
}

// A value "turned into text and read as a number": a JSON number, or a decimal text with a
// point or a comma; none otherwise.
std::optional<double> papiNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional<double>(value.toDouble())
                                               : std::nullopt;
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// An amount of a row: a number or a decimal text as the amount it writes.
std::optional<core::Money> papiMoney(const QJsonValue &value)
{
    return moneyOf(value);
}

// An absent key and an explicit null count as the same thing, so callers can tell "not given" from
// "given but unreadable".
bool papiMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// Leaves by exception, which the try blocks of the readers below turn into their own kind of
// failure. The message is stored as UTF-8 and papiErrorText decodes it as UTF-8; the two must stay
// in step or the Turkish letters break.
[[noreturn]] void papiFail(const QString &message)
{
    throw SaleRecordError(message.toStdString());
}

QString papiBarcodeText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed();
    // Fixed notation with no decimals keeps every digit of a long code: 8690000000017 stays
    // "8690000000017" where the default format would give an exponent. A double holds whole
    // numbers exactly up to 2^53, well above 13 digits.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return {};
}

QString papiErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

QString papiFailedMessage(const core::RestResult &result)
{
    return result.messageOr(QStringLiteral("İşlem başarısız oldu."));
}

// Gives a method that sends nothing the same awaitable return type as one that does, so the caller
// handles a refusal like any failed answer.
QCoro::Task<core::RestResult> papiRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

QCoro::Task<std::optional<ProductModel>> papiNoProduct()
{
    co_return std::nullopt;
}

// The customer rows of a search answer as accounts (see NorvikMarketApi::searchUser).
CariSearchResult papiReadCustomers(const core::RestResult &result)
{
    if (!result.success)
        return CariSearchResult::failure(papiFailedMessage(result));
    QList<CariModel> accounts;
    try {
        // Walks the raw "results" array, not the ready-made records in items, so that an element
        // without a class name reaches the check below instead of being passed over. One bad
        // element discards the accounts gathered so far.
        for (const QJsonValue &element : result.results) {
            if (!element.isObject())
                papiFail(QStringLiteral("Müşteri listesinde okunamayan bir kayıt var."));
            QJsonObject row = element.toObject();
            // The server counts a debt positive; the till shows it the other way round.
            const core::Money serverBalance =
                papiMoney(row.value(QStringLiteral("balance"))).value_or(core::Money());
            // The turned balance is written back into the row before the row is used, so the
            // account and the server record kept with it agree: 25 from the server is -25 in both.
            // A missing or unreadable balance becomes zero. Code that reads the record later must
            // not turn the sign again.
            row.insert(QStringLiteral("balance"), moneyJson(-serverBalance));
            CariModel cari = CariModel::fromJson(row);
            const QJsonValue className = row.value(QStringLiteral("__className"));
            if (papiMissing(className) || !className.isString())
                papiFail(NorvikMarketApi::missingClassMessage());
            cari.user = core::ServerRecord(className.toString(), row);
            accounts.append(std::move(cari));
        }
    } catch (const std::exception &error) {
        qCWarning(lcMarketApi).noquote() << "musteri-ara:" << papiErrorText(error);
        return CariSearchResult::failure(papiErrorText(error));
    }
    return CariSearchResult::found(std::move(accounts));
}

// Works on the records in items, so elements without a class name are not seen here. A single row
// that productFromRow refuses fails the whole search; a shortened list would look complete.
ProductSearchResult papiReadProducts(const core::RestResult &result)
{
    if (!result.success)
        return ProductSearchResult::failure(papiFailedMessage(result));
    QList<ProductModel> products;
    try {
        for (const core::ServerRecord &record : result.items)
            products.append(NorvikMarketApi::productFromRow(
                record.fields(), NorvikMarketApi::RowSource::SearchOrId));
    } catch (const std::exception &error) {
        qCWarning(lcMarketApi).noquote() << "urun-ara:" << papiErrorText(error);
        return ProductSearchResult::failure(papiErrorText(error));
    }
    return ProductSearchResult::found(std::move(products));
}

// The pending call is taken by value and moved into the wait: the coroutine frame owns it, so
// nothing of the caller has to live until the answer comes.
QCoro::Task<CariSearchResult> papiAwaitCustomers(QCoro::Task<core::RestResult> call)
{
    const core::RestResult result = co_await std::move(call);
    co_return papiReadCustomers(result);
}

QCoro::Task<ProductSearchResult> papiAwaitProducts(QCoro::Task<core::RestResult> call)
{
    const core::RestResult result = co_await std::move(call);
    co_return papiReadProducts(result);
}

// Folds a refused request, an answer that is no object and an unreadable row into "no product".
// The caller can't tell them apart; the log line, prefixed with where, can.
QCoro::Task<std::optional<ProductModel>> papiAwaitProduct(QCoro::Task<core::RestResult> call,
                                                          NorvikMarketApi::RowSource source,
                                                          QString where)
{
    const core::RestResult result = co_await std::move(call);
    if (!result.success) {
        qCWarning(lcMarketApi).noquote() << where << papiFailedMessage(result);
        co_return std::nullopt;
    }
    if (source == NorvikMarketApi::RowSource::Barcode)
        result.dumpResult();
    if (!result.result.isObject()) {
        qCWarning(lcMarketApi).noquote() << where << "answered no product map";
        co_return std::nullopt;
    }
    try {
        co_return NorvikMarketApi::productFromRow(result.result.toObject(), source);
    } catch (const std::exception &error) {
        qCWarning(lcMarketApi).noquote() << where << papiErrorText(error);
        co_return std::nullopt;
    }
}

} // namespace

QString NorvikMarketApi::missingClassMessage()
{
    return QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik.");
}

QString NorvikMarketApi::emptyIdMessage()
{
    return QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");
}

QCoro::Task<core::RestResult> NorvikMarketApi::startup(bool allProduct)
{
    return get(modulePath(),
               core::withQuery(QStringLiteral("device-startup"),
                               {{QStringLiteral("lastQueryDate"), QString()},
                                {QStringLiteral("allProduct"), papiBool(allProduct)}}),
               {}, papiTimeouts(kStartupSendTimeout, kStartupReceiveTimeout));
}

// An ordinary function, not a coroutine: the sale is turned into JSON before it returns, so the
// reference has to hold only for the call itself and not until the answer arrives.
QCoro::Task<core::RestResult> NorvikMarketApi::satis(const SaleModel &sale)
{
    // The body names the seller and the customer: it is sent, never logged.
    return post(modulePath(), QStringLiteral("satis"), sale.toJson(), papiCallTimeouts());
}

QCoro::Task<core::RestResult> NorvikMarketApi::qrSepetHazirla(QJsonObject body)
{
    return post(modulePath(), QStringLiteral("qr-sepet-hazirla"), std::move(body),
                papiCallTimeouts());
}

QCoro::Task<CariSearchResult>
NorvikMarketApi::searchUser(QString text, std::optional<QString> kasiyerId, bool onlySelectedBranch)
{
    return papiAwaitCustomers(
        get(modulePath(),
            core::withQuery(QStringLiteral("musteri-ara"),
                            {{QStringLiteral("str"), text},
                             {QStringLiteral("kasiyerId"), kasiyerId},
                             {QStringLiteral("onlySelectedBranch"), papiBool(onlySelectedBranch)}}),
            {}, papiCallTimeouts()));
}

QCoro::Task<ProductSearchResult> NorvikMarketApi::productSearch(QString text)
{
    return papiAwaitProducts(get(modulePath(), core::withQuery(QStringLiteral("urun-ara"),
                                                               {{QStringLiteral("str"), text}})));
}

QCoro::Task<core::RestResult> NorvikMarketApi::kuponSorgula(QString kod,
                                                            std::optional<QString> cariId)
{
    // The "cari" key is present even without a customer, with an explicit JSON null as its value.
    const QJsonObject body{
        {QStringLiteral("kod"), kod},
        {QStringLiteral("cari"), cariId ? QJsonValue(*cariId) : QJsonValue(QJsonValue::Null)},
    };
    return post(modulePath(), QStringLiteral("kupon-sorgula"), body, papiCallTimeouts());
}

QCoro::Task<std::optional<ProductModel>> NorvikMarketApi::getProductWithId(QString productId)
{
    // The trim serves the emptiness test only; the identifier goes into the path as given, whereas
    // the barcode lookup sends its trimmed code.
    if (productId.trimmed().isEmpty())
        return papiNoProduct();
    return papiAwaitProduct(get(modulePath(),
                                core::withId(QStringLiteral("get-product-with-id/"), productId), {},
                                papiCallTimeouts()),
                            RowSource::SearchOrId, QStringLiteral("get-product-with-id:"));
}

QCoro::Task<std::optional<ProductModel>> NorvikMarketApi::getProductWithBarcode(QString barcode)
{
    // A product without a barcode carries "non": no scanned code may find it.
    const QString code = barcode.trimmed();
    if (code.isEmpty() || code == QLatin1String("non"))
        return papiNoProduct();
    return papiAwaitProduct(get(modulePath(),
                                core::withId(QStringLiteral("get-product-with-barcode/"), code), {},
                                papiCallTimeouts()),
                            RowSource::Barcode, QStringLiteral("get-product-with-barcode:"));
}

QCoro::Task<core::RestResult> NorvikMarketApi::refreshUser(QString userId)
{
    // Unlike the product lookups, which complete with none, this reports the empty identifier as a
    // failed result with a message to show.
    if (userId.trimmed().isEmpty())
        return papiRefused(emptyIdMessage());
    return get(modulePath(), core::withId(QStringLiteral("musteri-bakiye-al/"), userId), {},
               papiCallTimeouts());
}

ProductModel NorvikMarketApi::productFromRow(const QJsonObject &row, RowSource source)
{
    return productFromRow(row, source, papiAccountNo());
}

ProductModel NorvikMarketApi::productFromRow(const QJsonObject &row, RowSource source,
                                             const QString &accountNo)
{
    const bool barcodeRow = source == RowSource::Barcode;
    ProductModel product;
    product.accountNo = accountNo;
    const QJsonValue objectId = row.value(QStringLiteral("objectId"));
    // The one field demanded of rows from both sources. Missing texts become empty and missing
    // numbers zero, but without an identifier the row is refused.
    if (!objectId.isString() || objectId.toString().isEmpty())
        papiFail(QStringLiteral("Ürün kaydında \"objectId\" yok."));
    product.objectId = objectId.toString();
    product.productName = papiText(row, QStringLiteral("productName"));
    product.categoryId = papiText(row, QStringLiteral("productGroupId"));
    const QJsonValue image = row.value(QStringLiteral("productImage"));
    if (image.isObject())
        product.imageUrl = papiText(image.toObject(), QStringLiteral("fileName"));

    const QJsonValue price = row.value(QStringLiteral("productPrice"));
    const QJsonValue tax = row.value(QStringLiteral("tax"));
    if (barcodeRow) {
        // The lookup's numbers must be numbers (or decimal texts); anything else is a broken
        // answer, not a free product.
        if (!papiMissing(price) && !papiMoney(price))
            papiFail(QStringLiteral("Ürün fiyatı okunamadı."));
        if (!papiMissing(tax) && !papiNumber(tax))
            papiFail(QStringLiteral("Ürün vergisi okunamadı."));
    }
    // An unreadable price or tax can get this far only from a search or identifier row, and counts
    // as zero there. A missing one is zero for both sources.
    product.price = papiMoney(price).value_or(core::Money());
    product.tax = papiNumber(tax).value_or(0);
    // The stock count sits under a different key in a barcode answer. It is not among the strict
    // checks above, so an unreadable count is zero for both sources.
    product.stockAmount = papiNumber(row.value(barcodeRow ? QStringLiteral("netStokSayisi")
                                                          : QStringLiteral("productAmount")))
                              .value_or(0);

    const QJsonValue barcode = row.value(QStringLiteral("productBarcode"));
    // A barcode answer may carry the code as a JSON number, which is written out in digits. In a
    // search or identifier row only a text counts, so a numeric code there ends up as "non".
    const QString code = barcodeRow
                             ? papiBarcodeText(barcode)
                             : (barcode.isString() ? barcode.toString().trimmed() : QString());
    product.productBarcode = code.isEmpty() ? QStringLiteral("non") : code;
    // toBool accepts a JSON boolean only: the number 1 or the text "true" gives false, here and
    // for inSale.
    product.remove = row.value(QStringLiteral("remove")).toBool(false);
    product.inSale = row.value(QStringLiteral("inSale")).toBool(false);
    return product;
}

} // namespace norvikmarket
