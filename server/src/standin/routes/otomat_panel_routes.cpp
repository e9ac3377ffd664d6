// Vending machines, module path "otomat-panel": the home page (monthly sales, machines of both
// generations), machines and their warehouse, shelves and their stock, prices and switches, the
// product choice of a shelf, the remote vend and the cashless (MDB) session, and the v1-to-v3
// conversion. The machine and shelf definitions are the server functions "otomat-ekle",
// "otomat-guncelle", "otomat-sil", "rafEkleDuzenle", "rafSil" and "rafDurumGuncelle".
//
// Definitions (but the shelf switch) need the club's security code ("updateKod", 403 when it
// does not match); it is never answered or logged. A machine edit with an empty session key
// keeps the stored one. Every write runs in one write transaction, once per
// "x-idempotency-key"; a vend books its sale, the member's debit, the stock movement, the
// shelf's count and its log line together (otomat_shared.h).

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/otomat_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QJsonArray>
#include <QMap>
#include <QUuid>

namespace standin {
namespace otomat {
namespace {

// The route names are appended directly, so the trailing slash has to stay. It is built before the
// object at the end of the file that hands over the routes, since objects of one file are
// initialized in the order they stand.
const QString kPath = QStringLiteral("otomat-panel/");
//! The months the home page's chart covers, the present one included.
constexpr int kChartMonths = 6;
//! The largest capacity, limit or count a shelf takes.
constexpr qint64 kMaxShelfCount = 10000;
//! The largest shelf and motor number of a serial machine.
constexpr qint64 kMaxMotorNumber = 999;

// Runs a write under the request's idempotency key and a fixed route label. What a handler checks
// before calling this runs on every request, a repeat included; what it checks inside the lambda
// runs only when the write really runs. The lambdas hold the handlers' locals by reference, so
// they must not be kept beyond the call.
Reply change(const RequestContext &context, const QString &route,
             const std::function<Reply(const WriteTransaction &)> &write)
{
    return idempotency::runIdempotent(context, idempotency::keyOf(context), route, write);
}

// No set at all means a caller of every branch; an empty set means a caller who sees nothing. A
// record without a branch reads as the empty text and so stays hidden from a caller limited to
// named branches.
bool visible(const std::optional<QSet<QString>> &branches, const Record &record)
{
    return !branches ||
           branches->contains(record.fields.value(QStringLiteral("branchId")).toString());
}

//! The caller's machines of a generation: every one for a caller of every branch.
QList<Record> machinesOf(const RequestContext &context, const QString &className)
{
    // Read once for the whole list, not once per machine.
    const auto branches = Guard::callerBranches(context);
    QList<Record> machines;
    for (const Record &machine : otAll(context, className)) {
        // A converted V1 machine stays in the store beside the V3 machine made from it; without
        // this test the home page would show both and the conversion page would offer it again.
        if (className == kV1Class && machine.fields.value(QStringLiteral("converted")).toBool())
            continue;
        if (visible(branches, machine))
            machines.append(machine);
    }
    return machines;
}

//! The machine `id` names, within the caller's branches (403 otherwise).
Record callersMachine(const RequestContext &context, const QString &id)
{
    // The machine may be of either generation. A handler that writes it has to use its className,
    // or refuse the generation it does not accept as updateMachine does.
    const Record machine = otMachine(context, id);
    Guard::requireBranch(context, machine.fields.value(QStringLiteral("branchId")).toString());
    return machine;
}

//! The shelf `id` names and its machine, within the caller's branches.
Record callersShelf(const RequestContext &context, const QString &id)
{
    const Record shelf = otShelf(context, id);
    // Called for its branch check alone: the shelf's branch is taken from its machine.
    callersMachine(context, shelf.fields.value(QStringLiteral("otomatId")).toString());
    return shelf;
}

// The one path from stored machines to their JSON, shared by the home page, the machine page and
// the conversion page, so the branch filter and the skipping of converted machines hold for them
// alike.
QJsonArray machineList(const RequestContext &context, const QString &className)
{
    QJsonArray list;
    for (const Record &machine : machinesOf(context, className))
        list.append(otMachineJson(context, machine));
    return list;
}

// ---- reads
// ---------------------------------------------------------------------------------------

Reply homePage(const RequestContext &context)
{
    const auto branches = Guard::callerBranches(context);
    const QDate today = QDate::currentDate();
    // Counts back from the first day of the month, so that a 31st cannot fall into a shorter
    // month. In March, 1 - 6 = -5 months gives 1 October, and the loop below fills October to
    // March.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1 - kChartMonths);
    QMap<QString, qint64> months;
    // The months are entered with 0 beforehand: a month without sales still appears in the chart,
    // and the keys decide below which sales count.
    for (int i = 0; i < kChartMonths; ++i)
        months.insert(first.addMonths(i).toString(QStringLiteral("yyyy-MM")), 0);
    for (const Record &sale : otAll(context, kSaleClass)) {
        // Tested on the branch stored in the sale itself, so the total does not depend on where a
        // machine stands now or whether it still exists.
        if (!visible(branches, sale))
            continue;
        const QDateTime at = stock::skTime(sale);
        const QString month = at.date().toString(QStringLiteral("yyyy-MM"));
        // The test must come before the sum: operator[] on a missing key would add that month to
        // the chart. Sales before the first month are passed over here, and so is a sale whose
        // time is invalid, as its month text is empty.
        if (months.contains(month))
            months[month] += sale.fields.value(QStringLiteral("amountKurus")).toInteger();
    }
    QJsonArray summary;
    // QMap goes through its keys in order, and "yyyy-MM" sorts as text just as it does in time,
    // also across a new year. The sums stay whole kuruş until this point, so no rounding adds up.
    for (auto it = months.constBegin(); it != months.constEnd(); ++it)
        summary.append(QJsonObject{{QStringLiteral("ay"), it.key()},
                                   {QStringLiteral("toplam_tutar"), moneyToWire(it.value())}});
    return ok({{QStringLiteral("aylikSatisOzeti"), summary},
               {QStringLiteral("v1Otomatlar"), machineList(context, kV1Class)},
               {QStringLiteral("v3Otomatlar"), machineList(context, kV3Class)}});
}

Reply machines(const RequestContext &context)
{
    return okList(machineList(context, kV3Class));
}

// The shelves of one machine in the order of their "raf" and then "motor" number, used by both the
// shelf page and the report.
QList<Record> shelvesOf(const RequestContext &context, const QString &machineId)
{
    QList<Record> shelves = otAll(context, kShelfClass, {{QStringLiteral("otomatId"), machineId}});
    // Stable, so shelves with equal numbers keep the order in which they were read. This matters
    // for MDB machines, where saveShelf may store both numbers as null and many shelves can share
    // one key.
    std::stable_sort(shelves.begin(), shelves.end(), [](const Record &a, const Record &b) {
        const auto key = [](const Record &shelf) {
            // Compared as numbers: shelf 2 comes before shelf 10, which text order would turn
            // round. An empty number converts to 0 and puts its shelf first.
            return std::pair(shelf.fields.value(QStringLiteral("raf")).toVariant().toInt(),
                             shelf.fields.value(QStringLiteral("motor")).toVariant().toInt());
        };
        return key(a) < key(b);
    });
    return shelves;
}

Reply shelves(const RequestContext &context)
{
    // Resolving the machine first applies the branch check; the shelves are then looked up by the
    // id of the record found.
    const Record machine = callersMachine(context, context.param(QStringLiteral("id")));
    QJsonArray list;
    for (const Record &shelf : shelvesOf(context, machine.objectId))
        list.append(otShelfJson(context, shelf));
    return okList(list);
}

// Shelves of one machine, or of all the caller's machines, as a paged list. The rows are built
// completely first and cut to the page afterwards, because the total has to count them all.
Reply shelvesReport(const RequestContext &context)
{
    const QueryPage page = queryPage(context.query);
    const QString machineId =
        context.query.queryItemValue(QStringLiteral("otomatId"), QUrl::FullyDecoded).trimmed();
    QList<Record> machines;
    // The literal text "null" is taken like a missing parameter and means every machine the caller
    // may see.
    if (machineId.isEmpty() || machineId == u"null") {
        // V3 machines come first, then the V1 machines not yet converted. This order, with the
        // shelf order within a machine, decides which row falls on which page.
        machines = machinesOf(context, kV3Class) + machinesOf(context, kV1Class);
    } else {
        // A named machine goes through the branch check; the lists in the other case are filtered
        // by branch already.
        machines.append(callersMachine(context, machineId));
    }
    QJsonArray rows;
    for (const Record &machine : std::as_const(machines)) {
        for (const Record &shelf : shelvesOf(context, machine.objectId))
            rows.append(otShelfJson(context, shelf));
    }
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    // totalCount is the number of rows before the cut: with 45 shelves and a page of 20, it stays
    // 45 on each page.
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), rows.size()}});
}

// The warehouses a machine can be bound to: those of its own branch, the same condition
// updateDepot enforces when the choice comes back.
Reply prepareDepot(const RequestContext &context)
{
    const Record machine = callersMachine(context, context.param(QStringLiteral("id")));
    QJsonArray list;
    for (const Record &depo :
         otAll(context, stock::kDepoClass,
               {{QStringLiteral("branchId"), machine.fields.value(QStringLiteral("branchId"))}}))
        list.append(depo.toJson());
    return okList(list);
}

// Binds a machine of either generation to a warehouse. The binding decides which stock loadUnload
// may fill the shelves from.
Reply updateDepot(const RequestContext &context)
{
    const Record machine = callersMachine(context, context.param(QStringLiteral("id")));
    const QString depoId = requireId(context.body, QStringLiteral("depoId"), texts::depotMissing());
    const auto depo = otGet(context, stock::kDepoClass, depoId);
    if (!depo)
        throw Refusal(400, texts::depotNotFound());
    // Asked again here, since the id comes from the request body and need not come from the list
    // prepareDepot gave. Both sides are compared as stored JSON values.
    if (depo->fields.value(QStringLiteral("branchId")) !=
        machine.fields.value(QStringLiteral("branchId")))
        throw Refusal(400, QStringLiteral("Depo otomatın şubesine ait değil."));
    return change(
        context, QStringLiteral("PATCH otomat-panel depo-guncelle"), [&](const WriteTransaction &) {
            // Written under the machine's own class, as callersMachine may have found a V1
            // machine.
            return ok(otMachineJson(context, otUpdate(context, machine.className, machine.objectId,
                                                      {{QStringLiteral("depoId"), depoId}})));
        });
}

// The base list of the product search and the group pages: vending products whose "remove" flag is
// not set. A missing flag reads as false and keeps the product.
QList<Record> vendingProducts(const RequestContext &context)
{
    QList<Record> products;
    for (const Record &product : otAll(context, stock::kProductClass)) {
        if (otIsVendingProduct(product) && !product.fields.value(QStringLiteral("remove")).toBool())
            products.append(product);
    }
    return products;
}

Reply searchProducts(const RequestContext &context)
{
    const QString text =
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed();
    QJsonArray list;
    for (const Record &product : vendingProducts(context)) {
        // The search looks at the name in the answer's JSON, so what matches is what the caller
        // gets to see. An empty text lists every vending product.
        const QJsonObject json = otProductJson(product);
        if (text.isEmpty() || json.value(QStringLiteral("productName"))
                                  .toString()
                                  .contains(text, Qt::CaseInsensitive))
            list.append(json);
    }
    return okList(list);
}

// Groups without a branch are shown to every caller with the page's permission; a group with a
// branch needs that branch among the caller's.
Reply productGroups(const RequestContext &context)
{
    const auto branches = Guard::callerBranches(context);
    QJsonArray list;
    for (const Record &group : otAll(context, kGroupClass)) {
        const QString branch = group.fields.value(QStringLiteral("branchId")).toString();
        if (!branch.isEmpty() && !visible(branches, group))
            continue;
        QJsonObject json = group.toJson();
        // Set after toJson(), so the answer carries this fixed name whatever class the records are
        // stored under.
        json.insert(QStringLiteral("__className"), QStringLiteral("ProductGroup"));
        list.append(json);
    }
    return okList(list);
}

// Products of one group, or, for the id "kategorisiz", those in no group at all. For the second
// case the ids of all groups are collected and the test at the end is turned round.
Reply groupProducts(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    QSet<QString> wanted;
    bool ungrouped = id == u"kategorisiz";
    if (!ungrouped) {
        const auto group = otGet(context, kGroupClass, id);
        if (!group)
            throw Refusal(404, texts::categoryNotFound());
        for (const QJsonValue product : group->fields.value(QStringLiteral("productIds")).toArray())
            wanted.insert(product.toString());
    } else {
        for (const Record &group : otAll(context, kGroupClass)) {
            for (const QJsonValue product :
                 group.fields.value(QStringLiteral("productIds")).toArray())
                wanted.insert(product.toString());
        }
    }
    QJsonArray list;
    for (const Record &product : vendingProducts(context)) {
        // One comparison serves both cases. For a real group, ungrouped is false and a product in
        // the set passes (true != false). For "kategorisiz" the same product is dropped (true !=
        // true) and one found in no group passes (false != true).
        if (wanted.contains(product.objectId) != ungrouped)
            list.append(otProductJson(product));
    }
    return okList(list);
}

// ---- shelves: the quick edits
// --------------------------------------------------------------------

Reply updateShelf(const RequestContext &context, const QString &route, const QJsonObject &fields)
{
    // The quick edits that set fields outright end here. The branch check is made in this place
    // for all of them, so a handler that needs nothing from the stored shelf does not have to load
    // it.
    const Record shelf = callersShelf(context, context.param(QStringLiteral("id")));
    return change(
        context, QStringLiteral("PATCH otomat-panel ") + route, [&](const WriteTransaction &) {
            // Only the given fields are handed over; the rest of the shelf stays as it is. The
            // answer is built from the updated record, not from the one read above.
            return ok(otShelfJson(context, otUpdate(context, kShelfClass, shelf.objectId, fields)));
        });
}

// Takes a real boolean and stores it unchanged.
Reply switchStockControl(const RequestContext &context)
{
    return updateShelf(
        context, QStringLiteral("raf-stok-kontrol-guncelle"),
        {{QStringLiteral("stokKontrolu"), requireBool(context.body, QStringLiteral("status"))}});
}

// The status goes into "disable" without being turned round: true switches the shelf off.
// switchShelf writes the same field from the texts "0" and "1".
Reply switchShelfState(const RequestContext &context)
{
    return updateShelf(
        context, QStringLiteral("raf-durum-guncelle"),
        {{QStringLiteral("disable"), requireBool(context.body, QStringLiteral("status"))}});
}

// Reads a whole number from a shelf. A missing field, a null or a number kept as text gives the
// fallback, so each caller chooses what "not set" means: 0 for a count, the largest count for the
// capacity that bounds the critical level.
qint64 shelfInt(const Record &shelf, const QString &key, qint64 fallback)
{
    const QJsonValue value = shelf.fields.value(key);
    return value.isDouble() ? value.toInteger() : fallback;
}

// The critical level may not lie above the shelf's capacity. With a capacity of 12, the values 0
// to 12 are taken and the refusal names 12; a shelf without a capacity allows up to
// kMaxShelfCount.
Reply setCriticalLevel(const RequestContext &context)
{
    const Record shelf = callersShelf(context, context.param(QStringLiteral("id")));
    const qint64 capacity = shelfInt(shelf, QStringLiteral("kapasite"), kMaxShelfCount);
    const qint64 limit = requireInt(
        context.body, QStringLiteral("limit"),
        {.min = 0,
         .max = capacity,
         .refusal = QStringLiteral("Kritik stok limiti 0 ile %1 arasında tam sayı olmalıdır.")
                        .arg(capacity)});
    return updateShelf(context, QStringLiteral("raf-kritik-stok-guncelle"),
                       {{QStringLiteral("kritikStokSayisi"), limit}});
}

// Changes the capacity while keeping two rules: the count fits into the shelf, and the critical
// level is not above the capacity.
Reply setCapacity(const RequestContext &context)
{
    const Record shelf = callersShelf(context, context.param(QStringLiteral("id")));
    const qint64 capacity = requireInt(
        context.body, QStringLiteral("kapasite"),
        {.min = 1,
         .max = kMaxShelfCount,
         .refusal =
             QStringLiteral("Kapasite 1 ile %1 arasında tam sayı olmalıdır.").arg(kMaxShelfCount)});
    // A shelf holding 8 pieces refuses a capacity of 6; it has to be unloaded first. Exactly 8 is
    // accepted.
    if (capacity < shelfInt(shelf, QStringLiteral("urunSayisi"), 0))
        throw Refusal(400, QStringLiteral("Kapasite raftaki ürün sayısından az olamaz."));
    QJsonObject fields{{QStringLiteral("kapasite"), capacity}};
    // The critical level is drawn down in the same update. If the capacity goes from 20 to 10 with
    // a level of 15, the level becomes 10; a level of 5 is left alone.
    if (shelfInt(shelf, QStringLiteral("kritikStokSayisi"), 0) > capacity)
        fields.insert(QStringLiteral("kritikStokSayisi"), capacity);
    return updateShelf(context, QStringLiteral("raf-kapasite-guncelle"), fields);
}

// Stores the price in kuruş, so 12,50 is kept as 1250. It does not touch "useRafPrice": setting a
// price and switching to it are two separate edits.
Reply setShelfPrice(const RequestContext &context)
{
    const qint64 price = requireMoney(
        context.body, QStringLiteral("fiyat"),
        {.refusal = QStringLiteral("Raf fiyatı 0 ya da daha büyük bir tutar olmalıdır (12,50).")});
    return updateShelf(context, QStringLiteral("raf-fiyat-degistir"),
                       {{QStringLiteral("rafFiyatiKurus"), price}});
}

// Switches the use of the shelf's own price on or off. The stored price remains, so switching back
// needs no new entry.
Reply switchShelfPrice(const RequestContext &context)
{
    return updateShelf(context, QStringLiteral("raf-fiyat-durum-degistir"),
                       {{QStringLiteral("useRafPrice"),
                         requireBool(context.body, QStringLiteral("useRafPrice"))}});
}

// Puts another vending product on a shelf and keeps the count true to the product.
Reply changeProduct(const RequestContext &context)
{
    const Record shelf = callersShelf(context, context.param(QStringLiteral("id")));
    const QString productId =
        requireId(context.body, QStringLiteral("productId"), QStringLiteral("Ürün seçilmelidir."));
    const auto product = otGet(context, stock::kProductClass, productId);
    // One answer for both cases: a product that does not exist and one that is no vending product.
    if (!product || !otIsVendingProduct(*product))
        throw Refusal(400, QStringLiteral("Ürün otomat ürünü olarak tanımlı değil."));
    QJsonObject fields{{QStringLiteral("productId"), productId}};
    // The count belongs to the product, so it starts at 0 for a new one; otherwise the old pieces
    // would pass for the new product. Choosing the same product again keeps the count. Nothing is
    // booked back to the warehouse, because shelved pieces were still part of its stock.
    if (shelf.fields.value(QStringLiteral("productId")).toString() != productId)
        fields.insert(QStringLiteral("urunSayisi"), 0);
    return updateShelf(context, QStringLiteral("raf-urun-degistir"), fields);
}

// Takes the product off the shelf. Product and count are cleared in one update, since a count
// without a product would mean nothing. Afterwards loadUnload refuses the shelf until
// changeProduct gives it a product again.
Reply clearProduct(const RequestContext &context)
{
    return updateShelf(
        context, QStringLiteral("raf-urun-temizle"),
        {{QStringLiteral("productId"), QJsonValue()}, {QStringLiteral("urunSayisi"), 0}});
}

// ---- shelves: stock
// ------------------------------------------------------------------------------

//! What of a product the warehouse holds beyond what its machines' shelves hold already.
qint64 unshelvedCount(const RequestContext &context, const QString &productId,
                      const QString &depoId)
{
    // Loading a shelf moves no warehouse stock: the warehouse count includes the pieces in its
    // machines. What is still free is therefore that count less the sum of the shelves.
    qint64 shelved = 0;
    // Both generations can be bound to one warehouse, so both are summed. A converted V1 machine
    // keeps its warehouse in its record, but its shelves now point to the V3 machine, so they are
    // counted once.
    for (const QString &className : {kV3Class, kV1Class}) {
        for (const Record &machine :
             otAll(context, className, {{QStringLiteral("depoId"), depoId}})) {
            for (const Record &shelf : otAll(context, kShelfClass,
                                             {{QStringLiteral("otomatId"), machine.objectId},
                                              {QStringLiteral("productId"), productId}}))
                shelved += shelfInt(shelf, QStringLiteral("urunSayisi"), 0);
        }
    }
    // The warehouse counts in thousandths. A stock of 50000 is 50 pieces; with 12 and 8 on two
    // shelves, 30 are free. The division drops a broken piece, so 2500 counts as 2. The result can
    // be negative, and then any loading is refused.
    return stock::skCount(context, productId, depoId) / 1000 - shelved;
}

// Fills a shelf from its machine's warehouse or takes pieces out. The form of the request is
// checked first; whatever depends on the shelf's present state is checked inside the write, on a
// fresh reading.
Reply loadUnload(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // Only the id is kept: the record read here may be out of date by the time the write begins.
    const QString shelfId = callersShelf(context, context.param(QStringLiteral("id"))).objectId;
    // The body names the shelf as well as the address does, and the two must agree before anything
    // is counted.
    if (requireId(body, QStringLiteral("rafId"), QStringLiteral("Raf seçilmelidir.")) != shelfId)
        throw Refusal(400, QStringLiteral("Raf adresteki raf değil."));
    const QString direction =
        requireOneOf(body, QStringLiteral("yon"), {QStringLiteral("in"), QStringLiteral("out")},
                     texts::directionInvalid());
    const QString productId =
        requireId(body, QStringLiteral("productId"), QStringLiteral("Ürün seçilmelidir."));
    const qint64 amount = requireInt(
        body, QStringLiteral("adet"),
        {.min = 1,
         .max = kMaxShelfCount,
         .refusal =
             QStringLiteral("Adet 1 ile %1 arasında tam sayı olmalıdır.").arg(kMaxShelfCount)});
    optionalText(body, QStringLiteral("description"), {.maxLength = textlimit::kNote});
    // The count is read and written in one transaction: a vend in between is not overwritten.
    return change(
        context, QStringLiteral("POST otomat-panel raf-urun-yukle-cikar"),
        [&](const WriteTransaction &) {
            const Record shelf = otShelf(context, shelfId);
            // The caller states which product was moved. If the shelf has been given another
            // product since the page was opened, the count must not be changed under the old one.
            // An empty shelf is refused here too.
            if (shelf.fields.value(QStringLiteral("productId")).toString() != productId)
                throw Refusal(400, QStringLiteral("Ürün raftaki ürün değil."));
            // A shelf starts without a capacity, and 0 stands for that here: loading asks for the
            // capacity first, while unloading does not look at it.
            const qint64 capacity = shelfInt(shelf, QStringLiteral("kapasite"), 0);
            const qint64 count = shelfInt(shelf, QStringLiteral("urunSayisi"), 0);
            const Record machine =
                otMachine(context, shelf.fields.value(QStringLiteral("otomatId")).toString());
            // The result for unloading, which may be below 0 at this point; the check in the else
            // branch refuses that case before anything is written, and loading replaces the value.
            qint64 after = count - amount;
            if (direction == u"in") {
                if (capacity <= 0)
                    throw Refusal(400, QStringLiteral("Önce rafın kapasitesini girin."));
                // With a capacity of 10 and 7 pieces on the shelf, 4 more are refused and the
                // message names 3 as the most that fits.
                if (count + amount > capacity)
                    throw Refusal(400,
                                  QStringLiteral("Adet rafın kapasitesini aşıyor (en fazla %1).")
                                      .arg(capacity - count));
                const QString depoId = machine.fields.value(QStringLiteral("depoId")).toString();
                if (depoId.isEmpty())
                    throw Refusal(400, QStringLiteral("Otomata depo bağlanmamış."));
                // The warehouse is not reduced by loading, so its plain count would let the same
                // pieces be loaded into several shelves. The comparison is made with what no shelf
                // holds yet.
                if (amount > unshelvedCount(context, productId, depoId))
                    throw Refusal(400, QStringLiteral("Depoda bu kadar ürün yok."));
                after = count + amount;
            } else if (amount > count) {
                throw Refusal(400, QStringLiteral("Rafta bu kadar ürün yok (%1).").arg(count));
            }
            // The log keeps the amount without a sign; the entry's kind tells the direction. It
            // belongs to the same write as the count, so neither is stored without the other.
            otLog(context, machine,
                  direction == u"in" ? QStringLiteral("load") : QStringLiteral("unload"), {},
                  QString::number(amount), shelf.objectId);
            return ok(otShelfJson(context, otUpdate(context, kShelfClass, shelf.objectId,
                                                    {{QStringLiteral("urunSayisi"), after}})));
        });
}

// ---- vend and cashless session ---------------------------------------------------------------

Reply sendCommand(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    VendOrder order;
    order.machineId =
        requireId(body, QStringLiteral("deviceId"), QStringLiteral("Otomat seçilmelidir."));
    // Left out, the flag means a V3 machine.
    order.v1 = body.value(QStringLiteral("isV1")).toBool(false);
    order.motorId = requireText(
        body, QStringLiteral("motorId"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Raf (motor) seçilmelidir.")});
    // At most one character; a missing value becomes an empty text.
    order.extra = optionalText(body, QStringLiteral("extra"), {.maxLength = 1}).value_or(QString());
    order.userId = requireId(body, QStringLiteral("userId"), texts::customerMissing());
    // Marks the order as a remote command; the choice made at the machine in controlMdbSelect
    // carries "mdb" instead. Both go through otVend.
    order.via = QStringLiteral("komut");
    // Called for the branch check only, since the order carries no more than the id. Standing
    // before the write, it applies to a repeated request as well.
    callersMachine(context, order.machineId);
    // Every check runs inside the idempotent write: a repeat of a booked vend gets the first
    // answer even though the shelf has one product less by now.
    return change(
        context, QStringLiteral("POST otomat-panel komut-gonder"),
        [&](const WriteTransaction &transaction) { return otVend(context, transaction, order); });
}

// Opens a cashless session in which a member may choose one product at an MDB machine. No sale is
// booked here; the session record holds who pays until controlMdbSelect books the choice and
// closes it.
Reply startSession(const RequestContext &context)
{
    const QString machineId =
        requireId(context.body, QStringLiteral("deviceId"), QStringLiteral("Otomat seçilmelidir."));
    const QString userId =
        requireId(context.body, QStringLiteral("userId"), texts::customerMissing());
    const Record machine = callersMachine(context, machineId);
    return change(
        context, QStringLiteral("POST otomat-panel mdb-oturum-baslat"),
        [&](const WriteTransaction &) {
            // A serial machine is served by sendCommand, which names the shelf itself; a session
            // needs a machine connected by MDB.
            if (machine.fields.value(QStringLiteral("connectionType")).toString() != u"mdb")
                throw Refusal(409, QStringLiteral("Bu otomat MDB ile bağlı değil."));
            otRequireMember(context, userId);
            if (machine.fields.value(QStringLiteral("offline")).toBool(false))
                throw Refusal(409, QStringLiteral("Otomat çevrimdışı; komut iletilemedi."));
            // The machine's settings decide which balance is meant, so a member with money in the
            // other kind alone is refused. Exactly 0 is refused as well.
            const qint64 available = otAvailableKurus(context, otBalanceType(machine), userId);
            if (available <= 0)
                throw Refusal(409, QStringLiteral("Üyenin aktarılacak bakiyesi yok."));
            // At most one session is open per machine, because the later choice names the machine
            // and not the member. Inside the idempotent write, a repeat of the request gets its
            // first answer instead of running into its own session.
            if (otOpenSession(context, machine.objectId))
                throw Refusal(409,
                              QStringLiteral("Otomatta açık bir oturum var; önce o tamamlanmalı."));
            // The staff member is stored along with the member, so that the sale made later at the
            // machine can still be booked in that person's name.
            const Record session =
                context.store->create(context.accountNo, kSessionClass,
                                      {{QStringLiteral("otomatId"), machine.objectId},
                                       {QStringLiteral("userId"), userId},
                                       {QStringLiteral("open"), true},
                                       {QStringLiteral("createdUserId"), context.caller.objectId}});
            otLog(context, machine, QStringLiteral("getBalance"), userId,
                  QStringLiteral("Bakiye otomata aktarıldı"));
            return ok({{QStringLiteral("objectId"), session.objectId},
                       {QStringLiteral("message"), QStringLiteral("Otomattan ürün seçilebilir.")}});
        });
}

// ---- conversion
// ----------------------------------------------------------------------------------

Reply prepareConversion(const RequestContext &context)
{
    return okList(machineList(context, kV1Class));
}

// Makes a V3 machine out of a V1 machine: a new record is created, the shelves are moved to it and
// the old record is marked, all in one write. A failure in between must not leave shelves divided
// between two machines.
Reply convert(const RequestContext &context)
{
    const QString id = requireId(context.body, QStringLiteral("oldDeviceId"),
                                 QStringLiteral("Çevrilecek otomat seçilmelidir."));
    return change(
        context, QStringLiteral("POST otomat-panel v1-to-v3"), [&](const WriteTransaction &) {
            // Checked inside the write: two conversions of one machine make one v3 machine.
            const auto old = otGet(context, kV1Class, id);
            // The second attempt with another key finds the mark and gets the same 404 as an
            // unknown id.
            if (!old || old->fields.value(QStringLiteral("converted")).toBool(false))
                throw Refusal(404, QStringLiteral("Çevrilecek V1 otomat bulunamadı."));
            const QJsonObject &fields = old->fields;
            // The old record keeps its name under another field. What V1 does not supply gets a
            // start value: a missing connection becomes "serial", and the multiplier "1" is text,
            // as machineFields stores it. The token is built from the old machine's id, so two
            // converted machines do not share one.
            const Record machine = context.store->create(
                context.accountNo, kV3Class,
                {{QStringLiteral("name"), fields.value(QStringLiteral("nameSurname"))},
                 {QStringLiteral("branchId"), fields.value(QStringLiteral("branchId"))},
                 {QStringLiteral("depoId"), fields.value(QStringLiteral("depoId"))},
                 {QStringLiteral("token"), QString(QStringLiteral("v3-") + old->objectId)},
                 {QStringLiteral("connectionType"), fields.value(QStringLiteral("connectionType"))
                                                        .toString(QStringLiteral("serial"))},
                 {QStringLiteral("modelCode"), QStringLiteral("diger")},
                 {QStringLiteral("data"),
                  QJsonObject{{QStringLiteral("carpan"), QStringLiteral("1")},
                              {QStringLiteral("bakiyeTuru"), QStringLiteral("bakiye")}}},
                 {QStringLiteral("convertedFrom"), old->objectId}});
            // The shelves are moved, not copied. They keep their ids, products, prices and counts,
            // and no piece is counted for the same warehouse twice.
            for (const Record &shelf :
                 otAll(context, kShelfClass, {{QStringLiteral("otomatId"), old->objectId}}))
                context.store->update(context.accountNo, kShelfClass, shelf.objectId,
                                      {{QStringLiteral("otomatId"), machine.objectId}});
            // The old record is kept with a mark rather than removed; machinesOf hides it from the
            // lists, and the new machine points back to it in "convertedFrom".
            context.store->update(context.accountNo, kV1Class, old->objectId,
                                  {{QStringLiteral("converted"), true}});
            return ok(otMachineJson(context, machine));
        });
}

// ---- server functions: machines
// ------------------------------------------------------------------

const QStringList kModelCodes{QStringLiteral("mbufe"),    QStringLiteral("mkahve"),
                              QStringLiteral("bufe"),     QStringLiteral("kahve"),
                              QStringLiteral("eprotein"), QStringLiteral("diger")};

//! The fields of a machine definition; `stored` for an edit.
QJsonObject machineFields(const RequestContext &context, const std::optional<Record> &stored)
{
    // Shared by adding and editing. It only reads and checks, and returns the fields to write; the
    // caller makes the write.
    const QJsonObject &body = context.body;
    const QString name = requireText(
        body, QStringLiteral("name"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Cihaz adı boş olamaz.")});
    const QString branch = requireId(body, QStringLiteral("branch"), texts::branchMissing());
    if (!otGet(context, stock::kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    // For an edit this is the second branch check: updateMachine has tested the machine's present
    // branch, this tests the one asked for. Moving a machine therefore needs access to both.
    Guard::requireBranch(context, branch);
    const QString modelCode = requireOneOf(body, QStringLiteral("modelCode"), kModelCodes,
                                           QStringLiteral("Cihaz tipi seçilmelidir."));
    const QString protocol = requireOneOf(body, QStringLiteral("protokol"),
                                          {QStringLiteral("mdb"), QStringLiteral("serial")},
                                          QStringLiteral("Bağlantı protokolü seçilmelidir."));
    const QString balanceType =
        requireOneOf(body, QStringLiteral("bakiyeTuru"),
                     {QStringLiteral("bakiye"), QStringLiteral("sanalcuzdan")},
                     QStringLiteral("Bakiye türü seçilmelidir."));
    // Parsed only to check it: "2" gives 2000 thousandths and passes, 0 and negative values are
    // refused. What is stored further down is the text itself.
    const QString multiplier = body.value(QStringLiteral("carpan")).toString().trimmed();
    const auto thousandths = stock::skParseQuantity(QJsonValue(multiplier));
    if (!thousandths || *thousandths <= 0)
        throw Refusal(400, QStringLiteral("Bakiye çarpanı 0'dan büyük bir sayı olmalıdır."));
    QString token = optionalText(body, QStringLiteral("token"), {.maxLength = textlimit::kName})
                        .value_or(QString());
    if (token.isEmpty()) {
        if (!stored)
            throw Refusal(400, QStringLiteral("Oturum anahtarı boş olamaz."));
        token = stored->fields.value(QStringLiteral("token")).toString();
    }
    // A session key belongs to one V3 machine. When editing, the machine finds itself under its
    // unchanged key and must be skipped, or it could not be saved.
    for (const Record &machine : otAll(context, kV3Class, {{QStringLiteral("token"), token}})) {
        if (!stored || machine.objectId != stored->objectId)
            throw Refusal(400,
                          QStringLiteral("Bu oturum anahtarı başka bir otomatta kullanılıyor."));
    }
    // An edit starts from the stored object and replaces two keys in it. Starting empty would drop
    // whatever else "data" holds.
    QJsonObject data =
        stored ? stored->fields.value(QStringLiteral("data")).toObject() : QJsonObject();
    data.insert(QStringLiteral("carpan"), multiplier);
    data.insert(QStringLiteral("bakiyeTuru"), balanceType);
    QJsonObject fields{{QStringLiteral("name"), name},
                       {QStringLiteral("branchId"), branch},
                       {QStringLiteral("token"), token},
                       {QStringLiteral("modelCode"), modelCode},
                       {QStringLiteral("connectionType"), protocol},
                       {QStringLiteral("data"), data}};
    // A warehouse belongs to a branch: moved to another branch, the machine is bound anew.
    if (stored && stored->fields.value(QStringLiteral("branchId")).toString() != branch)
        fields.insert(QStringLiteral("depoId"), QJsonValue());
    return fields;
}

// The security code is tested before anything else, so a wrong code learns nothing about the other
// fields.
Reply addMachine(const RequestContext &context)
{
    otRequireCode(context);
    QJsonObject fields = machineFields(context, std::nullopt);
    // Four fixed characters and the first 12 hexadecimal digits of a new UUID, 16 in all. It is
    // given once: machineFields does not contain it, so an edit leaves it unchanged.
    fields.insert(
        QStringLiteral("publicToken"),
        QString(QStringLiteral("pub-") + QUuid::createUuid().toString(QUuid::Id128).left(12)));
    return change(context, QStringLiteral("POST rest-functions/v2/otomat-ekle"),
                  [&](const WriteTransaction &) {
                      return ok(otMachineJson(
                          context, context.store->create(context.accountNo, kV3Class, fields)));
                  });
}

// Edits a V3 machine. The stored record is passed on to machineFields, which needs it for an empty
// session key, the key's uniqueness test, the other "data" values and a change of branch.
Reply updateMachine(const RequestContext &context)
{
    otRequireCode(context);
    const QString id =
        requireId(context.body, QStringLiteral("id"), QStringLiteral("Otomat seçilmelidir."));
    const Record machine = callersMachine(context, id);
    if (machine.className != kV3Class)
        throw Refusal(409, QStringLiteral("V1 otomatlar düzenlenemez; önce V3'e çevirin."));
    const QJsonObject fields = machineFields(context, machine);
    return change(context, QStringLiteral("POST rest-functions/v2/otomat-guncelle"),
                  [&](const WriteTransaction &) {
                      return ok(otMachineJson(
                          context, otUpdate(context, kV3Class, machine.objectId, fields)));
                  });
}

// Removes a machine of either generation together with what depends on it.
Reply removeMachine(const RequestContext &context)
{
    otRequireCode(context);
    const QString id =
        requireId(context.body, QStringLiteral("id"), QStringLiteral("Otomat seçilmelidir."));
    const Record machine = callersMachine(context, id);
    return change(
        context, QStringLiteral("POST rest-functions/v2/otomat-sil"),
        [&](const WriteTransaction &) {
            // The shelves and an open session go with the machine; its sales and log stay.
            for (const Record &shelf :
                 otAll(context, kShelfClass, {{QStringLiteral("otomatId"), machine.objectId}}))
                context.store->remove(context.accountNo, kShelfClass, shelf.objectId);
            // The session is closed rather than deleted, so it no longer counts as open but
            // remains as a record.
            if (const auto session = otOpenSession(context, machine.objectId))
                context.store->update(context.accountNo, kSessionClass, session->objectId,
                                      {{QStringLiteral("open"), false}});
            // The class comes from the record found, since V1 machines can be removed here too.
            context.store->remove(context.accountNo, machine.className, machine.objectId);
            return ok({{QStringLiteral("objectId"), machine.objectId}});
        });
}

// ---- server functions: shelves
// -------------------------------------------------------------------

Reply saveShelf(const RequestContext &context)
{
    otRequireCode(context);
    const QJsonObject &body = context.body;
    const Record machine =
        callersMachine(context, requireId(body, QStringLiteral("otomatId"),
                                          QStringLiteral("Otomat seçilmelidir.")));
    // Empty for a new shelf. The rest of the function asks this one value whether it is adding or
    // editing.
    std::optional<Record> stored;
    // A missing and an empty id both mean a new shelf.
    if (const auto id = optionalText(body, QStringLiteral("id")); id && !id->isEmpty()) {
        stored = otShelf(context, *id);
        // An edit cannot carry a shelf over to another machine: the machine named must be the one
        // the shelf already belongs to.
        if (stored->fields.value(QStringLiteral("otomatId")).toString() != machine.objectId)
            throw Refusal(400, QStringLiteral("Raf bu otomata ait değil."));
    }
    QJsonObject fields{
        {QStringLiteral("otomatId"), machine.objectId},
        {QStringLiteral("motorAdi"),
         requireText(
             body, QStringLiteral("motorAdi"),
             {.maxLength = textlimit::kName, .refusal = QStringLiteral("Raf adı boş olamaz.")})},
        {QStringLiteral("needExtra"),
         requireOneOf(body, QStringLiteral("needExtra"), {QStringLiteral("0"), QStringLiteral("1")},
                      QStringLiteral("Şeker seçimi \"0\" ya da \"1\" olmalıdır.")) == u"1"}};
    const QString code =
        optionalText(body, QStringLiteral("motorKod"), {.maxLength = textlimit::kName})
            .value_or(QString());
    // An empty code is stored as null, not as an empty text, and is left out of the uniqueness
    // test below. Several shelves of a machine may have no code, but only one may have "A1"; on
    // another machine the same code is free.
    fields.insert(QStringLiteral("motorKod"), code.isEmpty() ? QJsonValue() : QJsonValue(code));
    if (!code.isEmpty()) {
        for (const Record &other : otAll(context, kShelfClass,
                                         {{QStringLiteral("otomatId"), machine.objectId},
                                          {QStringLiteral("motorKod"), code}})) {
            if (!stored || other.objectId != stored->objectId)
                throw Refusal(400, QStringLiteral("Bu raf kodu otomatta zaten var."));
        }
    }
    // Taken from the stored machine, not from the request, as it decides whether the numbers below
    // may be missing.
    const bool mdb = machine.fields.value(QStringLiteral("connectionType")).toString() == u"mdb";
    for (const auto &[key, label] : {std::pair(QStringLiteral("raf"), QStringLiteral("Raf")),
                                     std::pair(QStringLiteral("motor"), QStringLiteral("Motor"))}) {
        const IntRule rule{.min = 1,
                           .max = kMaxMotorNumber,
                           .refusal = QStringLiteral("%1 numarası 1 ile %2 arasında tam sayı "
                                                     "olmalıdır.")
                                          .arg(label)
                                          .arg(kMaxMotorNumber)};
        // An MDB machine's shelves are chosen at the machine by their code: numbers may be left
        // empty there.
        const std::optional<qint64> number =
            mdb ? (body.value(key).toString().trimmed().isEmpty() && !body.value(key).isDouble()
                       ? std::nullopt
                       : std::optional(requireInt(body, key, rule)))
                : std::optional(requireInt(body, key, rule));
        // An emptied number is written as null, so an edit clears the old one instead of leaving
        // it in place.
        fields.insert(key, number ? QJsonValue(*number) : QJsonValue());
    }
    // Start values for a new shelf only; an edit must not reset the count, price or switches that
    // the quick edits maintain. No capacity is set, so loading is refused until setCapacity has
    // been used.
    if (!stored) {
        fields.insert(QStringLiteral("disable"), false);
        fields.insert(QStringLiteral("useRafPrice"), false);
        fields.insert(QStringLiteral("rafFiyatiKurus"), 0);
        fields.insert(QStringLiteral("urunSayisi"), 0);
        fields.insert(QStringLiteral("stokKontrolu"), false);
    }
    return change(context, QStringLiteral("POST rest-functions/v2/rafEkleDuzenle"),
                  [&](const WriteTransaction &) {
                      const Record saved =
                          stored ? otUpdate(context, kShelfClass, stored->objectId, fields)
                                 : context.store->create(context.accountNo, kShelfClass, fields);
                      return ok(otShelfJson(context, saved));
                  });
}

// Removes one shelf. Pieces still counted on it are not booked anywhere: they were part of the
// warehouse's stock, and unshelvedCount sees them as free once the shelf is gone.
Reply removeShelf(const RequestContext &context)
{
    otRequireCode(context);
    const Record shelf = callersShelf(context, requireId(context.body, QStringLiteral("id"),
                                                         QStringLiteral("Raf seçilmelidir.")));
    return change(context, QStringLiteral("POST rest-functions/v2/rafSil"),
                  [&](const WriteTransaction &) {
                      context.store->remove(context.accountNo, kShelfClass, shelf.objectId);
                      return ok({{QStringLiteral("objectId"), shelf.objectId}});
                  });
}

// The server function for the same "disable" field as switchShelfState. It names the shelf in the
// body and takes the texts "0" and "1", where "1" switches the shelf off.
Reply switchShelf(const RequestContext &context)
{
    const Record shelf = callersShelf(context, requireId(context.body, QStringLiteral("id"),
                                                         QStringLiteral("Raf seçilmelidir.")));
    const bool disable =
        requireOneOf(context.body, QStringLiteral("disable"),
                     {QStringLiteral("0"), QStringLiteral("1")},
                     QStringLiteral("Raf durumu \"0\" ya da \"1\" olmalıdır.")) == u"1";
    return change(context, QStringLiteral("POST rest-functions/v2/rafDurumGuncelle"),
                  [&](const WriteTransaction &) {
                      return ok(
                          otShelfJson(context, otUpdate(context, kShelfClass, shelf.objectId,
                                                        {{QStringLiteral("disable"), disable}})));
                  });
}

// ---- test control
// --------------------------------------------------------------------------------

RequestContext controlContext(StandinServer &server, const QString &accountNo)
{
    // No caller is filled in, which is why the control actions look up machines with otMachine and
    // not through the branch check of callersMachine.
    RequestContext context;
    context.store = &server.store();
    context.accountNo = accountNo;
    context.server = &server;
    return context;
}

//! {"accountNo", "deviceId", "offline", "jam"}: the machine goes off line or back, jams or is
//! cleared; a flag left out stays as it is.
Reply controlDevice(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const RequestContext context = controlContext(server, accountNo);
    const Record machine = otMachine(context, body.value(QStringLiteral("deviceId")).toString());
    QJsonObject changes;
    for (const QString &flag : {QStringLiteral("offline"), QStringLiteral("jam")}) {
        // Only a real boolean counts as given; the text "true" or a null is passed over like a
        // flag left out.
        if (body.value(flag).isBool())
            changes.insert(flag, body.value(flag));
    }
    // This action does not go through the idempotent run, so it opens and commits its transaction
    // itself. Applying the same flags twice gives the same state.
    WriteTransaction transaction(server.store());
    const Record changed = otUpdate(context, machine.className, machine.objectId, changes);
    transaction.commit();
    // Both flags are answered from the updated record, including one that was not sent; a flag
    // never set reads as false.
    return ok(
        {{QStringLiteral("objectId"), changed.objectId},
         {QStringLiteral("offline"), changed.fields.value(QStringLiteral("offline")).toBool()},
         {QStringLiteral("jam"), changed.fields.value(QStringLiteral("jam")).toBool()}});
}

//! {"accountNo", "deviceId", "motorId"}: the member of the machine's open cashless session
//! chooses a shelf at the machine. The sale is booked as a remote vend is, once per session:
//! a repeat of the choice answers the first, and the session closes with it.
Reply controlMdbSelect(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    // Not const, unlike in controlDevice: the caller is filled in once the session is known.
    RequestContext context = controlContext(server, accountNo);
    const Record machine = otMachine(context, body.value(QStringLiteral("deviceId")).toString());
    VendOrder order;
    order.machineId = machine.objectId;
    // Taken from the record found, so the request does not have to state the generation.
    order.v1 = machine.className == kV1Class;
    order.motorId = body.value(QStringLiteral("motorId")).toString();
    order.via = QStringLiteral("mdb");
    QList<Record> sessions =
        otAll(context, kSessionClass, {{QStringLiteral("otomatId"), machine.objectId}});
    std::optional<Record> session = otOpenSession(context, machine.objectId);
    // After a sale the session is closed, and a repeated choice would find none open. Falling back
    // to the last one listed leads the repeat to the same session id, hence to the same key and
    // the first answer.
    if (!session && !sessions.isEmpty())
        session = sessions.last();
    if (!session)
        throw Refusal(409, QStringLiteral("Otomatta açık bir oturum yok."));
    order.userId = session->fields.value(QStringLiteral("userId")).toString();
    // The sale is made in the name of the staff member who opened the session. If that user no
    // longer exists, the caller stays empty and the sale goes on.
    if (const auto staff = otGet(context, stock::kUserClass,
                                 session->fields.value(QStringLiteral("createdUserId")).toString()))
        context.caller = *staff;
    // The key is made from the session and not from a header, so one session books one sale,
    // whichever shelf a second choice names.
    return idempotency::runIdempotent(
        server.store(), accountNo, order.userId, QStringLiteral("mdb-") + session->objectId,
        QStringLiteral("MDB otomat-panel secim"), [&](const WriteTransaction &transaction) {
            // Needed for the fallback above: a closed session for which no first answer is kept
            // must not book a sale.
            if (!session->fields.value(QStringLiteral("open")).toBool())
                throw Refusal(409, QStringLiteral("Otomatta açık bir oturum yok."));
            const Reply reply = otVend(context, transaction, order);
            // Closed in the same write as the sale, after it. When otVend refuses, this line is
            // not reached and the session stays open for another choice.
            server.store().update(accountNo, kSessionClass, session->objectId,
                                  {{QStringLiteral("open"), false}});
            return reply;
        });
}

// Binds each handler to its path and permission. Paths with ":id" give the handler its id through
// context.param(), while the server functions at the end read theirs from the body.
void registerOtomatPanelRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    // Builds a guard that is satisfied by any one of the module's codes, for data that several
    // pages read.
    const auto anyOf = [](std::initializer_list<const char *> codes) {
        QStringList list;
        for (const char *code : codes)
            list.append(QString::fromLatin1(code));
        return Guard::anyPermission(kModule, list);
    };
    const Guard home = allowed("homeContent");
    const Guard shelfSettings = allowed("otomatRafDuzenle");
    // From here to the end of the function this name means the guard, not the listing function
    // above.
    const Guard machineList = allowed("otomatlar");
    const Guard shelfConfig = allowed("otomatRaflarConfig");
    // Pages of several codes read the machines and the products.
    const Guard anyMachinePage =
        anyOf({"homeContent", "otomatlar", "otomatRaflarConfig", "otomatRafDuzenle"});
    const Guard productPages = anyOf({"otomatRafDuzenle", "otomatUrunGrubu"});

    routes.add("GET", kPath + QStringLiteral("otomat-home-page"), homePage, home);
    routes.add("GET", kPath + QStringLiteral("otomatlar"), machines, anyMachinePage);
    routes.add("GET", kPath + QStringLiteral("otomat-raflari/:id"), shelves,
               anyOf({"homeContent", "otomatRaflarConfig"}));
    routes.add("GET", kPath + QStringLiteral("otomat-raflari-report"), shelvesReport,
               shelfSettings);
    routes.add("GET", kPath + QStringLiteral("depo-guncelleme-hazirla/:id"), prepareDepot,
               machineList);
    routes.add("PATCH", kPath + QStringLiteral("depo-guncelle/:id"), updateDepot, machineList);
    // The product search also lists the sales reports' products.
    const Guard productSearch = Guard::anyOf(
        {anyOf({"otomatRafDuzenle", "otomatUrunGrubu", "otomatSatislari", "otomatSatisOzeti"}),
         Guard::authority(QStringLiteral("st_sales_page"))});
    routes.add("GET", kPath + QStringLiteral("urun-arama"), searchProducts, productSearch);
    routes.add("GET", kPath + QStringLiteral("urun-kategori-listesi"), productGroups, productPages);
    routes.add("GET", kPath + QStringLiteral("kategori-urunleri/:id"), groupProducts, productPages);

    routes.add("PATCH", kPath + QStringLiteral("raf-stok-kontrol-guncelle/:id"), switchStockControl,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-durum-guncelle/:id"), switchShelfState,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-kritik-stok-guncelle/:id"), setCriticalLevel,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-kapasite-guncelle/:id"), setCapacity,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-fiyat-degistir/:id"), setShelfPrice,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-fiyat-durum-degistir/:id"), switchShelfPrice,
               shelfSettings);
    routes.add("PATCH", kPath + QStringLiteral("raf-urun-degistir/:id"), changeProduct,
               shelfSettings);
    routes.add("POST", kPath + QStringLiteral("raf-urun-yukle-cikar/:id"), loadUnload,
               shelfSettings);
    // Shares updateShelf with the PATCH routes: the shelf record remains, only its product and
    // count are cleared.
    routes.add("DELETE", kPath + QStringLiteral("raf-urun-temizle/:id"), clearProduct,
               shelfSettings);

    // Session and remote vend are started from the home page, so its permission covers them; the
    // right to edit shelves is not enough.
    routes.add("POST", kPath + QStringLiteral("mdb-oturum-baslat"), startSession, home);
    routes.add("POST", kPath + QStringLiteral("komut-gonder"), sendCommand, home);

    // The list and the conversion itself both need an administrator, not merely the permission for
    // the machine page.
    routes.add("GET", kPath + QStringLiteral("v1-to-v3-hazirla"), prepareConversion,
               Guard::administrator());
    routes.add("POST", kPath + QStringLiteral("v1-to-v3"), convert, Guard::administrator());

    // Machines and shelves have separate permissions: whoever may define shelves cannot thereby
    // add or remove machines.
    setup.registerFunction(QStringLiteral("otomat-ekle"), addMachine, machineList);
    setup.registerFunction(QStringLiteral("otomat-guncelle"), updateMachine, machineList);
    setup.registerFunction(QStringLiteral("otomat-sil"), removeMachine, machineList);
    setup.registerFunction(QStringLiteral("rafEkleDuzenle"), saveShelf, shelfConfig);
    setup.registerFunction(QStringLiteral("rafSil"), removeShelf, shelfConfig);
    setup.registerFunction(QStringLiteral("rafDurumGuncelle"), switchShelf, shelfConfig);

    // These handlers get the server and the bare body instead of a request context, so they build
    // theirs with controlContext.
    setup.registerTestControlAction(QStringLiteral("otomat-device"), "POST", controlDevice);
    setup.registerTestControlAction(QStringLiteral("otomat-mdb-select"), "POST", controlMdbSelect);
}

// registerOtomatPanelRoutes is local to this file and is handed on here alone. The object may look
// unused, but without it the module's routes, functions and control actions would not be
// registered.
const RouteFile registered{"otomat-panel", &registerOtomatPanelRoutes};

} // namespace
} // namespace otomat
} // namespace standin
