/*
 * Turns the records of a sale into JSON and back: the sale writes its cart, the cart writes its
 * lines, payments, customer and coupons, and CartModel::fromJson rebuilds that tree from the top
 * down. Reading uses two sets of helpers: the strict ones throw SaleRecordError naming the record
 * and the key, the loose ones fall back to zero. Amounts leave through moneyJson and come in
 * through moneyOf. SaleModel::setAccount has to run before SaleModel::toJson, which writes the
 * seller fields it fills. A round trip is not lossless: a line's warehouse and the customer's user
 * record are dropped.
 */
#include "module/norvikmarket/model/sale_records.h"

#include "core/session/account_model.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace norvikmarket {

namespace {

// Stands for a value that is not there while keeping its key in the output. An undefined
// QJsonValue could not do this, because QJsonObject drops a key whose value is undefined.
const QJsonValue srecNull = QJsonValue(QJsonValue::Null);

// Callers rely on this never returning: they use the value right after their check without an else
// branch, and srecRequiredMoney dereferences its optional there.
[[noreturn]] void srecFail(const char *record, const QString &key, const char *expected)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside a key would not be
    // replaced again. A product without a readable price gives: ProductModel: "price" must be an
    // amount.
    throw SaleRecordError(QStringLiteral("%1: \"%2\" must be %3")
                              .arg(QLatin1String(record), key, QLatin1String(expected))
                              .toStdString());
}

// A missing key reads as undefined and a written null as null; both count as absent. An empty
// text, 0 or false does not.
bool srecAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// Checks presence and kind, not content: an empty text passes, so a record with an empty
// "objectId" is accepted.
QString srecRequiredText(const char *record, const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        srecFail(record, key, "a text");
    return value.toString();
}

//! A text that may be missing or null (empty then); any other kind is refused.
QString srecOptionalText(const char *record, const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (srecAbsent(value))
        return {};
    if (!value.isString())
        srecFail(record, key, "a text or null");
    return value.toString();
}

// A numeric text is refused here: "tax" sent as the text "18" throws, while "price" sent as "18"
// is accepted, because amounts go through moneyOf.
double srecRequiredNumber(const char *record, const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        srecFail(record, key, "a number");
    return value.toDouble();
}

core::Money srecRequiredMoney(const char *record, const QJsonObject &json, const QString &key)
{
    const std::optional<core::Money> amount = moneyOf(json.value(key));
    if (!amount)
        srecFail(record, key, "an amount");
    return *amount;
}

//! An amount that may be missing, null or unreadable: zero then.
core::Money srecLooseMoney(const QJsonObject &json, const QString &key)
{
    return moneyOf(json.value(key)).value_or(core::Money());
}

// Takes a number or a numeric text with a decimal comma, and gives 0 for everything else, a
// missing key included. "7,5" becomes 7.5; a grouped "1.234,5" turns into "1.234.5", fails to
// parse and gives 0.
double srecLooseNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number =
            value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return 0;
}

// Only a missing key or null means "no coupon". An empty map is a coupon whose texts are empty,
// and a wrong kind inside the map throws under the name KuponModel.
std::optional<KuponModel> srecOptionalKupon(const char *record, const QJsonObject &json,
                                            const QString &key)
{
    const QJsonValue value = json.value(key);
    if (srecAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        srecFail(record, key, "a coupon map or null");
    return KuponModel::fromJson(value.toObject());
}

QJsonValue srecKuponJson(const std::optional<KuponModel> &kupon)
{
    return kupon ? QJsonValue(kupon->toJson()) : srecNull;
}

// The list has to be present but may be empty; a missing key or null throws.
QJsonArray srecRequiredList(const char *record, const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isArray())
        srecFail(record, key, "a list");
    return value.toArray();
}

// The key is that of the surrounding list, so the message tells which list holds the bad element
// but not its position.
QJsonObject srecElementMap(const char *record, const QString &key, const QJsonValue &value)
{
    if (!value.isObject())
        srecFail(record, key, "a list of maps");
    return value.toObject();
}

//! An undefined value (a key that was missing) travels as null.
QJsonValue srecAsIs(const QJsonValue &value)
{
    return value.isUndefined() ? srecNull : value;
}

//! Digits with at most one decimal separator, "." or ",": the amount it writes, half away
//! from zero to the kuruş.
std::optional<core::Money> srecDecimalText(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d+)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    core::DecimalAmount amount;
    amount.negative = match.captured(1) == QLatin1String("-");
    QString integer = match.captured(2);
    // Leading zeros go before the length check, so that padding does not count against the limit.
    // The last digit stays: "007" becomes "7" and "000" becomes "0".
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    // Fifteen digits plus two for the kuruş, and one more if rounding carries over, make at most
    // 18 digits, which fits a qint64. Raising the limit needs this sum redone. A longer text is
    // not refused for good: moneyOf hands it to its second reader.
    if (integer.size() > 15)
        return std::nullopt;
    amount.integerDigits = integer;
    amount.fractionDigits = match.captured(3);
    // The two digit runs are joined and read as one whole number: "12.345" rounds to "12" and
    // "35", giving 1235 kuruş. This needs exactly two fraction digits; with a single one, 12.5
    // would turn into 125. The sign is kept apart and put back last, since the integer digits "0"
    // of "-0,50" cannot carry it.
    const core::DecimalAmount kurus = amount.rounded(2);
    const qint64 magnitude = QString(kurus.integerDigits + kurus.fractionDigits).toLongLong();
    return core::Money::fromKurus(kurus.negative ? -magnitude : magnitude);
}

} // namespace

// Written as a JSON number, not a text; moneyOf reads that form back through Money::fromDouble.
QJsonValue moneyJson(core::Money amount)
{
    return QJsonValue(amount.toDouble());
}

// Accepts a number or a text. Null, a missing key, a bool, a list or a map gives none, which the
// strict callers turn into an exception and the loose ones into zero. Texts are trimmed first
// because the plain pattern allows no blanks.
std::optional<core::Money> moneyOf(const QJsonValue &value)
{
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // One separator of either kind is the decimal separator, as a server or a spreadsheet
    // writes it ("12,5", "12.345"); a grouped text ("1.234,56") goes to the strict reader.
    if (const std::optional<core::Money> plain = srecDecimalText(text))
        return plain;
    // Besides grouped texts, this gets whatever the plain pattern turned down: no digit before the
    // separator (",50"), more than 15 integer digits, or no number at all.
    return core::Money::parse(text).value;
}

// ---------------------------------------------------------------------------------------------

QJsonObject ProductModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("objectId"), objectId},
        {QStringLiteral("productName"), productName},
        {QStringLiteral("categoryId"), categoryId},
        {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("productBarcode"), productBarcode},
        {QStringLiteral("price"), moneyJson(price)},
        {QStringLiteral("tax"), tax},
        {QStringLiteral("stockAmount"), stockAmount},
        {QStringLiteral("remove"), remove},
        {QStringLiteral("inSale"), inSale},
    };
}

// Strict counterpart of toJson: apart from "inSale", a missing key throws instead of getting a
// default, unlike productFromServerRow, which fills gaps in a server row. Only the account number
// is trimmed; the other texts, the barcode included, are kept character for character.
ProductModel ProductModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "ProductModel";
    ProductModel product;
    product.accountNo = srecRequiredText(rec, json, QStringLiteral("accountNo")).trimmed();
    product.objectId = srecRequiredText(rec, json, QStringLiteral("objectId"));
    product.productName = srecRequiredText(rec, json, QStringLiteral("productName"));
    product.categoryId = srecRequiredText(rec, json, QStringLiteral("categoryId"));
    product.imageUrl = srecRequiredText(rec, json, QStringLiteral("imageUrl"));
    product.productBarcode = srecRequiredText(rec, json, QStringLiteral("productBarcode"));
    product.price = srecRequiredMoney(rec, json, QStringLiteral("price"));
    product.tax = srecRequiredNumber(rec, json, QStringLiteral("tax"));
    product.stockAmount = srecRequiredNumber(rec, json, QStringLiteral("stockAmount"));
    const QJsonValue remove = json.value(QStringLiteral("remove"));
    if (!remove.isBool())
        srecFail(rec, QStringLiteral("remove"), "a bool");
    product.remove = remove.toBool();
    const QJsonValue inSale = json.value(QStringLiteral("inSale"));
    // "inSale" may be missing or null and then reads as false. "remove" just above has no such
    // default, so a product map without it is refused.
    if (!srecAbsent(inSale) && !inSale.isBool())
        srecFail(rec, QStringLiteral("inSale"), "a bool or null");
    product.inSale = inSale.toBool(false);
    return product;
}

QJsonObject ProductCategoryModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("objectId"), objectId},
        {QStringLiteral("groupName"), groupName},
        {QStringLiteral("enable"), enable},
    };
}

// ---------------------------------------------------------------------------------------------

QJsonObject KuponModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("objectId"), objectId},
        {QStringLiteral("kod"), kod},
        {QStringLiteral("type"), type},
        {QStringLiteral("parametreler"), srecAsIs(parametreler)},
        {QStringLiteral("fullData"), srecAsIs(fullData)},
    };
}

// The three texts are empty when missing. "parametreler" and "fullData" are carried unread,
// whatever their kind; a missing one is stored as null, the same value it has after being written
// and read again.
KuponModel KuponModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "KuponModel";
    KuponModel kupon;
    kupon.objectId = srecOptionalText(rec, json, QStringLiteral("objectId"));
    kupon.kod = srecOptionalText(rec, json, QStringLiteral("kod"));
    kupon.type = srecOptionalText(rec, json, QStringLiteral("type"));
    kupon.parametreler = srecAsIs(json.value(QStringLiteral("parametreler")));
    kupon.fullData = srecAsIs(json.value(QStringLiteral("fullData")));
    return kupon;
}

// ---------------------------------------------------------------------------------------------

QJsonObject CartItemModel::toJson() const
{
    // The product is nested whole, so its own price and tax travel beside those of the line.
    // "branch" is a fixed null, and a warehouse is reduced to its identifier.
    return QJsonObject{
        {QStringLiteral("uuid"), uuid},
        {QStringLiteral("product"), product.toJson()},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("price"), moneyJson(price)},
        {QStringLiteral("tax"), tax},
        {QStringLiteral("discount"), moneyJson(discount)},
        {QStringLiteral("originalPrice"), moneyJson(originalPrice)},
        {QStringLiteral("discountRate"), discountRate},
        {QStringLiteral("giftProductId"), giftProductId},
        {QStringLiteral("isGift"), isGift},
        {QStringLiteral("kupon"), srecKuponJson(kupon)},
        {QStringLiteral("branch"), srecNull},
        {QStringLiteral("depo"), depo ? QJsonValue(depo->objectId()) : srecNull},
    };
}

// No gap is filled from the nested product: a line without "price" or "tax" throws even when the
// product has both. A fault inside the product map is reported under ProductModel, not
// CartItemModel.
CartItemModel CartItemModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "CartItemModel";
    CartItemModel item;
    item.uuid = srecOptionalText(rec, json, QStringLiteral("uuid"));
    const QJsonValue product = json.value(QStringLiteral("product"));
    if (!product.isObject())
        srecFail(rec, QStringLiteral("product"), "a product map");
    item.product = ProductModel::fromJson(product.toObject());
    item.amount = srecRequiredNumber(rec, json, QStringLiteral("amount"));
    item.price = srecRequiredMoney(rec, json, QStringLiteral("price"));
    item.tax = srecRequiredNumber(rec, json, QStringLiteral("tax"));
    item.discount = srecRequiredMoney(rec, json, QStringLiteral("discount"));
    item.discountRate = srecRequiredNumber(rec, json, QStringLiteral("discountRate"));
    item.originalPrice = srecRequiredMoney(rec, json, QStringLiteral("originalPrice"));
    item.giftProductId = srecOptionalText(rec, json, QStringLiteral("giftProductId"));
    const QJsonValue gift = json.value(QStringLiteral("isGift"));
    if (!srecAbsent(gift) && !gift.isBool())
        srecFail(rec, QStringLiteral("isGift"), "a bool or null");
    item.isGift = gift.toBool(false);
    item.kupon = srecOptionalKupon(rec, json, QStringLiteral("kupon"));
    // "depo" and "branch" are not read: a line read back has no warehouse.
    return item;
}

// ---------------------------------------------------------------------------------------------

QJsonObject PaymentModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("type"), type},
        {QStringLiteral("price"), moneyJson(price)},
        {QStringLiteral("subType"), subType},
        {QStringLiteral("direction"), direction},
        {QStringLiteral("kupon"), srecKuponJson(kupon)},
    };
}

// "subType" and "direction" must be present even when they have nothing to say; an empty text is
// accepted, null is not.
PaymentModel PaymentModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "PaymentModel";
    PaymentModel payment;
    payment.type = srecRequiredText(rec, json, QStringLiteral("type"));
    payment.price = srecRequiredMoney(rec, json, QStringLiteral("price"));
    payment.subType = srecRequiredText(rec, json, QStringLiteral("subType"));
    payment.direction = srecRequiredText(rec, json, QStringLiteral("direction"));
    payment.kupon = srecOptionalKupon(rec, json, QStringLiteral("kupon"));
    return payment;
}

// None keeps the current price, while an amount of zero is a real value and replaces it. The other
// fields, the coupon included, come along unchanged.
PaymentModel PaymentModel::copyWith(std::optional<core::Money> newPrice) const
{
    PaymentModel copy = *this;
    if (newPrice)
        copy.price = *newPrice;
    return copy;
}

// ---------------------------------------------------------------------------------------------

QJsonObject CariModel::toJson() const
{
    QJsonArray forbidden;
    for (const QString &id : yasakliUrunIdListesi)
        forbidden.append(id);
    // The customer's `user` record is left out. An expiry date that is unset or invalid is written
    // as null, so a reader never meets an empty date text.
    return QJsonObject{
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("objectId"), objectId},
        {QStringLiteral("nameSurname"), nameSurname},
        {QStringLiteral("avatarUrl"), avatarUrl},
        {QStringLiteral("balance"), moneyJson(balance)},
        {QStringLiteral("credit"), moneyJson(credit)},
        {QStringLiteral("gunlukHarcamaLimiti"), moneyJson(gunlukHarcamaLimiti)},
        {QStringLiteral("tekseferHarcamaLimiti"), moneyJson(tekseferHarcamaLimiti)},
        {QStringLiteral("bugunHarcamaToplami"), moneyJson(bugunHarcamaToplami)},
        {QStringLiteral("yasakliUrunIdListesi"), forbidden},
        {QStringLiteral("gsmNo"), gsmNo},
        {QStringLiteral("puan"), moneyJson(puan)},
        {QStringLiteral("indirimOran"), indirimOran},
        {QStringLiteral("indirimOranExpiryDate"),
         indirimOranExpiryDate && indirimOranExpiryDate->isValid()
             ? QJsonValue(indirimOranExpiryDate->toString(Qt::ISODateWithMs))
             : srecNull},
    };
}

// Lenient with values, strict with texts: a missing or unreadable balance becomes zero and an
// unparsable expiry date leaves the field unset, but a text field of another kind, such as "gsmNo"
// sent as a number, throws.
CariModel CariModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "CariModel";
    CariModel cari;
    cari.accountNo = srecOptionalText(rec, json, QStringLiteral("accountNo"));
    cari.objectId = srecOptionalText(rec, json, QStringLiteral("objectId"));
    cari.nameSurname = srecOptionalText(rec, json, QStringLiteral("nameSurname"));
    cari.avatarUrl = srecOptionalText(rec, json, QStringLiteral("avatarUrl"));
    cari.balance = srecLooseMoney(json, QStringLiteral("balance"));
    cari.credit = srecLooseMoney(json, QStringLiteral("credit"));
    cari.gunlukHarcamaLimiti = srecLooseMoney(json, QStringLiteral("gunlukHarcamaLimiti"));
    cari.tekseferHarcamaLimiti = srecLooseMoney(json, QStringLiteral("tekseferHarcamaLimiti"));
    cari.bugunHarcamaToplami = srecLooseMoney(json, QStringLiteral("bugunHarcamaToplami"));
    // A missing key or a value that is not a list gives no entries. Elements are converted by kind
    // because toString() answers an empty text for a number, which would lose the id. The number
    // 12345 becomes "12345"; 17 significant digits keep two different doubles from giving the same
    // text. A nested list or map throws.
    for (const QJsonValue id : json.value(QStringLiteral("yasakliUrunIdListesi")).toArray()) {
        if (id.isString())
            cari.yasakliUrunIdListesi.append(id.toString());
        else if (id.isDouble())
            cari.yasakliUrunIdListesi.append(QString::number(id.toDouble(), 'g', 17));
        else if (id.isBool())
            cari.yasakliUrunIdListesi.append(id.toBool() ? QStringLiteral("true")
                                                         : QStringLiteral("false"));
        else if (id.isNull())
            cari.yasakliUrunIdListesi.append(QStringLiteral("null"));
        else
            srecFail(rec, QStringLiteral("yasakliUrunIdListesi"), "a list of texts");
    }
    cari.gsmNo = srecOptionalText(rec, json, QStringLiteral("gsmNo"));
    cari.puan = srecLooseMoney(json, QStringLiteral("puan"));
    cari.indirimOran = srecLooseNumber(json, QStringLiteral("indirimOran"));
    const QJsonValue expiry = json.value(QStringLiteral("indirimOranExpiryDate"));
    if (expiry.isString()) {
        const QDateTime date = QDateTime::fromString(expiry.toString(), Qt::ISODateWithMs);
        if (date.isValid())
            cari.indirimOranExpiryDate = date;
    }
    return cari;
}

// ---------------------------------------------------------------------------------------------

QJsonObject CartModel::toJson() const
{
    // The lists are written in cart order, and CartModel::fromJson appends in the same order, so
    // lines and payments keep their positions across a round trip.
    QJsonArray itemList;
    for (const CartItemModel &item : items)
        itemList.append(item.toJson());
    QJsonArray paymentList;
    for (const PaymentModel &payment : payments)
        paymentList.append(payment.toJson());
    QJsonArray couponList;
    for (const KuponModel &kupon : urunKuponlari)
        couponList.append(kupon.toJson());
    return QJsonObject{
        {QStringLiteral("items"), itemList},
        {QStringLiteral("payments"), paymentList},
        {QStringLiteral("cari"), cari ? QJsonValue(cari->toJson()) : srecNull},
        {QStringLiteral("branch"), srecNull},
        {QStringLiteral("urunKuponlari"), couponList},
        {QStringLiteral("indirimKuponu"), srecKuponJson(indirimKuponu)},
    };
}

// Gives a whole cart or throws: one bad line, payment or coupon abandons the local cart. The three
// lists must be present, even if empty, while "cari" and "indirimKuponu" may be missing or null.
CartModel CartModel::fromJson(const QJsonObject &json)
{
    static const char *const rec = "CartModel";
    CartModel cart;
    const QString itemsKey = QStringLiteral("items");
    for (const QJsonValue item : srecRequiredList(rec, json, itemsKey))
        cart.items.append(CartItemModel::fromJson(srecElementMap(rec, itemsKey, item)));
    const QString paymentsKey = QStringLiteral("payments");
    for (const QJsonValue payment : srecRequiredList(rec, json, paymentsKey))
        cart.payments.append(PaymentModel::fromJson(srecElementMap(rec, paymentsKey, payment)));
    const QString couponsKey = QStringLiteral("urunKuponlari");
    for (const QJsonValue kupon : srecRequiredList(rec, json, couponsKey))
        cart.urunKuponlari.append(KuponModel::fromJson(srecElementMap(rec, couponsKey, kupon)));
    const QJsonValue cari = json.value(QStringLiteral("cari"));
    if (!srecAbsent(cari)) {
        if (!cari.isObject())
            srecFail(rec, QStringLiteral("cari"), "a customer map or null");
        cart.cari = CariModel::fromJson(cari.toObject());
    }
    cart.indirimKuponu = srecOptionalKupon(rec, json, QStringLiteral("indirimKuponu"));
    return cart;
}

// Copies the members directly instead of going through toJson and fromJson, so the lines keep
// their warehouse, which that route would lose. Only the copy's customer loses its user record;
// this cart keeps its own.
CartModel CartModel::copyWith() const
{
    CartModel copy = *this;
    // The account travels through its JSON: the copy holds no server record of the member.
    if (copy.cari)
        copy.cari->user.reset();
    return copy;
}

// ---------------------------------------------------------------------------------------------

void SaleModel::setAccount(const core::AccountModel &account)
{
    // Trimmed as in ProductModel::fromJson, so that surrounding blanks do not make one account
    // look like two.
    accountNo = account.accountNo.trimmed();
    accountName = account.accountName;
    // Replaces the whole record, so nothing of an earlier account remains. The removals have to
    // follow this assignment, because toJson writes staffRecord as it stands. Removing a key the
    // record does not have changes nothing.
    staffRecord = account.userData.toJson();
    // A staff record as some servers answer a sign-in carries the session; it stays here.
    staffRecord.remove(QStringLiteral("sessionToken"));
    staffRecord.remove(QStringLiteral("lockPassword"));
    staffRecord.remove(QStringLiteral("password"));
    staffId = account.userData.objectId();
}

QJsonObject SaleModel::toJson() const
{
    // Only what identifies the seller: the session token and the lock verifier never leave
    // the session.
    const QJsonObject account{
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("accountName"), accountName ? QJsonValue(*accountName) : srecNull},
        {QStringLiteral("userData"), staffRecord},
    };
    // The account number is written twice, here and inside "accountModel". "time" is the till's
    // local clock with milliseconds and no offset: 09:30 UTC on a till at UTC+3 is written as
    // 12:30:00.000, so a reader has to know the till's zone. "source", "sunucuDurumu" and
    // "backgroundToken" are fixed values, independent of the sale's state.
    return QJsonObject{
        {QStringLiteral("accountModel"), account},
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("cartModel"), cartModel.toJson()},
        {QStringLiteral("time"),
         time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
        {QStringLiteral("op"), op},
        {QStringLiteral("source"), QStringLiteral("market")},
        {QStringLiteral("staffId"), staffId},
        {QStringLiteral("orderKey"), orderKey},
        {QStringLiteral("rfidNo"), rfidNo ? QJsonValue(*rfidNo) : srecNull},
        {QStringLiteral("sunucuDurumu"), QStringLiteral("no")},
        {QStringLiteral("backgroundToken"), srecNull},
        {QStringLiteral("selectedKasiyerId"),
         selectedKasiyer ? QJsonValue(selectedKasiyer->objectId()) : srecNull},
    };
}

// Gives the shortest digits that read back as the same double, without exponent or grouping and
// with a point whatever the system's locale. Whole numbers get a fraction: 12 becomes "12.0",
// 1234567 becomes "1234567.0", and 0.1 stays "0.1".
QString fullNumberText(double value)
{
    QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    // Infinity and NaN are texts without a point as well; the finite check keeps ".0" from being
    // appended to them.
    if (std::isfinite(value) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace norvikmarket
