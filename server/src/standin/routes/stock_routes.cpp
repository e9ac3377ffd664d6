// Module path "stock": the club's products and services, their counts per warehouse, branch
// prices, the product forms' choices and the warehouses. The product search and the product
// list are also read by other modules' pages (the branch page binds a product, the document
// editors search one), so any staff user may read them. Every other route takes the stock key
// of the screen or button that calls it, and every refusal is checked before the first write.
// The records are those of stock_shared.h.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/stock_shared.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QJsonDocument>
#include <QSet>
#include <cstdlib>
#include <utility>

namespace standin {
namespace stock {
namespace {

constexpr int kMaxSearchRows = 50;
constexpr int kMaxTextLength = 500;

// Held as text because srProductForm turns both a JSON number and a typed text into a string
// before it looks here. The match is exact: "20" passes, "20.0" does not.
const QStringList kVatRates{QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("8"),
                            QStringLiteral("10"), QStringLiteral("18"), QStringLiteral("20")};
const QString kDefaultUnit = QStringLiteral("C62");

const QString kQuantityNotNumber = QStringLiteral("Adet geçerli bir sayı olmalıdır.");
const QString kQuantityNotPositive = QStringLiteral("Adet 0'dan büyük olmalıdır.");

// ---- reading a request ------------------------------------------------------------------------

QString srText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // Absent and null both read as empty text, so a caller that needs a value has to test for
    // empty itself. A value of another type is refused, numbers included: a barcode must arrive as
    // a JSON string.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw Refusal(400, texts::fieldNotText(key));
    const QString text = value.toString().trimmed();
    // Measured after trimming and in UTF-16 units, so 500 pass and 501 are refused, while blanks
    // around the text do not count.
    if (text.size() > kMaxTextLength)
        throw Refusal(400, texts::fieldTooLong(key, kMaxTextLength));
    return text;
}

// The quantity of a stock operation, as typed: a number above 0 (or at least 0 for a count).
qint64 srQuantity(const QJsonObject &body, bool zeroAllowed)
{
    // The result is a whole number of thousandths, the unit in which counts are added and
    // compared: 2.5 pieces become 2500. Keep it so until skQuantityWire writes the reply, or sums
    // would pick up rounding errors.
    const auto quantity = skParseQuantity(body.value(QStringLiteral("adet")));
    if (!quantity)
        throw Refusal(400, kQuantityNotNumber);
    // setCount passes true, as counting a warehouse may well give 0. Adding, removing and
    // transferring pass false, because a movement of 0 would change nothing. The refusal text
    // follows the limit that was broken.
    if (*quantity < 0 || (*quantity == 0 && !zeroAllowed))
        throw Refusal(400, zeroAllowed ? QStringLiteral("Adet 0'dan küçük olamaz.")
                                       : kQuantityNotPositive);
    return *quantity;
}

// The product of the path; a body "stokId" that names another product is refused.
Record srPathProduct(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const QString bodyId = srText(context.body, QStringLiteral("stokId"));
    // A body without "stokId" is accepted. Where it is sent it serves only as a cross-check; the
    // product is read by the id of the path.
    if (!bodyId.isEmpty() && bodyId != id)
        throw Refusal(400, QStringLiteral("Ürün numarası adresteki ürünle uyuşmuyor."));
    return skProduct(context, id);
}

// A warehouse that is still in use (a deleted one keeps its name for the history only).
Record srLiveDepo(const RequestContext &context, const QString &id)
{
    // A blank id is refused before the lookup, so that "no warehouse chosen" and "warehouse not
    // found" give the user different messages.
    if (id.trimmed().isEmpty())
        throw Refusal(400, texts::depotMissing());
    const Record depo = skDepo(context, id);
    // skDepo also returns warehouses marked "remove", which productsInDepo makes use of. Routes
    // that write stock must come through here instead, or goods could be booked into a deleted
    // warehouse.
    if (depo.fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(400, texts::depotNotFound());
    return depo;
}

QString srQuantityText(qint64 thousandths)
{
    // Fifteen significant digits without trailing zeros: 2500 thousandths read "2.5" and 3000 read
    // "3".
    return QString::number(skQuantityWire(thousandths), 'g', 15);
}

// The form choices and the name check of srDepoForm both read this list, so a deleted warehouse is
// not offered and does not block its name for a new one.
QList<Record> srLiveDepolar(const RequestContext &context)
{
    QList<Record> depolar;
    for (const Record &depo : skAll(context, kDepoClass)) {
        if (!depo.fields.value(QStringLiteral("remove")).toBool(false))
            depolar.append(depo);
    }
    return depolar;
}

// A warehouse in the wire form of the lists: "depoAdi", "branchId" and the branch's name.
QJsonObject srDepoJson(const RequestContext &context, const Record &depo)
{
    QJsonObject json = depo.toJson();
    json.insert(QStringLiteral("subeadi"),
                skBranchJson(context, depo.fields.value(QStringLiteral("branchId")).toString())
                    .value(QStringLiteral("branchName")));
    return json;
}

// The branch prices of every product: product id → branch id → kuruş.
QHash<QString, QHash<QString, qint64>> srBranchPrices(const RequestContext &context)
{
    // The inner map is created when a product's first price is met. Should two records name the
    // same product and branch, the one read later wins; addBranchPrice and addProduct refuse such
    // a pair.
    QHash<QString, QHash<QString, qint64>> prices;
    for (const Record &price : skAll(context, kBranchPriceClass)) {
        prices[price.fields.value(QStringLiteral("productId")).toString()].insert(
            price.fields.value(QStringLiteral("branchId")).toString(),
            skKurus(price.fields.value(QStringLiteral("branchPrice"))));
    }
    return prices;
}

// "samebranchprice" and "branchPrice" of a list row: a branch's own price when one branch is
// asked for and it has one, else the product's price.
void srBranchPair(QJsonObject &row, const QHash<QString, QHash<QString, qint64>> &prices,
                  const QString &productId, const QString &branchId)
{
    const auto own = prices.value(productId);
    // With a product price of 100 and an own price of 90 for branch A, a query for A gives false
    // and 90. A query for B, or for no single branch, gives true and 100.
    if (!branchId.isEmpty() && own.contains(branchId)) {
        row.insert(QStringLiteral("samebranchprice"), false);
        row.insert(QStringLiteral("branchPrice"), moneyToWire(own.value(branchId)));
    } else {
        row.insert(QStringLiteral("samebranchprice"), true);
        // Copies the price from the row itself, so the caller must have put "productPrice" into
        // the row before calling; otherwise there is nothing to copy.
        row.insert(QStringLiteral("branchPrice"), row.value(QStringLiteral("productPrice")));
    }
}

// ---- search, lists and the product ------------------------------------------------------------

// Products whose name, code or barcode holds the text ("str"), Turkish letters folded; an empty
// text finds nothing. A row carries what a document line takes over from a picked product
// (stock tracking, currencies, the sale and purchase prices with and without VAT, the unit and
// the VAT rate) and, for the branch named by "branch", that branch's own sale price.
Reply searchProducts(const RequestContext &context)
{
    // The search text is folded once here and each product field is folded in the loop, so both
    // sides of the comparison have the same form.
    const QString text = users::fold(skQuery(context, QStringLiteral("str")));
    QJsonArray results;
    // Returns before prices, counts and products are read, so an empty search box costs no store
    // access.
    if (text.isEmpty())
        return okList(results);
    const QString branchId = skQuery(context, QStringLiteral("branch"));
    const auto prices = srBranchPrices(context);
    const QHash<CountKey, qint64> counts = skCounts(context);
    for (const Record &product : skAll(context, kProductClass)) {
        const QJsonObject json = skProductJson(product, counts);
        bool matches = false;
        // The text may stand anywhere in a field, so "123" finds the barcode "8691234". One
        // matching field is enough.
        for (const char *key : {"productName", "productCode", "productBarcode", "stockCode"})
            matches =
                matches || users::fold(json.value(QLatin1String(key)).toString()).contains(text);
        if (!matches)
            continue;
        // A server record: the search dialog lists the entries that name their class.
        QJsonObject row{{QStringLiteral("__className"), kProductClass}};
        // This list decides what a document line can take over. "productPrice" must stay in it, as
        // srBranchPair reads it back from the row; a key the product lacks is left out instead of
        // being sent as null.
        for (const char *key :
             {"objectId", "productName", "productBarcode", "stockCode", "productPrice",
              "productCode", "enable", "hizmet", "unitCode", "tax", "productType", "stokKontrol",
              "currency", "alimKuru", "productAlisFiyat", "vergiHaricSatisFiyat",
              "vergiHaricAlisFiyat"}) {
            if (json.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), json.value(QLatin1String(key)));
        }
        srBranchPair(row, prices, product.objectId, branchId);
        results.append(row);
        // The scan stops at the fiftieth hit. The rows are therefore the first matches in the
        // order skAll gives, not the closest ones, and a product further down shows up only when
        // the text is more precise.
        if (results.size() >= kMaxSearchRows)
            break;
    }
    return okList(results);
}

// Every product with its count and price for the chosen branches. Without "limit" every row
// comes back (the branch page lists all products to bind one).
Reply listProducts(const RequestContext &context)
{
    const QueryPage page = skPage(context);
    // No filter and a filter are different cases below: without one the stock of every warehouse
    // counts, with one only that of the chosen branches' warehouses.
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    const QString saleSource = skQuery(context, QStringLiteral("saleSource"));
    QSet<QString> depoIds;
    if (branches) {
        // Counts are kept per warehouse and not per branch, so the chosen branches are first
        // turned into the ids of their warehouses.
        for (const Record &depo : skAll(context, kDepoClass)) {
            if (branches->contains(depo.fields.value(QStringLiteral("branchId")).toString()))
                depoIds.insert(depo.objectId);
        }
    }
    // An own price can be shown only for a single branch. With two branches chosen the id stays
    // empty, and srBranchPair falls back to the product's price.
    const QString oneBranch = branches && branches->size() == 1 ? *branches->begin() : QString();
    const QHash<CountKey, qint64> counts = skCounts(context);
    const auto prices = srBranchPrices(context);
    QList<QJsonObject> rows;
    for (const Record &product : skAll(context, kProductClass)) {
        QJsonObject row = skProductJson(product, counts);
        if (!saleSource.isEmpty()) {
            const QJsonValue modules = row.value(QStringLiteral("usingModules"));
            // With "saleSource" set to "otomat", a product whose modules are only "market" is left
            // out; without a "saleSource" no product is tested.
            const bool sells = modules.isArray()
                                   ? modules.toArray().contains(QJsonValue(saleSource))
                                   : true; // an older record is sold everywhere
            if (!sells)
                continue;
        }
        // Three cases: without a filter all warehouses are counted; with one, only those collected
        // above; and if the chosen branches have no warehouse the quantity is set to 0 here,
        // without asking skProductCount with an empty set.
        const qint64 quantity =
            branches ? (depoIds.isEmpty() ? 0 : skProductCount(counts, product.objectId, depoIds))
                     : skProductCount(counts, product.objectId);
        row.insert(QStringLiteral("quantity"), skQuantityWire(quantity));
        srBranchPair(row, prices, product.objectId, oneBranch);
        rows.append(row);
    }
    return skReportPage(rows, page);
}

// The products that have moved through the warehouse ("depoId"; every warehouse without one):
// what came in and went out in the date range, the count now and the branch's price.
Reply productsInDepo(const RequestContext &context)
{
    const QueryPage page = skPage(context);
    const QString depoId = skQuery(context, QStringLiteral("depoId"));
    const QDateTime from = skQueryDate(context, QStringLiteral("startDate"));
    const QDateTime to = skQueryDate(context, QStringLiteral("expiryDate"));
    QString branchId;
    // The warehouse decides whose own price is shown. skDepo also finds a deleted warehouse, so
    // its past flow can still be listed. Without "depoId" the branch stays empty and the product's
    // price is shown.
    if (!depoId.isEmpty())
        branchId = skDepo(context, depoId).fields.value(QStringLiteral("branchId")).toString();

    // All three sums are in thousandths. "in" and "out" cover the date range, "count" the whole
    // history.
    struct Flow
    {
        qint64 in = 0;
        qint64 out = 0;
        qint64 count = 0;
    };
    QHash<QString, Flow> flows;
    for (const Record &movement : skAll(context, kMovementClass)) {
        if (!depoId.isEmpty() &&
            movement.fields.value(QStringLiteral("depoId")).toString() != depoId)
            continue;
        // The entry is created before the dates are tested, so a product that moved only outside
        // the range still gets its row, with 0 in and 0 out.
        Flow &flow = flows[movement.fields.value(QStringLiteral("productId")).toString()];
        const qint64 quantity = skQuantity(movement.fields.value(QStringLiteral("quantity")));
        const bool out = movement.fields.value(QStringLiteral("direction")).toString() == u"out";
        // Has to be added before the date test. Take 10 in during January, 3 out in February and 5
        // in during March: a query for February shows 0 in and 3 out, but a count of 12.
        flow.count += out ? -quantity : quantity;
        const QDateTime at = skTime(movement);
        // Both ends of the range are inclusive and a missing date leaves its side open, as in the
        // stock reports.
        if ((from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        (out ? flow.out : flow.in) += quantity;
    }
    const QHash<CountKey, qint64> counts = skCounts(context);
    const auto prices = srBranchPrices(context);
    QList<QJsonObject> rows;
    for (const Record &product : skAll(context, kProductClass)) {
        // flows.value() would return zeros for a product that never moved here, so it is the
        // contains() test that keeps such products out of the list.
        if (!flows.contains(product.objectId))
            continue;
        const Flow flow = flows.value(product.objectId);
        const QJsonObject json = skProductJson(product, counts);
        QJsonObject row;
        for (const char *key : {"objectId", "createdAt", "productName", "productAlisFiyat",
                                "productPrice", "unitCode", "stockCode", "productBarcode"})
            row.insert(QLatin1String(key), json.value(QLatin1String(key)));
        row.insert(QStringLiteral("girisStok"), skQuantityWire(flow.in));
        row.insert(QStringLiteral("cikisStok"), skQuantityWire(flow.out));
        row.insert(QStringLiteral("quantity"), skQuantityWire(flow.count));
        srBranchPair(row, prices, product.objectId, branchId);
        rows.append(row);
    }
    return skReportPage(rows, page);
}

Reply productDetail(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    QJsonObject json = skProductJson(product, skCounts(context));
    // The detail reply carries the currency itself, as the page writes its symbol.
    const QJsonValue currencyId = json.value(QStringLiteral("currency"));
    // A currency that is null, or whose record is not found, stays as it was. A reader of
    // "currency" must therefore expect either the full object or the plain value.
    if (currencyId.isString()) {
        if (const auto currency = skGet(context, kCurrencyClass, currencyId.toString())) {
            QJsonObject currencyJson = currency->toJson();
            currencyJson.insert(QStringLiteral("currencyIcon"),
                                currencyJson.value(QStringLiteral("icon")));
            json.insert(QStringLiteral("currency"), currencyJson);
        }
    }
    return ok({{QStringLiteral("product"), json}});
}

Reply updateBarcode(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QString barcode = srText(context.body, QStringLiteral("productBarcode"));
    // An empty barcode clears the field and is not compared, so any number of products can go
    // without one.
    if (!barcode.isEmpty()) {
        for (const Record &other : skAll(context, kProductClass)) {
            // "barcode" is read only when "productBarcode" is absent or not text. An empty
            // "productBarcode" counts as a value, so such a product has no barcode in this
            // comparison.
            const QString used =
                other.fields.value(QStringLiteral("productBarcode"))
                    .toString(other.fields.value(QStringLiteral("barcode")).toString());
            // The product itself is passed over, so sending its present barcode again is not a
            // conflict.
            if (other.objectId != product.objectId && used == barcode)
                throw Refusal(409, texts::barcodeTaken());
        }
    }
    return skChange(context, QStringLiteral("PATCH stok-barkod-guncelle"), [&] {
        // Both keys are written together, because other code falls back from one to the other;
        // with only one changed, two readers could see different barcodes. The keys not named here
        // keep their values.
        const auto stored = context.store->update(
            context.accountNo, kProductClass, product.objectId,
            {{QStringLiteral("productBarcode"), barcode}, {QStringLiteral("barcode"), barcode}});
        return ok(skProductJson(*stored, skCounts(context)));
    });
}

Reply updateImage(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const QString imageId = srText(context.body, QStringLiteral("imageId"));
    const auto file = skGet(context, QStringLiteral("Storage"), imageId);
    if (!file)
        throw Refusal(404, texts::fileNotFound());
    return skChange(context, QStringLiteral("PATCH stok-resim-guncelle"), [&] {
        // The product keeps a copy of the whole file record and not just its id, so a later change
        // to the "Storage" record does not show up in the product.
        const auto stored =
            context.store->update(context.accountNo, kProductClass, product.objectId,
                                  {{QStringLiteral("productImage"), file->toJson()}});
        return ok(skProductJson(*stored, skCounts(context)));
    });
}

// ---- counts -----------------------------------------------------------------------------------

// The movement as written, with the warehouse's count after it as "netStok".
QJsonObject srMovementReply(const Record &movement)
{
    QJsonObject reply = skTimed(movement);
    // Expects the record that skWriteMovement returned. "totalMiktar" stays in the reply next to
    // its second name.
    reply.insert(QStringLiteral("netStok"), reply.value(QStringLiteral("totalMiktar")));
    return reply;
}

Reply setCount(const RequestContext &context)
{
    const Record product = srPathProduct(context);
    const Record depo = srLiveDepo(context, srText(context.body, QStringLiteral("depoId")));
    const qint64 wanted = srQuantity(context.body, true);
    return skChange(context, QStringLiteral("POST stok-adet-duzenle"), [&] {
        // Counts are changed by movements and not overwritten, so the wanted count becomes a
        // difference: 7 wanted with 10 there gives "out" 3, and 12 wanted gives "in" 2. An equal
        // count passes "in" with 0. The present count is read inside the callback, right before
        // the movement that depends on it.
        const qint64 now = skCount(context, product.objectId, depo.objectId);
        const qint64 difference = wanted - now;
        const Record movement = skWriteMovement(
            context, product, depo, difference < 0 ? QStringLiteral("out") : QStringLiteral("in"),
            std::abs(difference), QStringLiteral("set"), QStringLiteral("stock"),
            QStringLiteral("Stok adedi %1 olarak düzenlendi").arg(srQuantityText(wanted)));
        return ok(srMovementReply(movement));
    });
}

// The quantity is an amount to add to the present count, unlike in setCount, where it is the new
// count itself.
Reply addCount(const RequestContext &context)
{
    const Record product = srPathProduct(context);
    const Record depo = srLiveDepo(context, srText(context.body, QStringLiteral("depoId")));
    const qint64 quantity = srQuantity(context.body, false);
    return skChange(context, QStringLiteral("POST stok-adet-ekle"), [&] {
        return ok(srMovementReply(skWriteMovement(
            context, product, depo, QStringLiteral("in"), quantity, QStringLiteral("add"),
            QStringLiteral("stock"), QStringLiteral("Stok eklendi"))));
    });
}

// The quantity stays positive here too. The direction alone carries the sign, and productsInDepo
// relies on that when it subtracts "out" movements.
Reply removeCount(const RequestContext &context)
{
    const Record product = srPathProduct(context);
    const Record depo = srLiveDepo(context, srText(context.body, QStringLiteral("depoId")));
    const qint64 quantity = srQuantity(context.body, false);
    return skChange(context, QStringLiteral("POST stok-adet-cikar"), [&] {
        return ok(srMovementReply(skWriteMovement(
            context, product, depo, QStringLiteral("out"), quantity, QStringLiteral("remove"),
            QStringLiteral("stock"), QStringLiteral("Stok çıkarıldı"))));
    });
}

Reply transfer(const RequestContext &context)
{
    const Record product = srPathProduct(context);
    const Record source = srLiveDepo(context, srText(context.body, QStringLiteral("kaynakDepoId")));
    const Record target = srLiveDepo(context, srText(context.body, QStringLiteral("hedefDepoId")));
    // A transfer within one warehouse would write an "out" and an "in" that cancel each other and
    // only clutter the history.
    if (source.objectId == target.objectId)
        throw Refusal(400, QStringLiteral("Kaynak ve hedef depo aynı olamaz."));
    const qint64 quantity = srQuantity(context.body, false);
    return skChange(context, QStringLiteral("POST depolar-arasi-transfer"), [&] {
        const QString sourceName = source.fields.value(QStringLiteral("depoAdi")).toString();
        const QString targetName = target.fields.value(QStringLiteral("depoAdi")).toString();
        // A transfer is a pair of movements with the same quantity, so the product's total over
        // all warehouses does not change. The note of each one names the other warehouse: the
        // source reads where the goods went, the target where they came from.
        const Record out = skWriteMovement(
            context, product, source, QStringLiteral("out"), quantity, QStringLiteral("transfer"),
            QStringLiteral("transfer"), targetName + QStringLiteral(" deposuna transfer"));
        const Record in = skWriteMovement(context, product, target, QStringLiteral("in"), quantity,
                                          QStringLiteral("transfer"), QStringLiteral("transfer"),
                                          sourceName + QStringLiteral(" deposundan transfer"));
        return ok({{QStringLiteral("kaynak"), srMovementReply(out)},
                   {QStringLiteral("hedef"), srMovementReply(in)}});
    });
}

// ---- branch prices ----------------------------------------------------------------------------

Reply branchPrices(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    QJsonArray rows;
    for (const Record &price :
         skAll(context, kBranchPriceClass, {{QStringLiteral("productId"), product.objectId}})) {
        // Each stored price gets its branch joined in, as the record itself refers to the branch
        // by id.
        QJsonObject row = price.toJson();
        row.insert(
            QStringLiteral("branch"),
            skBranchJson(context, price.fields.value(QStringLiteral("branchId")).toString()));
        rows.append(row);
    }
    return okList(rows);
}

Reply addBranchPrice(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const qint64 price = requireMoney(context.body, QStringLiteral("fiyat"));
    const QString branchId = srText(context.body, QStringLiteral("branchId"));
    if (branchId.isEmpty())
        throw Refusal(400, texts::branchMissing());
    if (!skGet(context, kBranchClass, branchId))
        throw Refusal(400, texts::branchNotFound());
    // A product has at most one own price per branch, and srBranchPrices, which keeps a single
    // price for each pair, depends on that. To change a price, the old one is deleted and a new
    // one added.
    if (!skAll(context, kBranchPriceClass,
               {{QStringLiteral("productId"), product.objectId},
                {QStringLiteral("branchId"), branchId}})
             .isEmpty())
        throw Refusal(409, texts::branchPriceExists());
    return skChange(context, QStringLiteral("POST sube-ozel-fiyat-ekle"), [&] {
        const Record stored =
            context.store->create(context.accountNo, kBranchPriceClass,
                                  {{QStringLiteral("productId"), product.objectId},
                                   {QStringLiteral("branchId"), branchId},
                                   {QStringLiteral("branchPrice"), moneyToWire(price)}});
        // Until now the branch sold at the product's price, so that is the old price of the
        // history line. With a product price of 100 and an own price of 90, the line reads 100 to
        // 90 and carries the branch id.
        skWritePriceChange(
            context, product.objectId,
            skKurus(skProductJson(product, {}).value(QStringLiteral("productPrice"))), price,
            QStringLiteral("satis"), QStringLiteral("branch"), QStringLiteral("branch"), branchId);
        return ok(stored.toJson());
    });
}

Reply deleteBranchPrice(const RequestContext &context)
{
    // The id in this path is that of the price record, not of the product as in the neighbouring
    // routes. The product is found through the record's "productId".
    const auto price = skGet(context, kBranchPriceClass, context.param(QStringLiteral("id")));
    if (!price)
        throw Refusal(404, QStringLiteral("Şube özel fiyatı bulunamadı."));
    return skChange(context, QStringLiteral("DELETE sube-ozel-fiyat-sil"), [&] {
        const QString productId = price->fields.value(QStringLiteral("productId")).toString();
        // "price" was read before the removal and is a copy, so its fields can still be used for
        // the history line and the reply.
        context.store->remove(context.accountNo, kBranchPriceClass, price->objectId);
        // The branch sells at the product's own price again.
        if (const auto product = skGet(context, kProductClass, productId)) {
            // The reverse of addBranchPrice: an own price of 90 with a product price of 100 is
            // written as a change from 90 to 100. If the product is no longer there, there is no
            // price to return to and no line is written, but the own price is removed all the
            // same.
            skWritePriceChange(
                context, productId, skKurus(price->fields.value(QStringLiteral("branchPrice"))),
                skKurus(skProductJson(*product, {}).value(QStringLiteral("productPrice"))),
                QStringLiteral("satis"), QStringLiteral("branch"), QStringLiteral("branch"),
                price->fields.value(QStringLiteral("branchId")).toString());
        }
        return ok({{QStringLiteral("objectId"), price->objectId}});
    });
}

// ---- the product forms ------------------------------------------------------------------------

QJsonArray srJsonOf(const QList<Record> &records)
{
    QJsonArray list;
    for (const Record &record : records)
        list.append(record.toJson());
    return list;
}

// Serves the add form and the edit form alike, so a list of choices added here reaches both.
QJsonObject srPrepare(const RequestContext &context)
{
    QJsonArray currencies;
    for (const Record &currency : skAll(context, kCurrencyClass)) {
        // A currency without the "aktif" key counts as active, hence the default of true; only an
        // explicit false hides it.
        if (!currency.fields.value(QStringLiteral("aktif")).toBool(true))
            continue;
        QJsonObject json = currency.toJson();
        // "icon" and "birincil" stay in the object; these are second names for them. productDetail
        // adds "currencyIcon" in the same way.
        json.insert(QStringLiteral("currencyIcon"), json.value(QStringLiteral("icon")));
        json.insert(QStringLiteral("mainCurrency"),
                    json.value(QStringLiteral("birincil")).toBool(false));
        currencies.append(json);
    }
    QJsonArray depolar;
    for (const Record &depo : srLiveDepolar(context))
        depolar.append(srDepoJson(context, depo));
    return {{QStringLiteral("categories"), srJsonOf(skAll(context, kCategoryClass))},
            {QStringLiteral("brands"), srJsonOf(skAll(context, kBrandClass))},
            {QStringLiteral("currencyItems"), currencies},
            {QStringLiteral("units"), srJsonOf(skAll(context, kUnitClass))},
            {QStringLiteral("depolar"), depolar}};
}

Reply addPrepare(const RequestContext &context)
{
    return ok(srPrepare(context));
}

Reply editPrepare(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    QJsonObject result = srPrepare(context);
    result.insert(QStringLiteral("product"), skProductJson(product, skCounts(context)));
    return ok(result);
}

// What both forms send, checked and read into the product's own keys.
struct ProductForm
{
    // Ready to be stored: addProduct adds a few keys of its own, editProduct writes them as they
    // are.
    QJsonObject fields;
    // The two prices with VAT are also kept in kuruş, so that editProduct can hand them to the
    // price history without converting them back from the fields.
    qint64 saleKurus = 0;
    qint64 purchaseKurus = 0;
};

// An identifier of a record the form chose from a list: none for null or empty; refused when
// the record is not there.
QString srChoice(const RequestContext &context, const QString &key, const QString &className,
                 const QString &missing)
{
    const QString id = srText(context.body, key);
    // After this call an id is either empty or names a record that was found, so the caller can
    // store it without a further check.
    if (!id.isEmpty() && !skGet(context, className, id))
        throw Refusal(400, missing);
    return id;
}

// Writes nothing: it throws at the first field that fails and returns only a complete form.
// "productId" is empty for a new product.
ProductForm srProductForm(const RequestContext &context, const QString &productId)
{
    const QJsonObject &body = context.body;
    ProductForm form;
    const QString name = srText(body, QStringLiteral("urunAdi"));
    if (name.isEmpty())
        throw Refusal(400, QStringLiteral("Ürün adı boş olamaz."));
    const QJsonValue vatValue = body.value(QStringLiteral("vergiOran"));
    // The rate may come as a number or as text: 20 and " 20 " both become "20". 8.5 becomes "8.5",
    // which is not in the list and is refused. A value of another type, such as null, becomes
    // empty text and is reported as not chosen.
    const QString vat =
        vatValue.isDouble() ? QString::number(vatValue.toDouble()) : vatValue.toString().trimmed();
    if (vat.isEmpty())
        throw Refusal(400, QStringLiteral("KDV oranı seçilmelidir."));
    if (!kVatRates.contains(vat))
        throw Refusal(400, QStringLiteral("Geçersiz KDV oranı: %1").arg(vat));
    QString unit = srText(body, QStringLiteral("unitCode"));
    if (unit.isEmpty())
        unit = kDefaultUnit;
    // The default unit goes through the same lookup, so a form without a unit is accepted only if
    // the unit records hold the default one.
    if (!skGet(context, kUnitClass, unit))
        throw Refusal(400, QStringLiteral("Birim bulunamadı: %1").arg(unit));
    const QString type = srText(body, QStringLiteral("urunTipiId"));
    if (type.isEmpty())
        throw Refusal(400, QStringLiteral("Ürün tipi seçilmelidir."));
    const QString barcode = srText(body, QStringLiteral("barkod"));
    if (!barcode.isEmpty()) {
        for (const Record &other : skAll(context, kProductClass)) {
            const QString used =
                other.fields.value(QStringLiteral("productBarcode"))
                    .toString(other.fields.value(QStringLiteral("barcode")).toString());
            // On an edit the product's own record is passed over. On a new product "productId" is
            // empty and equals no stored id, so every product is compared.
            if (other.objectId != productId && used == barcode)
                throw Refusal(409, texts::barcodeTaken());
        }
    }
    // A price that is left out becomes 0. This holds for an edit as well, where the 0 replaces the
    // stored price, so the form has to send all four prices each time.
    const auto price = [&body](const char *key) {
        return optionalMoney(body, QLatin1String(key)).value_or(0);
    };
    form.saleKurus = price("vergiDahilSatisFiyat");
    form.purchaseKurus = price("vergiDahilAlisFiyat");
    const QString category =
        srChoice(context, QStringLiteral("kategoriId"), kCategoryClass, texts::categoryNotFound());
    const QString brand = srChoice(context, QStringLiteral("markaId"), kBrandClass,
                                   QStringLiteral("Marka bulunamadı."));
    const QString purchaseCurrency =
        srChoice(context, QStringLiteral("alisKurId"), kCurrencyClass, texts::currencyNotFound());
    const QString saleCurrency =
        srChoice(context, QStringLiteral("satisKurId"), kCurrencyClass, texts::currencyNotFound());
    // Without "stokTakip" the product is tracked; a service or another untracked item has to send
    // false.
    const bool tracked = optionalBool(body, QStringLiteral("stokTakip")).value_or(true);
    const QString stockCode = srText(body, QStringLiteral("stokKodu"));
    // A choice that was not made is stored as null and not as empty text. productDetail relies on
    // the difference: it looks a currency up only when the value is a string.
    const auto nullable = [](const QString &id) {
        return id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(id);
    };
    // Several values are stored under two keys: the name, the barcode, the sale price and the VAT
    // rate. Change both keys of a pair together, or readers of the other key see an old value.
    // "hizmet" is derived from the type and not read from the body.
    form.fields = {
        {QStringLiteral("productName"), name},
        {QStringLiteral("name"), name},
        {QStringLiteral("stockCode"), stockCode},
        {QStringLiteral("productBarcode"), barcode},
        {QStringLiteral("barcode"), barcode},
        {QStringLiteral("privateCode"), srText(body, QStringLiteral("ozelKod"))},
        {QStringLiteral("productPrice"), moneyToWire(form.saleKurus)},
        {QStringLiteral("price"), moneyToWire(form.saleKurus)},
        {QStringLiteral("productAlisFiyat"), moneyToWire(form.purchaseKurus)},
        {QStringLiteral("vergiHaricSatisFiyat"), moneyToWire(price("vergiHaricSatisFiyat"))},
        {QStringLiteral("vergiHaricAlisFiyat"), moneyToWire(price("vergiHaricAlisFiyat"))},
        {QStringLiteral("tax"), vat.toInt()},
        {QStringLiteral("kdvRate"), vat.toInt()},
        {QStringLiteral("unitCode"), unit},
        {QStringLiteral("productType"), type},
        {QStringLiteral("hizmet"), type == u"hizmet"},
        {QStringLiteral("productGroup"), nullable(category)},
        {QStringLiteral("marka"), nullable(brand)},
        {QStringLiteral("alimKuru"), nullable(purchaseCurrency)},
        {QStringLiteral("currency"), nullable(saleCurrency)},
        {QStringLiteral("stokKontrol"), tracked},
        {QStringLiteral("tahakkukTurId"), srText(body, QStringLiteral("tahakkukTurId"))},
    };
    return form;
}

// A list the create form sends as JSON text ("subeler", "depolar"); an absent one is empty.
QJsonArray srJsonList(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // Only a string is parsed here. A real JSON array and an absent key go on to optionalList, so
    // a list may be sent either way.
    if (!value.isString())
        return optionalList(body, key);
    if (value.toString().trimmed().isEmpty())
        return {};
    // Text that cannot be parsed gives a null document, which is not an array. Broken JSON and a
    // lone JSON object therefore end in the same refusal.
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (!document.isArray())
        throw Refusal(400, QStringLiteral("\"%1\" geçerli bir liste olmalıdır.").arg(key));
    return document.array();
}

Reply addProduct(const RequestContext &context)
{
    const ProductForm form = srProductForm(context, {});
    // A new product is sold in both modules unless the body names others, and null counts as not
    // naming them. listProducts compares its "saleSource" with these names.
    QJsonArray modules{QStringLiteral("market"), QStringLiteral("otomat")};
    const QJsonValue using_ = context.body.value(QStringLiteral("usingModules"));
    if (!using_.isUndefined() && !using_.isNull())
        modules = requireList(context.body, QStringLiteral("usingModules"));

    // Openings and own prices are collected and checked in full before the change begins, so a
    // refusal on the last entry leaves no half-made product behind. The quantity is in
    // thousandths.
    struct Opening
    {
        Record depo;
        qint64 quantity;
    };
    QList<Opening> openings;
    QSet<QString> seenDepots;
    for (const QJsonValue &entry : srJsonList(context.body, QStringLiteral("depolar"))) {
        const QJsonObject depoJson = entry.toObject();
        const QJsonValue typed = depoJson.value(QStringLiteral("baslangicStokAdeti"));
        if (typed.isUndefined() || typed.isNull() || typed.toString().trimmed().isEmpty())
            continue;
        const Record depo =
            srLiveDepo(context, depoJson.value(QStringLiteral("objectId")).toString());
        const auto quantity = skParseQuantity(typed);
        const QString depoName = depo.fields.value(QStringLiteral("depoAdi")).toString();
        if (!quantity || *quantity < 0)
            throw Refusal(400, QStringLiteral("Başlangıç stok adedi geçersiz: %1").arg(depoName));
        if (seenDepots.contains(depo.objectId))
            throw Refusal(400, QStringLiteral("Depo iki kez gönderildi: %1").arg(depoName));
        // Marked even when the quantity is 0, so a warehouse sent once with "0" and once with "5"
        // is refused as sent twice.
        seenDepots.insert(depo.objectId);
        // An opening count of 0 is valid but gets no movement, so the history does not start with
        // an empty line.
        if (*quantity > 0)
            openings.append({depo, *quantity});
    }

    struct OwnPrice
    {
        QString branchId;
        qint64 kurus;
    };
    QList<OwnPrice> ownPrices;
    QSet<QString> seenBranches;
    for (const QJsonValue &entry : srJsonList(context.body, QStringLiteral("subeler"))) {
        const QJsonObject branch = entry.toObject();
        // The flag decides and not the price: a price typed for a branch whose flag is off or
        // absent is ignored.
        if (!branch.value(QStringLiteral("subeOzelFiyat")).toBool(false))
            continue;
        const QString branchId = branch.value(QStringLiteral("objectId")).toString();
        const QJsonObject stored = skBranchJson(context, branchId);
        if (stored.isEmpty())
            throw Refusal(400, texts::branchNotFound());
        const QString branchName = stored.value(QStringLiteral("branchName")).toString();
        // optionalMoney reads a key of an object, so the branch's value is wrapped in a small one.
        // The refusal text is passed along to name the branch, as a form with several branches
        // would otherwise not show which price is wrong.
        const auto kurus = optionalMoney(
            QJsonObject{
                {QStringLiteral("fiyat"), branch.value(QStringLiteral("subeOzelFiyatDeger"))}},
            QStringLiteral("fiyat"),
            {.refusal = QStringLiteral("Şube özel fiyatı geçersiz: %1").arg(branchName)});
        if (!kurus)
            throw Refusal(400, QStringLiteral("Şube özel fiyatı girilmelidir: %1").arg(branchName));
        // The same rule as in addBranchPrice, but checked within the request, because a product
        // that does not exist yet has no stored prices to compare with.
        if (seenBranches.contains(branchId))
            throw Refusal(409, texts::branchPriceExists());
        seenBranches.insert(branchId);
        ownPrices.append({branchId, *kurus});
    }

    return skChange(context, QStringLiteral("POST add"), [&] {
        QJsonObject fields = form.fields;
        fields.insert(QStringLiteral("usingModules"), modules);
        fields.insert(QStringLiteral("enable"), true);
        // The product code starts out as the stock code. It is set here and not in srProductForm,
        // so an edit does not write it.
        fields.insert(QStringLiteral("productCode"), fields.value(QStringLiteral("stockCode")));
        qint64 opening = 0;
        // Adds up whole thousandths and converts once at the end: 2.5 in one warehouse and 1.5 in
        // another are 2500 + 1500 = 4000, written as 4.
        for (const Opening &entry : openings)
            opening += entry.quantity;
        fields.insert(QStringLiteral("baslangicStokAdet"), skQuantityWire(opening));
        // Must come first, since the movements and own prices below refer to the product by the id
        // it gets here.
        const Record product = context.store->create(context.accountNo, kProductClass, fields);
        for (const Opening &entry : openings) {
            skWriteMovement(context, product, entry.depo, QStringLiteral("in"), entry.quantity,
                            QStringLiteral("start"), QStringLiteral("product"),
                            QStringLiteral("Açılış stoku"));
        }
        for (const OwnPrice &own : ownPrices) {
            context.store->create(context.accountNo, kBranchPriceClass,
                                  {{QStringLiteral("productId"), product.objectId},
                                   {QStringLiteral("branchId"), own.branchId},
                                   {QStringLiteral("branchPrice"), moneyToWire(own.kurus)}});
        }
        return ok({{QStringLiteral("objectId"), product.objectId}});
    });
}

Reply editProduct(const RequestContext &context)
{
    const Record product = skProduct(context, context.param(QStringLiteral("id")));
    const ProductForm form = srProductForm(context, product.objectId);
    // The prices as they were when the request came in. They must come from the record read before
    // the update, or the history would show the new price as the old one too.
    const QJsonObject before = skProductJson(product, {});
    return skChange(context, QStringLiteral("PATCH edit"), [&] {
        // The presence of the key decides, whatever its value, so even a null "gymPacket" labels
        // the change as one of a packet.
        const QString source = product.fields.contains(QStringLiteral("gymPacket"))
                                   ? QStringLiteral("packet")
                                   : QStringLiteral("product");
        skWritePriceChange(context, product.objectId,
                           skKurus(before.value(QStringLiteral("productPrice"))), form.saleKurus,
                           QStringLiteral("satis"), QStringLiteral("update"), source);
        // Sale and purchase price have separate history lines, told apart by "satis" and "alis".
        skWritePriceChange(
            context, product.objectId, skKurus(before.value(QStringLiteral("productAlisFiyat"))),
            form.purchaseKurus, QStringLiteral("alis"), QStringLiteral("update"), source);
        // Only the keys of the form are written, so "usingModules" and "enable", which addProduct
        // set, keep their values.
        const auto stored =
            context.store->update(context.accountNo, kProductClass, product.objectId, form.fields);
        return ok(skProductJson(*stored, skCounts(context)));
    });
}

// ---- warehouses -------------------------------------------------------------------------------

// The name and branch of the warehouse forms; a second live warehouse of that name in the
// branch is refused.
std::pair<QString, QString> srDepoForm(const RequestContext &context, const QString &selfId)
{
    const QString name = srText(context.body, QStringLiteral("name"));
    if (name.isEmpty())
        throw Refusal(400, QStringLiteral("Depo adı boş olamaz."));
    const QString branch = srText(context.body, QStringLiteral("branch"));
    if (branch.isEmpty())
        throw Refusal(400, texts::branchMissing());
    if (!skGet(context, kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    for (const Record &other : srLiveDepolar(context)) {
        // On an update the warehouse itself is passed over; without that, saving it with its name
        // unchanged would be refused. For a new one the id is empty and every live warehouse
        // counts. The same name in another branch is allowed.
        if (other.objectId != selfId &&
            other.fields.value(QStringLiteral("branchId")).toString() == branch &&
            users::fold(other.fields.value(QStringLiteral("depoAdi")).toString()) ==
                users::fold(name))
            throw Refusal(409, QStringLiteral("Bu şubede aynı adlı bir depo var."));
    }
    // The order is name, then branch. Both are strings, so swapping them would compile and store
    // each under the other's key.
    return {name, branch};
}

// A warehouse that holds stock stays in its branch and is not deleted.
void srRefuseWithStock(const RequestContext &context, const Record &depo, const QString &refusal)
{
    const QHash<CountKey, qint64> counts = skCounts(context);
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // The second half of the key is the warehouse. Each product is tested by itself and not
        // their sum, as +5 of one and -5 of another would add up to 0; a negative count blocks the
        // change too.
        if (it.key().second == depo.objectId && it.value() != 0)
            throw Refusal(409, refusal);
    }
}

void registerStockRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stock/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    // Read by other modules' pages as well (product binding, document editors).
    routes.add("GET", base + QStringLiteral("urun-ara"), searchProducts, Guard::staff());
    routes.add("GET", base + QStringLiteral("urunler"), listProducts, Guard::staff());

    routes.add("GET", base + QStringLiteral("detay/:id"), productDetail, allowed("stokDetay"));
    routes.add("PATCH", base + QStringLiteral("stok-barkod-guncelle/:id"), updateBarcode,
               allowed("stokDuzenle"));
    routes.add("PATCH", base + QStringLiteral("stok-resim-guncelle/:id"), updateImage,
               allowed("stokDuzenle"));
    routes.add("GET", base + QStringLiteral("depodaki-urunler"), productsInDepo,
               allowed("urunler"));
    // Setting, adding, removing and transferring have a permission each, so a role that may add
    // stock cannot take any out. The codes must match those the roles are given.
    routes.add("POST", base + QStringLiteral("stok-adet-duzenle/:id"), setCount,
               allowed("stokDepoAdetDuzenleme"));
    routes.add("POST", base + QStringLiteral("stok-adet-ekle/:id"), addCount,
               allowed("stokDepoAdetEkleme"));
    routes.add("POST", base + QStringLiteral("stok-adet-cikar/:id"), removeCount,
               allowed("stokDepoAdetCikartma"));
    routes.add("POST", base + QStringLiteral("depolar-arasi-transfer/:id"), transfer,
               allowed("depolarArasiTransfer"));
    // Seeing the own prices and changing them are separate permissions; adding and deleting share
    // the second one.
    routes.add("GET", base + QStringLiteral("stok-sube-fiyatlari/:id"), branchPrices,
               allowed("stokSubeOzelFiyatlar"));
    routes.add("POST", base + QStringLiteral("sube-ozel-fiyat-ekle/:id"), addBranchPrice,
               allowed("stokSubeOzelFiyatDuzenle"));
    routes.add("DELETE", base + QStringLiteral("sube-ozel-fiyat-sil/:id"), deleteBranchPrice,
               allowed("stokSubeOzelFiyatDuzenle"));

    routes.add("GET", base + QStringLiteral("add-prepare"), addPrepare, allowed("stokEkle"));
    routes.add("GET", base + QStringLiteral("edit-prepare/:id"), editPrepare,
               allowed("stokDuzenle"));
    routes.add("POST", base + QStringLiteral("add"), addProduct, allowed("stokEkle"));
    routes.add("PATCH", base + QStringLiteral("edit/:id"), editProduct, allowed("stokDuzenle"));

    // The warehouse list feeds the warehouse page and the products-in-a-warehouse filter.
    registerCrud(
        routes,
        {.className = kDepoClass,
         .guards = {.list = Guard::anyPermission(
                        kModule, {QStringLiteral("depolar"), QStringLiteral("depoDurumlari")}),
                    .create = allowed("depoDuzenleme"),
                    .update = allowed("depoDuzenleme"),
                    .remove = allowed("depoDuzenleme")},
         .paths = CrudPaths::settingsList(base + QStringLiteral("depo/"), QStringLiteral("list")),
         .hooks = {.read =
                       [](const RequestContext &context, const Record *stored) {
                           // Runs for a new warehouse and for an update. "stored" is null for a
                           // new one, so the pointer has to be tested before its id is taken.
                           const auto [name, branch] =
                               srDepoForm(context, stored ? stored->objectId : QString());
                           return QJsonObject{{QStringLiteral("depoAdi"), name},
                                              {QStringLiteral("branchId"), branch}};
                       },
                   .check =
                       [](const RequestContext &context, const QJsonObject &values,
                          const Record *stored) {
                           // Stock matters only when the branch changes, so a warehouse that holds
                           // stock can still be renamed. A new warehouse has no stored record and
                           // passes.
                           if (stored && values.value(QStringLiteral("branchId")) !=
                                             stored->fields.value(QStringLiteral("branchId")))
                               srRefuseWithStock(
                                   context, *stored,
                                   QStringLiteral("Stok bulunan depo başka bir şubeye taşınamaz."));
                       },
                   // An empty warehouse leaves the lists but keeps its name for the movement
                   // history.
                   .beforeRemove =
                       [](const RequestContext &context, const Record &depo) {
                           // depoStates leaves removed warehouses out, so stock left in one would
                           // no longer be seen there although it still counts. It has to be moved
                           // or taken out first.
                           srRefuseWithStock(context, depo,
                                             QStringLiteral("Stok bulunan depo silinemez."));
                       },
                   .find = srLiveDepo,
                   .visible = crud::notRemoved,
                   .listAll = crud::kEveryRecord,
                   .answer = srDepoJson,
                   .remove =
                       [](const RequestContext &context, const Record &depo) {
                           // Sets a flag and keeps the record. From then on srLiveDepo refuses the
                           // warehouse for counts and transfers, while srpDepoNames still finds
                           // its name for old movements.
                           context.store->update(context.accountNo, kDepoClass, depo.objectId,
                                                 {{QStringLiteral("remove"), true}});
                       },
                   .removed = crud::answerObjectId,
                   .idempotent = true}});
}

const RouteFile registered{"stock", &registerStockRoutes};

} // namespace
} // namespace stock
} // namespace standin
