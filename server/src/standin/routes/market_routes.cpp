// Module path "market": the shop back office. Its product groups are the stock's product
// categories ("UrunGrubu", shared with the product form and the till's category tiles); a
// product belongs to the group its "productGroup" names (one group at a time, as the till shows
// it), so adding a product to a group moves it there and removing it leaves it in none. The
// product search and lists read the live products ("Urun") sold at the till.
//
// Every route has its own shop permission (the client's rule: administrators and managers, the
// code or "market-full"); refusals are checked before any write.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <optional>

namespace standin {
namespace {

namespace sk = stock;

// Ends with a slash, so a route adds its bare name: kMrPath + "satislar" gives "market/satislar".
const QString kMrPath = QStringLiteral("market/");
const QString kMrModule = QStringLiteral("market");

// mrSearch compares the count after each append, so the reply stops at exactly this many rows and
// the remaining products are not looked at.
constexpr int kMrMaxHits = 50;
constexpr int kMrMaxGroupName = 100;

// The code arrives as a plain literal and is read as Latin-1, so a permission code has to stay
// within that character set to match.
Guard mrGuard(const char *code)
{
    return Guard::permission(kMrModule, QLatin1String(code));
}

// A record without "remove" is live. The flag counts only as a JSON boolean: toBool(false) gives
// false for a text or a number, so such a value leaves the record live.
bool mrLive(const Record &record)
{
    return !record.fields.value(QStringLiteral("remove")).toBool(false);
}

// The rows of `dated` in time order, the oldest first when `ascending`, else the newest first;
// rows of one moment keep their order.
QList<QJsonObject> mrRowsInTime(QList<std::pair<QDateTime, QJsonObject>> dated, bool ascending)
{
    // The comparison is strict in both directions, so rows of one moment count as equal and the
    // stable sort leaves them as they came. With A at 10:00, B at 10:00 and C at 11:00, ascending
    // gives A, B, C and descending gives C, A, B, not C, B, A.
    std::stable_sort(dated.begin(), dated.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? a.first < b.first : a.first > b.first;
    });
    QList<QJsonObject> rows;
    rows.reserve(dated.size());
    for (const auto &[at, row] : dated)
        rows.append(row);
    return rows;
}

// A missing key gives an empty text, and so does a value that is not a string: a field stored as
// the number 5 reads as "". Callers therefore test isEmpty() and need no separate check for
// absence.
QString mrField(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

// The group a product is in ("productGroupId" of an older product first, as the till reads it).
QString mrGroupOf(const Record &product)
{
    // A product with "productGroupId" A and "productGroup" B is in A. Whoever moves a product must
    // keep both keys in step, as mrAddToGroup and mrRemoveFromGroup do, or this order of reading
    // would still report the old group.
    const QString group = mrField(product, QStringLiteral("productGroupId"));
    return group.isEmpty() ? mrField(product, QStringLiteral("productGroup")) : group;
}

QString mrProductName(const Record &product)
{
    // The till's own name field wins; "name" is used when "productName" is absent or empty. Lists,
    // search and the summary all go through here, so a product shows under one name everywhere in
    // the shop pages.
    const QString name = mrField(product, QStringLiteral("productName"));
    return name.isEmpty() ? mrField(product, QStringLiteral("name")) : name;
}

QString mrBarcode(const Record &product)
{
    // Trimming comes before the test, so a barcode of blanks alone counts as empty and the older
    // "barcode" field is used instead.
    const QString barcode = mrField(product, QStringLiteral("productBarcode")).trimmed();
    return barcode.isEmpty() ? mrField(product, QStringLiteral("barcode")).trimmed() : barcode;
}

QList<Record> mrLiveProducts(const RequestContext &context)
{
    // Reads the whole product class on each call and keeps the order skAll gives. Handlers call it
    // once per request and filter the result themselves.
    QList<Record> products;
    for (const Record &product : sk::skAll(context, sk::kProductClass)) {
        if (mrLive(product))
            products.append(product);
    }
    return products;
}

Record mrRequireGroup(const RequestContext &context, const QString &id)
{
    // A removed group is refused exactly like an unknown one. The record is returned by value, so
    // the caller can go on using its objectId without holding on to the optional.
    const std::optional<Record> group = sk::skGet(context, sk::kCategoryClass, id);
    if (!group || !mrLive(*group))
        throw Refusal(404, texts::productGroupNotFound());
    return *group;
}

Record mrRequireProduct(const RequestContext &context, const QString &id)
{
    // Same rule as mrRequireGroup. The two changing routes call it inside their transaction, so
    // the product they judge is the one they then update.
    const std::optional<Record> product = sk::skGet(context, sk::kProductClass, id);
    if (!product || !mrLive(*product))
        throw Refusal(404, texts::productNotFound());
    return *product;
}

QJsonObject mrGroupJson(const RequestContext &context, const Record &group)
{
    QJsonObject json = group.toJson();
    const QString branchId = mrField(group, QStringLiteral("branchId"));
    if (!branchId.isEmpty()) {
        // "branch" is added only when the lookup gives something. A group whose branch cannot be
        // found is still answered, with its "branchId" but without the "branch" object.
        const QJsonObject branch = sk::skBranchJson(context, branchId);
        if (!branch.isEmpty())
            json.insert(QStringLiteral("branch"), branch);
    }
    return json;
}

// The group's fields of a body: the trimmed name (required) and the branch (null or a branch).
QJsonObject mrGroupFields(const RequestContext &context)
{
    // The name is read first, so a body with both a missing name and an unknown branch is refused
    // for the name.
    const QString name =
        requireText(context.body, QStringLiteral("grupAdi"),
                    {.maxLength = kMrMaxGroupName, .refusal = texts::groupNameMissing()});
    QJsonObject fields{{QStringLiteral("groupName"), name}};
    const QJsonValue branch = context.body.value(QStringLiteral("branch"));
    if (branch.isNull() || branch.isUndefined() || branch.toString().isEmpty()) {
        // No branch is stored as an empty text, not left out, so the result carries "groupName"
        // and "branchId" in every case. An update that sends no branch thereby clears the one
        // stored before.
        fields.insert(QStringLiteral("branchId"), QString());
    } else {
        const QString branchId = requireId(context.body, QStringLiteral("branch"));
        // The branch has to exist before its id goes into the fields. The refusal leaves the
        // function without a result, so nothing of the body reaches the store.
        if (!sk::skGet(context, sk::kBranchClass, branchId))
            throw Refusal(404, texts::branchNotFound());
        fields.insert(QStringLiteral("branchId"), branchId);
    }
    return fields;
}

// ---- product groups ---------------------------------------------------------------------------

// GET market/kategori-urunleri/:id: the group's products as plain rows.
Reply mrGroupProducts(const RequestContext &context)
{
    // Looking the group up first makes an unknown id a 404; without it the loop would match no
    // product and answer with an empty list.
    const Record group = mrRequireGroup(context, context.param(QStringLiteral("id")));
    QJsonArray rows;
    for (const Record &product : mrLiveProducts(context)) {
        // Membership is decided by mrGroupOf, not by reading "productGroup" directly, so older
        // products with "productGroupId" are found too.
        if (mrGroupOf(product) != group.objectId)
            continue;
        QJsonObject row{{QStringLiteral("objectId"), product.objectId},
                        {QStringLiteral("productName"), mrProductName(product)},
                        {QStringLiteral("barcode"), mrBarcode(product)}};
        // "productPrice" is taken only when it is a number, zero included. Otherwise "price" is
        // passed on as stored, and when that is absent as well, inserting the undefined value
        // leaves the row without a "price" key.
        const QJsonValue price = product.fields.value(QStringLiteral("productPrice"));
        row.insert(QStringLiteral("price"),
                   price.isDouble() ? price : product.fields.value(QStringLiteral("price")));
        rows.append(row);
    }
    return okList(rows);
}

// POST market/kategori-urun-ekle/:id {"productId"}
Reply mrAddToGroup(const RequestContext &context)
{
    const QString productId =
        requireId(context.body, QStringLiteral("productId"), QStringLiteral("Ürün seçilmelidir."));
    // The lookups, the membership test and the update share one transaction, so the group and
    // product cannot change between test and write. Each refusal is thrown before the update, and
    // commit comes last.
    WriteTransaction transaction(*context.store);
    const Record group = mrRequireGroup(context, context.param(QStringLiteral("id")));
    const Record product = mrRequireProduct(context, productId);
    // Adding a product to the group it is already in is a conflict, not a silent success. A
    // product of another group passes and is moved.
    if (mrGroupOf(product) == group.objectId)
        throw Refusal(409, QStringLiteral("Bu ürün zaten bu grupta."));
    // "productGroup" is written every time, "productGroupId" only when the product already has
    // that key. Take a product with "productGroupId" A moving to B: with "productGroup" alone
    // changed, mrGroupOf would still answer A.
    QJsonObject fields{{QStringLiteral("productGroup"), group.objectId}};
    if (product.fields.contains(QStringLiteral("productGroupId")))
        fields.insert(QStringLiteral("productGroupId"), group.objectId);
    context.store->update(context.accountNo, sk::kProductClass, product.objectId, fields);
    transaction.commit();
    return ok();
}

// DELETE market/kategori-urun-cikart/:id/:entryId: the entry is the product's id.
Reply mrRemoveFromGroup(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const Record group = mrRequireGroup(context, context.param(QStringLiteral("id")));
    const Record product = mrRequireProduct(context, context.param(QStringLiteral("entryId")));
    // The group in the path must be the product's present one. If the product has meanwhile moved
    // from A to B, a late request to take it out of A is refused and leaves it in B.
    if (mrGroupOf(product) != group.objectId)
        throw Refusal(404, QStringLiteral("Ürün bu grupta değil."));
    // Both keys have to be emptied where both exist. Clearing "productGroupId" alone would make
    // mrGroupOf fall back to "productGroup" and find the product in a group again; with both empty
    // it matches none.
    QJsonObject fields{{QStringLiteral("productGroup"), QString()}};
    if (product.fields.contains(QStringLiteral("productGroupId")))
        fields.insert(QStringLiteral("productGroupId"), QString());
    context.store->update(context.accountNo, sk::kProductClass, product.objectId, fields);
    transaction.commit();
    return ok();
}

// GET market/urun-ara?str=: live products whose name or barcode holds the text (folded), at
// most 50; an empty text lists the first ones.
Reply mrSearch(const RequestContext &context)
{
    // The wanted text is folded once, before the loop, and each name is folded as it is compared,
    // so both sides have the same form.
    const QString wanted = users::fold(sk::skQuery(context, QStringLiteral("str")));
    QJsonArray hits;
    for (const Record &product : mrLiveProducts(context)) {
        const QString name = mrProductName(product);
        const QString barcode = mrBarcode(product);
        // A product is skipped only when neither its name nor its barcode holds the text. An empty
        // text switches the test off, which is how the first products come to be listed.
        if (!wanted.isEmpty() && !users::fold(name).contains(wanted) && !barcode.contains(wanted))
            continue;
        hits.append(QJsonObject{{QStringLiteral("objectId"), product.objectId},
                                {QStringLiteral("productName"), name},
                                {QStringLiteral("barcode"), barcode}});
        if (hits.size() >= kMrMaxHits)
            break;
    }
    return okList(hits);
}

// GET market/urun-listesi: the products of the reports' filter, as records.
Reply mrProducts(const RequestContext &context)
{
    // No limit and no text filter here: the report pages choose from the full list, and the ids
    // they pick come back as "urunIdList", read by mrProductFilter.
    QJsonArray products;
    for (const Record &product : mrLiveProducts(context)) {
        products.append(QJsonObject{{QStringLiteral("__className"), sk::kProductClass},
                                    {QStringLiteral("objectId"), product.objectId},
                                    {QStringLiteral("productName"), mrProductName(product)}});
    }
    return okList(products);
}

// ---- a member's shop movements ------------------------------------------------------------

// A day of the query ("yyyy-MM-dd"); invalid when absent, 400 when unreadable.
QDate mrQueryDay(const RequestContext &context, const QString &key)
{
    const QString text = sk::skQuery(context, key);
    // The invalid day is the sign for "no bound": callers test isValid() before comparing.
    if (text.isEmpty())
        return {};
    // Only the first ten characters are read, so a full moment like "yyyy-MM-ddTHH:mm" is accepted
    // and cut down to its day.
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid())
        throw Refusal(400, texts::queryMomentInvalid(key));
    return day;
}

QString mrMemberName(const RequestContext &context, const QString &memberId)
{
    const std::optional<Record> member =
        context.store->get(context.accountNo, users::kClassName, memberId);
    // An unknown id gives an empty name and no refusal, since reports must still list lines whose
    // user record is gone. Staff names are resolved here too, through mrUserName.
    if (!member)
        return {};
    const QString name = mrField(*member, QStringLiteral("nameSurname"));
    return name.isEmpty() ? mrField(*member, QStringLiteral("uname")) : name;
}

// GET market/profil-market-hareketleri/:memberId?limit&skip&startDate&expiryDate: the member's
// sold lines, newest first; "price" is the line as stored for the member's account (a sale is
// negative), "sum" what the member bought in the range.
Reply mrMemberMovements(const RequestContext &context)
{
    const QString memberId = context.param(QStringLiteral("memberId"));
    // An unknown member is a 404, which sets it apart from a member who has bought nothing and
    // gets an empty page.
    if (!context.store->get(context.accountNo, users::kClassName, memberId))
        throw Refusal(404, texts::memberNotFound());
    const QDate from = mrQueryDay(context, QStringLiteral("startDate"));
    const QDate to = mrQueryDay(context, QStringLiteral("expiryDate"));
    const QString name = mrMemberName(context, memberId);
    QList<std::pair<QDateTime, QJsonObject>> dated;
    qint64 sumKurus = 0;
    for (const Record &line :
         sk::skAll(context, sk::kSaleClass, {{QStringLiteral("userId"), memberId}})) {
        if (!mrLive(line))
            continue;
        // The moment is turned to the server's local time before its day is taken. At three hours
        // ahead of UTC, a line of 22:30 UTC belongs to the next day. Both bounds are whole days
        // and inclusive, so a sale late on the last day still counts.
        const QDateTime at = sk::skTime(line);
        const QDate day = at.toLocalTime().date();
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        const qint64 total = sk::skKurus(line.fields.value(QStringLiteral("total")));
        // Summed in whole kuruş and before paging, so "sum" covers the full range whichever page
        // is asked for.
        sumKurus += total;
        // "objectId" is the member's id, the same in each row, not the line's. The sign differs
        // between row and sum: a line of 1250 kuruş has a "price" of minus 1250 kuruş and adds
        // plus 1250 to the sum.
        dated.append(
            {at,
             QJsonObject{
                 {QStringLiteral("objectId"), memberId},
                 {QStringLiteral("nameSurname"), name},
                 {QStringLiteral("itemName"), mrField(line, QStringLiteral("itemName"))},
                 {QStringLiteral("amount"), line.fields.value(QStringLiteral("adet"))},
                 {QStringLiteral("productFixedPrice"), line.fields.value(QStringLiteral("price"))},
                 {QStringLiteral("price"), moneyToWire(-total)},
                 {QStringLiteral("createdAt"), at.toUTC().toString(Qt::ISODateWithMs)}}});
    }
    return sk::skReportPage(mrRowsInTime(std::move(dated), false), sk::skPage(context),
                            {{QStringLiteral("sum"), moneyToWire(sumKurus)}});
}

// ---- sales, purchases and the stock summary ---------------------------------------------

// "urunIdList": the JSON array text of the chosen products; empty or "[]" for every product.
QSet<QString> mrProductFilter(const RequestContext &context)
{
    const QString text = sk::skQuery(context, QStringLiteral("urunIdList"));
    // An empty set means no filter, so callers must test isEmpty() before contains(); asking
    // contains() alone would drop every product.
    QSet<QString> ids;
    if (text.isEmpty())
        return ids;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not JSON parses to a null document, which is no array either, so one test
    // refuses both malformed text and a JSON object.
    if (!document.isArray())
        throw Refusal(400, QStringLiteral("urunIdList bir JSON dizisi olmalıdır."));
    // One entry that is not a text refuses the whole request; the filter is not applied in part.
    // Repeated ids collapse in the set.
    for (const QJsonValue &id : document.array()) {
        if (!id.isString())
            throw Refusal(400, QStringLiteral("urunIdList yalnızca ürün numaraları içermelidir."));
        ids.insert(id.toString());
    }
    return ids;
}

// The range of a report query: [startDate, expiryDate], either end open when absent.
struct MrRange
{
    // These are moments, unlike the whole days of mrQueryDay. An invalid value leaves that end
    // open.
    QDateTime from;
    QDateTime to;
    bool holds(const QDateTime &at) const
    {
        // Both ends are inclusive. With only "from" set, everything from that moment on is held;
        // with "from" later than "to", no moment fits both tests and the result is false
        // throughout.
        return (!from.isValid() || at >= from) && (!to.isValid() || at <= to);
    }
};

MrRange mrRange(const RequestContext &context)
{
    return {sk::skQueryDate(context, QStringLiteral("startDate")),
            sk::skQueryDate(context, QStringLiteral("expiryDate"))};
}

QString mrUserName(const RequestContext &context, const QString &userId)
{
    // Lines without a user are common enough in the reports, so an empty id is answered here
    // without asking the store.
    return userId.isEmpty() ? QString() : mrMemberName(context, userId);
}

// The line's staff user: the till's sale's cashier, else the line's own.
QString mrStaffOf(const RequestContext &context, const Record &line,
                  QHash<QString, QString> &saleStaff)
{
    // saleStaff belongs to the caller and lives for one report: a sale with three lines is read
    // once, not three times. A sale that is not found is remembered with an empty id, so it is not
    // looked up again.
    const QString saleId = mrField(line, QStringLiteral("saleId"));
    if (!saleId.isEmpty()) {
        if (!saleStaff.contains(saleId)) {
            const std::optional<Record> sale =
                sk::skGet(context, QStringLiteral("MarketSatis"), saleId);
            saleStaff.insert(saleId, sale ? mrField(*sale, QStringLiteral("staffId")) : QString());
        }
        // An empty entry, from a missing sale or one without "staffId", does not end the search;
        // the line's own fields decide next.
        if (!saleStaff.value(saleId).isEmpty())
            return saleStaff.value(saleId);
    }
    const QString own = mrField(line, QStringLiteral("createdUserId"));
    return own.isEmpty() ? mrField(line, QStringLiteral("staffId")) : own;
}

// GET market/satislar and market/alimlar: the lines of the range, filtered by staff, products
// and branch, ordered by time ("orderBy" ASC or DESC) and paged; "sum" the lines' total.
Reply mrLines(const RequestContext &context, const QString &className)
{
    const MrRange range = mrRange(context);
    const QSet<QString> products = mrProductFilter(context);
    // Without a value there is no limit by branch. With a set, the line's branch id must be in it.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString staff = sk::skQuery(context, QStringLiteral("staffId"));
    // Only the exact text "DESC" turns the order round; an absent key or any other value sorts the
    // oldest first.
    const bool ascending = sk::skQuery(context, QStringLiteral("orderBy")) != QLatin1String("DESC");
    QHash<QString, QString> saleStaff;
    QHash<QString, QString> names;
    // Staff and customers share one cache, as both are user records. Ids that resolve to no name
    // are kept as well, so each id costs at most one lookup per report.
    const auto nameOf = [&](const QString &id) {
        if (!names.contains(id))
            names.insert(id, mrUserName(context, id));
        return names.value(id);
    };
    QList<std::pair<QDateTime, QJsonObject>> dated;
    qint64 sumKurus = 0;
    for (const Record &line : sk::skAll(context, className)) {
        if (!mrLive(line))
            continue;
        const QDateTime at = sk::skTime(line);
        const QString branchId = mrField(line, QStringLiteral("branchId"));
        // These tests need nothing but the line itself, so they run before mrStaffOf, which may
        // have to read the sale from the store.
        if (!range.holds(at) || (branches && !branches->contains(branchId)) ||
            (!products.isEmpty() && !products.contains(mrField(line, QStringLiteral("productId")))))
            continue;
        // The filter compares the resolved staff user, the same id whose name the row shows. A
        // line entered under one user but belonging to another cashier's sale is thus found under
        // the cashier.
        const QString staffId = mrStaffOf(context, line, saleStaff);
        if (!staff.isEmpty() && staffId != staff)
            continue;
        const qint64 total = sk::skKurus(line.fields.value(QStringLiteral("total")));
        // Reached only by lines that passed every filter, and ahead of paging: "sum" is the total
        // of the whole report, not of the page.
        sumKurus += total;
        const QString userId = mrField(line, QStringLiteral("userId"));
        QJsonObject row{{QStringLiteral("objectId"), line.objectId},
                        {QStringLiteral("base_date"), at.toUTC().toString(Qt::ISODateWithMs)},
                        {QStringLiteral("branchname"),
                         sk::skBranchJson(context, branchId).value(QStringLiteral("branchName"))},
                        {QStringLiteral("itemName"), mrField(line, QStringLiteral("itemName"))},
                        {QStringLiteral("createdusername"), nameOf(staffId)},
                        {QStringLiteral("birimTutar"), line.fields.value(QStringLiteral("price"))},
                        {QStringLiteral("amount"), line.fields.value(QStringLiteral("adet"))},
                        {QStringLiteral("total"), moneyToWire(total)},
                        {QStringLiteral("currencyName"), QStringLiteral("TL")}};
        // The customer's keys appear only when the line names one; an anonymous sale has neither
        // "userId" nor "nameSurname".
        if (!userId.isEmpty()) {
            row.insert(QStringLiteral("userId"), userId);
            row.insert(QStringLiteral("nameSurname"), nameOf(userId));
        }
        const QString saleId = mrField(line, QStringLiteral("saleId"));
        if (!saleId.isEmpty())
            row.insert(QStringLiteral("orderId"), saleId);
        // The moment travels beside the row so that sorting compares times, not the formatted
        // "base_date" text.
        dated.append({at, row});
    }
    return sk::skReportPage(mrRowsInTime(std::move(dated), ascending), sk::skPage(context),
                            {{QStringLiteral("sum"), moneyToWire(sumKurus)}});
}

Reply mrSales(const RequestContext &context)
{
    return mrLines(context, sk::kSaleClass);
}

Reply mrPurchases(const RequestContext &context)
{
    return mrLines(context, sk::kPurchaseClass);
}

// GET market/stok-ozet: per product, what was bought and sold in the range (quantities in
// thousandths summed exactly, values in kuruş).
Reply mrStockSummary(const RequestContext &context)
{
    const MrRange range = mrRange(context);
    const QSet<QString> products = mrProductFilter(context);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    struct Figures
    {
        // Integer units keep long sums exact: quantities of 0.1 and 0.2 add up as 100 + 200 = 300
        // thousandths. The zero defaults matter because an entry is created by the first line of
        // either kind, so a product only bought reports zero sales.
        qint64 boughtThousandths = 0;
        qint64 boughtKurus = 0;
        qint64 soldThousandths = 0;
        qint64 soldKurus = 0;
    };
    QHash<QString, Figures> figures;
    // Purchases are read in the first pass and sales in the second, through the same filters and
    // into the same entry per product.
    for (const bool sales : {false, true}) {
        for (const Record &line : sk::skAll(context, sales ? sk::kSaleClass : sk::kPurchaseClass)) {
            const QString productId = mrField(line, QStringLiteral("productId"));
            if (!mrLive(line) || !range.holds(sk::skTime(line)) ||
                (branches && !branches->contains(mrField(line, QStringLiteral("branchId")))) ||
                (!products.isEmpty() && !products.contains(productId)))
                continue;
            // Creates the entry on the product's first line. A later insertion may move the hash's
            // contents, so the reference is taken anew for each line and not kept.
            Figures &product = figures[productId];
            const qint64 quantity = sk::skQuantity(line.fields.value(QStringLiteral("adet")));
            const qint64 value = sk::skKurus(line.fields.value(QStringLiteral("total")));
            (sales ? product.soldThousandths : product.boughtThousandths) += quantity;
            (sales ? product.soldKurus : product.boughtKurus) += value;
        }
    }
    QList<QJsonObject> rows;
    // The live products set the order of the rows, since the hash has none. A product without a
    // line in the range gets no row, and figures gathered for a removed product are left out.
    for (const Record &product : mrLiveProducts(context)) {
        if (!figures.contains(product.objectId))
            continue;
        const Figures &f = figures.value(product.objectId);
        rows.append(
            {{QStringLiteral("productName"), mrProductName(product)},
             {QStringLiteral("total_purchase_amount"), sk::skQuantityWire(f.boughtThousandths)},
             {QStringLiteral("total_purchase_value"), moneyToWire(f.boughtKurus)},
             {QStringLiteral("total_sales_amount"), sk::skQuantityWire(f.soldThousandths)},
             {QStringLiteral("total_sales_value"), moneyToWire(f.soldKurus)}});
    }
    return sk::skReportPage(rows, {});
}

// ---- the home dashboard -------------------------------------------------------------------

// The products of some of the till's sales: amount and quantity per product, in the order the
// products were first sold.
struct MrProductSums
{
    // Holds each id once, in the order add() first met it; the hashes beside it keep no order of
    // their own. Its ids and the keys of "names" are the same set.
    QStringList order;
    QHash<QString, QString> names;
    QHash<QString, qint64> kurus;
    QHash<QString, qint64> thousandths;

    void add(const QJsonObject &line)
    {
        const QString id = line.value(QStringLiteral("productId")).toString();
        // The key in "names" marks a product as seen, even when its name is empty. The name of the
        // first line stays, so a product renamed between two sales is still one row.
        if (!names.contains(id)) {
            order.append(id);
            names.insert(id, line.value(QStringLiteral("itemName")).toString());
        }
        // A new key starts at zero, so the first line needs no special case.
        kurus[id] += sk::skKurus(line.value(QStringLiteral("total")));
        thousandths[id] += sk::skQuantity(line.value(QStringLiteral("adet")));
    }
    QJsonArray rows() const
    {
        QJsonArray list;
        for (const QString &id : order) {
            list.append(QJsonObject{
                {QStringLiteral("productId"), id},
                {QStringLiteral("productName"), names.value(id)},
                {QStringLiteral("product_total"), moneyToWire(kurus.value(id))},
                {QStringLiteral("product_quantity"), sk::skQuantityWire(thousandths.value(id))}});
        }
        return list;
    }
};

// GET market/home-page?branch=: today's takings of the till (one branch, or every branch when
// none is named) and the products of today and of this month.
Reply mrHomePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    // Taken once, so all sales are measured against the same day even if midnight passes while the
    // loop runs.
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    qint64 cash = 0, card = 0, other = 0, onAccount = 0, wallet = 0, total = 0;
    MrProductSums todays;
    MrProductSums months;
    for (const Record &sale : sk::skAll(context, QStringLiteral("MarketSatis"))) {
        if (!mrLive(sale) ||
            (branches && !branches->contains(mrField(sale, QStringLiteral("branchId")))))
            continue;
        // Local time, to match currentDate(); a day taken in UTC would put sales near midnight
        // into the wrong day or month.
        const QDate day = sk::skTime(sale).toLocalTime().date();
        // Keeps the first of the month up to and including today. On the 15th, sales of the 1st to
        // the 15th pass and one dated the 16th does not.
        if (day < monthStart || day > today)
            continue;
        // The month's products are added before the test for today, so a sale of today counts in
        // both lists, while an earlier one stops after the month's list and adds nothing to the
        // takings.
        const QJsonArray items = sale.fields.value(QStringLiteral("items")).toArray();
        for (const QJsonValue &line : items)
            months.add(line.toObject());
        if (day != today)
            continue;
        for (const QJsonValue &line : items)
            todays.add(line.toObject());
        const QJsonObject paid = sale.fields.value(QStringLiteral("payments")).toObject();
        cash += sk::skKurus(paid.value(QStringLiteral("nakit")));
        card += sk::skKurus(paid.value(QStringLiteral("kk")));
        wallet += sk::skKurus(paid.value(QStringLiteral("sanal_kredi")));
        // Points and mobile payments share one figure. The wallet is kept apart from it and goes
        // out under "bugunSatisOzet", not in "diger_toplam".
        other += sk::skKurus(paid.value(QStringLiteral("puan"))) +
                 sk::skKurus(paid.value(QStringLiteral("mobil")));
        onAccount += sk::skKurus(sale.fields.value(QStringLiteral("veresiye")));
        // Taken from the sale's own "total", not worked out from the payment parts above.
        total += sk::skKurus(sale.fields.value(QStringLiteral("total")));
    }
    return ok({{QStringLiteral("bugunNakit"),
                QJsonObject{{QStringLiteral("nakit_toplam"), moneyToWire(cash)},
                            {QStringLiteral("kk_toplam"), moneyToWire(card)},
                            {QStringLiteral("diger_toplam"), moneyToWire(other)}}},
               {QStringLiteral("bugunSatisOzet"),
                QJsonObject{{QStringLiteral("cari"), moneyToWire(onAccount)},
                            {QStringLiteral("sanalKredi"), moneyToWire(wallet)},
                            {QStringLiteral("toplam"), moneyToWire(total)}}},
               {QStringLiteral("bugunAnaliz"), todays.rows()},
               {QStringLiteral("buAyAnaliz"), months.rows()}});
}

// ---- cash flow ----------------------------------------------------------------------------

// GET market/nakit-akisi: the shop's money movements, those whose kind is the shop's own
// (tahsilat::IncomeKind::shop: the till's collections as tahsilat::bookPayment booked them, the
// shop's credit loads and the shop's payments out), not cancelled, in the range, filtered by
// register, bank, bank account, staff, direction, source, type and branch, ordered by time and
// paged ("limit" 0: every row). "total" is the amount in the main currency.
Reply mrCashFlow(const RequestContext &context)
{
    const MrRange range = mrRange(context);
    const QString kasaId = sk::skQuery(context, QStringLiteral("kasaId"));
    const QString bankaId = sk::skQuery(context, QStringLiteral("bankaId"));
    const QString hesapId = sk::skQuery(context, QStringLiteral("bankaHesapId"));
    const QString staff = sk::skQuery(context, QStringLiteral("staffId"));
    const QString yon = sk::skQuery(context, QStringLiteral("yon"));
    const QString source = sk::skQuery(context, QStringLiteral("source"));
    const QString extra = sk::skQuery(context, QStringLiteral("extraKaynak"));
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const bool ascending = sk::skQuery(context, QStringLiteral("orderBy")) != QLatin1String("DESC");
    QHash<QString, QString> names;
    const auto nameOf = [&](const QString &id) {
        if (!names.contains(id))
            names.insert(id, mrUserName(context, id));
        return names.value(id);
    };
    QHash<QString, QJsonObject> registers;
    QHash<QString, QJsonObject> accounts;
    // Each class has its own cache, passed in by the caller, because the key is the id alone. A
    // record that is not found is stored as an empty object, so its name fields read as absent and
    // it is not looked up again.
    const auto recordOf = [&](QHash<QString, QJsonObject> &cache, const QString &className,
                              const QString &id) {
        if (!cache.contains(id)) {
            const std::optional<Record> record = sk::skGet(context, className, id);
            cache.insert(id, record ? record->fields : QJsonObject());
        }
        return cache.value(id);
    };
    const tahsilat::IncomeKinds kinds(context);
    QList<std::pair<QDateTime, QJsonObject>> dated;
    for (const Record &payment : sk::skAll(context, QStringLiteral("FinansHareket"), {})) {
        // Removed and cancelled movements are both left out, and before the kind is worked out.
        if (!mrLive(payment) || payment.fields.value(QStringLiteral("cancel")).toBool(false))
            continue;
        const tahsilat::IncomeKind kind = kinds.of(payment);
        if (!kind.shop())
            continue;
        const QDateTime at = tahsilat::movementMoment(payment);
        const QString branchId = mrField(payment, QStringLiteral("branchId"));
        const QString direction = mrField(payment, QStringLiteral("direction"));
        const QString type = mrField(payment, QStringLiteral("sourceType"));
        const QString paymentKasa = mrField(payment, QStringLiteral("kasaId"));
        const QString paymentHesap = mrField(payment, QStringLiteral("hesapId"));
        // The presence of "hesapId" alone decides: a movement with an account is a bank row, even
        // if it names a register too, and one without is a cash row.
        const bool bank = !paymentHesap.isEmpty();
        const QString rowSource = bank ? QStringLiteral("bank") : QStringLiteral("cash");
        // Card payments are "pos" and every other type "havaleeft". The value is worked out for
        // cash rows as well but counts only for bank rows, both in the filter and in the answer.
        const QString extraType =
            type == QLatin1String("kk") ? QStringLiteral("pos") : QStringLiteral("havaleeft");
        // For cash the object stays empty. Its "bankId" then reads as "", so a filter by bank
        // drops cash rows without a separate test.
        const QJsonObject account =
            bank ? recordOf(accounts, QStringLiteral("BankaHesap"), paymentHesap) : QJsonObject();
        // An empty filter is skipped, and those that are set must all hold. "extraKaynak" set to
        // "pos", for example, passes only bank rows of type "kk". The bank is compared through the
        // account, since the movement is read only for its account id.
        if ((at.isValid() && !range.holds(at)) || (branches && !branches->contains(branchId)) ||
            (!yon.isEmpty() && direction != yon) || (!source.isEmpty() && rowSource != source) ||
            (!kasaId.isEmpty() && paymentKasa != kasaId) ||
            (!hesapId.isEmpty() && paymentHesap != hesapId) ||
            (!bankaId.isEmpty() && account.value(QStringLiteral("bankId")).toString() != bankaId) ||
            (!extra.isEmpty() && (!bank || extraType != extra)) ||
            (!staff.isEmpty() && mrField(payment, QStringLiteral("staffId")) != staff))
            continue;
        const QString userId = mrField(payment, QStringLiteral("userId"));
        // "base_date" falls back to the record's own time when the movement has no valid moment,
        // so the column is filled from one of the two.
        QJsonObject row{
            {QStringLiteral("objectId"), payment.objectId},
            {QStringLiteral("base_date"),
             (at.isValid() ? at : sk::skTime(payment)).toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("branchname"),
             sk::skBranchJson(context, branchId).value(QStringLiteral("branchName"))},
            {QStringLiteral("source"), rowSource},
            {QStringLiteral("direction"), direction},
            {QStringLiteral("total"),
             moneyToWire(sk::skKurus(payment.fields.value(QStringLiteral("meblag"))))},
            {QStringLiteral("note"), mrField(payment, QStringLiteral("aciklama"))},
            {QStringLiteral("createdusername"),
             nameOf(mrField(payment, QStringLiteral("staffId")))},
            {QStringLiteral("evrakNo"), mrField(payment, QStringLiteral("evrakNo"))}};
        kind.writeTo(row);
        // A row shows either its account and "extraType" or its register, never both, in line with
        // "source".
        if (bank) {
            row.insert(QStringLiteral("bankahesapadi"),
                       account.value(QStringLiteral("accountName")));
            row.insert(QStringLiteral("extraType"), extraType);
        } else {
            row.insert(QStringLiteral("kasaadi"),
                       recordOf(registers, QStringLiteral("Kasa"), paymentKasa)
                           .value(QStringLiteral("name")));
        }
        if (!userId.isEmpty()) {
            row.insert(QStringLiteral("userId"), userId);
            row.insert(QStringLiteral("nameSurname"), nameOf(userId));
        }
        dated.append({at, row});
    }
    // Unlike the sales and purchases, the answer carries no "sum".
    return sk::skReportPage(mrRowsInTime(std::move(dated), ascending), sk::skPage(context));
}

void registerMarketRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", kMrPath + QStringLiteral("home-page"), mrHomePage, mrGuard("homeContent"));
    // One permission covers the groups, the products in them and the product search that the group
    // page uses.
    const Guard groups = mrGuard("marketKategoriDuzenle");
    // Create and update take the same fields, so "read" ignores the stored record and shares
    // mrGroupFields with "readChanges". Removed groups are hidden by "visible", and no path for
    // deleting a group is given.
    registerCrud(
        routes,
        {.className = sk::kCategoryClass,
         .guards = CrudGuards::readWrite(groups, groups),
         .paths = CrudPaths{.list = kMrPath + QStringLiteral("urun-kategori-listesi"),
                            .create = kMrPath + QStringLiteral("urun-kategori-ekle"),
                            .update = kMrPath + QStringLiteral("urun-kategori-guncelle/:id")},
         .hooks = {
             .notFound = texts::productGroupNotFound(),
             .read = [](const RequestContext &context,
                        const Record *) { return mrGroupFields(context); },
             .readChanges = mrGroupFields,
             .visible = [](const RequestContext &, const Record &group) { return mrLive(group); },
             .listAll = crud::kEveryRecord,
             .answer = mrGroupJson}});
    routes.add("GET", kMrPath + QStringLiteral("kategori-urunleri/:id"), mrGroupProducts, groups);
    routes.add("POST", kMrPath + QStringLiteral("kategori-urun-ekle/:id"), mrAddToGroup, groups);
    routes.add("DELETE", kMrPath + QStringLiteral("kategori-urun-cikart/:id/:entryId"),
               mrRemoveFromGroup, groups);
    routes.add("GET", kMrPath + QStringLiteral("urun-ara"), mrSearch, groups);
    routes.add("GET", kMrPath + QStringLiteral("profil-market-hareketleri/:memberId"),
               mrMemberMovements, mrGuard("profilMarketHareketleriGoruntule"));
    routes.add("GET", kMrPath + QStringLiteral("nakit-akisi"), mrCashFlow,
               mrGuard("marketNakitAkisi"));
    // Sales and purchases run through the same mrLines but stand behind separate permissions, so a
    // caller may hold one without the other.
    routes.add("GET", kMrPath + QStringLiteral("satislar"), mrSales, mrGuard("marketSatislari"));
    routes.add("GET", kMrPath + QStringLiteral("alimlar"), mrPurchases, mrGuard("marketAlimlari"));
    routes.add("GET", kMrPath + QStringLiteral("stok-ozet"), mrStockSummary,
               mrGuard("marketStokOzet"));
    // The list fills the product filter of three reports, so the permission for any one of them is
    // enough; asking for a single fixed one would leave the other reports without their filter.
    routes.add("GET", kMrPath + QStringLiteral("urun-listesi"), mrProducts,
               Guard::anyPermission(kMrModule, {QStringLiteral("marketSatislari"),
                                                QStringLiteral("marketAlimlari"),
                                                QStringLiteral("marketStokOzet")}));
}

// Stands last on purpose of order: objects at namespace scope in one source file are set up from
// top to bottom, so kMrPath and kMrModule are ready before this one is built.
const RouteFile registered{"market", &registerMarketRoutes};

} // namespace
} // namespace standin
