/*
 * These helpers look up records in the caller's account, convert quantities and prices between
 * JSON and integers, shape JSON for replies, and write stock movements and price changes. Inside
 * the code a quantity is an integer number of thousandths and a price an integer number of kuruş;
 * both become decimals again only when put into JSON. A product or depot that is not found ends
 * the request with a Refusal, while other lookups hand back an empty value. Functions that write
 * do not open a transaction themselves; skChange runs a caller's writes inside one.
 */
#include "standin/routes/stock_shared.h"

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace standin {
namespace stock {

namespace {

// A club's stock fits well below this; the store's own page limit is far above a shop's range.
constexpr int kAllRecords = 1000000;
// The largest quantity taken: a billion units, exact in thousandths within a JSON number.
constexpr qint64 kMaxQuantityThousandths = 1'000'000'000'000LL;

// The presence of this field marks a record as seeded; skTime reads it and skTimed strips it from
// the JSON.
const QString kSeedDays = QStringLiteral("atDaysFromSeed");

} // namespace

QList<Record> skAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return context.store->list(context.accountNo, className, query);
}

std::optional<Record> skGet(const RequestContext &context, const QString &className,
                            const QString &id)
{
    // An id that is not plain counts as not found and never reaches the store.
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

// Trims the id first, which skGet does not do, so surrounding blanks do not cause a 404.
Record skProduct(const RequestContext &context, const QString &id)
{
    const auto product = skGet(context, kProductClass, id.trimmed());
    if (!product)
        throw Refusal(404, texts::productNotFound());
    return *product;
}

Record skDepo(const RequestContext &context, const QString &id)
{
    const auto depo = skGet(context, kDepoClass, id.trimmed());
    if (!depo)
        throw Refusal(400, texts::depotNotFound());
    return *depo;
}

// The moment to order and show a record by. A record seeded at 10:42:17.350 with a value of -3
// gives 10:42:00.000 three days earlier; a value that is not an integer counts as 0 days.
QDateTime skTime(const Record &record)
{
    if (record.fields.contains(kSeedDays)) {
        // A seeded record is dated in days from the seeding, to the minute: the milliseconds the
        // seeding itself took must not order the records of one seeded moment.
        QDateTime seeded = record.createdAt;
        seeded.setTime(QTime(seeded.time().hour(), seeded.time().minute()));
        return seeded.addDays(record.fields.value(kSeedDays).toInteger());
    }
    return record.createdAt;
}

// All three time fields get the one moment from skTime, replacing what toJson gave, so a seeded
// record shows its shifted date everywhere.
QJsonObject skTimed(const Record &record)
{
    QJsonObject json = record.toJson();
    json.remove(kSeedDays);
    const QString at = skTime(record).toUTC().toString(Qt::ISODateWithMs);
    json.insert(QStringLiteral("createdAt"), at);
    json.insert(QStringLiteral("updatedAt"), at);
    json.insert(QStringLiteral("tarih"), at);
    return json;
}

// Takes a JSON number or a string and gives thousandths, or nothing if the type, form, size or
// precision does not fit. Zero and negative amounts pass, so a caller that needs a positive
// quantity must check that itself.
std::optional<qint64> skParseQuantity(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The range is checked before rounding because qRound64 has no defined result for a double
        // that does not fit in 64 bits.
        if (!std::isfinite(number) || std::abs(number) * 1000.0 > double(kMaxQuantityThousandths))
            return std::nullopt;
        const double scaled = number * 1000.0;
        const qint64 rounded = qRound64(scaled);
        // Allows for binary fractions: 1.005 scales to slightly under 1005 and is taken as 1005,
        // while 1.0005 scales to 1000.5 and is refused.
        if (std::abs(scaled - double(rounded)) > 1e-6)
            return std::nullopt;
        return rounded;
    }
    if (!value.isString())
        return std::nullopt;
    // Comma and point both mean the decimal mark, so "1.234" is 1234 thousandths and "1.234,5" is
    // refused. Twelve whole digits times 1000 still fit in qint64, so the limit can be checked
    // after the sum.
    static const QRegularExpression pattern(
        QStringLiteral("^(-?)(\\d{1,12})(?:[.,](\\d{1,3}))?\\z"));
    const QRegularExpressionMatch match = pattern.match(value.toString().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString fraction = match.captured(3);
    // Pads on the right to thousandths: "5" becomes 500, "05" becomes 050, and a missing fraction
    // 000.
    while (fraction.size() < 3)
        fraction.append(u'0');
    const qint64 whole = match.captured(2).toLongLong();
    const qint64 amount = whole * 1000 + fraction.toLongLong();
    if (amount > kMaxQuantityThousandths)
        return std::nullopt;
    // The sign is captured apart from the digits because the whole part of "-0,5" is 0 and would
    // lose it.
    return match.captured(1).isEmpty() ? amount : -amount;
}

// Unlike skParseQuantity this refuses nothing: a missing value or a string gives 0, and further
// decimals are rounded away.
qint64 skQuantity(const QJsonValue &value)
{
    return qRound64(value.toDouble() * 1000.0);
}

double skQuantityWire(qint64 thousandths)
{
    return double(thousandths) / 1000.0;
}

// A price of 12.5 becomes 1250; a missing or non-numeric one becomes 0.
qint64 skKurus(const QJsonValue &value)
{
    return qRound64(value.toDouble() * 100.0);
}

QHash<CountKey, qint64> skCounts(const RequestContext &context)
{
    return stockcounts::all(*context.store, context.accountNo);
}

qint64 skCount(const RequestContext &context, const QString &productId, const QString &depoId)
{
    return stockcounts::of(*context.store, context.accountNo, productId, depoId);
}

// An empty depoIds means every depot, not none. Each call walks the whole hash, and a product
// without counts gives 0.
qint64 skProductCount(const QHash<CountKey, qint64> &counts, const QString &productId,
                      const QSet<QString> &depoIds)
{
    qint64 total = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.key().first == productId && (depoIds.isEmpty() || depoIds.contains(it.key().second)))
            total += it.value();
    }
    return total;
}

QJsonObject skProductJson(const Record &product, const QHash<CountKey, qint64> &counts)
{
    QJsonObject json = product.toJson();
    // Fills a key only when it is absent; one present with null stays as it is.
    const auto fallback = [&json](const QString &key, const QString &from) {
        if (!json.contains(key) && json.contains(from))
            json.insert(key, json.value(from));
    };
    fallback(QStringLiteral("productName"), QStringLiteral("name"));
    fallback(QStringLiteral("productPrice"), QStringLiteral("price"));
    fallback(QStringLiteral("productBarcode"), QStringLiteral("barcode"));
    fallback(QStringLiteral("tax"), QStringLiteral("kdvRate"));
    if (!json.contains(QStringLiteral("unitCode")))
        json.insert(QStringLiteral("unitCode"), QStringLiteral("C62"));
    if (!json.contains(QStringLiteral("productType"))) {
        json.insert(QStringLiteral("productType"), json.value(QStringLiteral("hizmet")).toBool()
                                                       ? QStringLiteral("hizmet")
                                                       : QStringLiteral("alsat"));
    }
    // No depot set is passed, so this is the sum over all depots, and it replaces any stored value
    // of these two keys.
    const double net = skQuantityWire(skProductCount(counts, product.objectId));
    json.insert(QStringLiteral("netStokSayisi"), net);
    json.insert(QStringLiteral("stock"), net);
    return json;
}

// An unknown branch gives an empty object instead of a Refusal.
QJsonObject skBranchJson(const RequestContext &context, const QString &branchId)
{
    const auto branch = skGet(context, kBranchClass, branchId);
    if (!branch)
        return {};
    QJsonObject json = branch->toJson();
    if (!json.contains(QStringLiteral("branchName")))
        json.insert(QStringLiteral("branchName"), json.value(QStringLiteral("name")));
    return json;
}

// Pass thousandths without a sign: direction "out" alone makes the count change negative, and any
// other text adds. The count is recorded first because the movement stores the total and seq which
// that step returns.
Record skWriteMovement(const RequestContext &context, const Record &product, const Record &depo,
                       const QString &direction, qint64 thousandths, const QString &type,
                       const QString &source, const QString &message)
{
    const stockcounts::Recorded recorded =
        stockcounts::record(*context.store, context.accountNo, product.objectId, depo.objectId,
                            direction == u"out" ? -thousandths : thousandths);
    // At 333 kuruş and 1500 thousandths the product is 499500; adding 500 and dividing by 1000
    // gives 500 kuruş. The rounding takes its sign from the price alone, which is right for
    // quantities of zero or more.
    const qint64 unitKurus = skKurus(product.fields.value(QStringLiteral("productAlisFiyat")));
    // Value of the movement at the purchase price, rounded half away from zero to the kuruş.
    const qint64 totalKurus = (unitKurus * thousandths + (unitKurus >= 0 ? 500 : -500)) / 1000;
    const QJsonObject caller = context.caller.fields;
    return context.store->create(
        context.accountNo, kMovementClass,
        {{QStringLiteral("productId"), product.objectId},
         {QStringLiteral("depoId"), depo.objectId},
         {QStringLiteral("branchId"), depo.fields.value(QStringLiteral("branchId"))},
         {QStringLiteral("direction"), direction},
         {QStringLiteral("quantity"), skQuantityWire(thousandths)},
         {QStringLiteral("totalMiktar"), skQuantityWire(recorded.thousandths)},
         {QStringLiteral("price"), moneyToWire(unitKurus)},
         {QStringLiteral("totalPrice"), moneyToWire(totalKurus)},
         {QStringLiteral("type"), type},
         {QStringLiteral("source"), source},
         {QStringLiteral("message"), message},
         {QStringLiteral("createdUserId"), context.caller.objectId},
         {QStringLiteral("nameSurname"), caller.value(QStringLiteral("nameSurname"))},
         {QStringLiteral("seq"), recorded.seq}});
}

// Equal prices write nothing and use up no seq. The seq is the number of existing price changes
// plus one, so counting and creating belong in the same transaction.
void skWritePriceChange(const RequestContext &context, const QString &productId, qint64 oldKurus,
                        qint64 newKurus, const QString &code, const QString &type,
                        const QString &source, const QString &branchId)
{
    if (oldKurus == newKurus)
        return;
    QJsonObject fields{
        {QStringLiteral("productId"), productId},
        {QStringLiteral("fiyat"), moneyToWire(newKurus)},
        {QStringLiteral("oldPrice"), moneyToWire(oldKurus)},
        {QStringLiteral("fark"), moneyToWire(newKurus - oldKurus)},
        {QStringLiteral("yon"),
         newKurus > oldKurus ? QStringLiteral("up") : QStringLiteral("down")},
        {QStringLiteral("code"), code},
        {QStringLiteral("type"), type},
        {QStringLiteral("source"), source},
        {QStringLiteral("createdUserId"), context.caller.objectId},
        {QStringLiteral("seq"), context.store->count(context.accountNo, kPriceChangeClass) + 1}};
    // The change in percent, two decimals; none from a price of 0.
    if (oldKurus != 0) {
        // From 3000 to 2000 kuruş gives -33.33; a fall is negative, as in "fark".
        const double rate = double(newKurus - oldKurus) * 100.0 / double(oldKurus);
        fields.insert(QStringLiteral("oran"), std::round(rate * 100.0) / 100.0);
    }
    if (!branchId.isEmpty())
        fields.insert(QStringLiteral("branchId"), branchId);
    context.store->create(context.accountNo, kPriceChangeClass, fields);
}

QueryPage skPage(const RequestContext &context)
{
    return queryPage(context.query);
}

// Expects rows already filtered and sorted. The totalCount covers all rows, not just this page,
// and both keys set here override the same keys in extra.
Reply skReportPage(const QList<QJsonObject> &rows, const QueryPage &page, const QJsonObject &extra)
{
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    QJsonObject result = extra;
    result.insert(QStringLiteral("items"), items);
    result.insert(QStringLiteral("totalCount"), qint64(rows.size()));
    return ok(result);
}

// A missing parameter and a blank one both come back as an empty string.
QString skQuery(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// An absent parameter gives an invalid QDateTime, which callers must test for; text that cannot be
// read is refused with 400. Milliseconds are optional.
QDateTime skQueryDate(const RequestContext &context, const QString &key)
{
    const QString text = skQuery(context, key);
    if (text.isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw Refusal(400, texts::queryMomentInvalid(key));
    return moment;
}

Reply skChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write)
{
    const QString key = idempotency::keyOf(context);
    // The lambda holds write by reference, so it must run before skChange returns.
    return idempotency::runIdempotent(context, key, route,
                                      [&write](const WriteTransaction &) { return write(); });
}

} // namespace stock
} // namespace standin
