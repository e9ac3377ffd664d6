// Vending machines, module path "otomat-panel", the reading side and the product groups: the
// machines' log, the server functions "otomatSatislari" (the sales report) and
// "otomatStokOzet" (what each product sold), and the changes of the vending product groups.
// The records are those of otomat_shared.h.

#include "core/text/turkish_text.h"
#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/otomat_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QMap>

namespace standin {
namespace otomat {
namespace {

const QString kPath = QStringLiteral("otomat-panel/");

// Without a value in `branches` the caller is not limited and every record passes. With a set, the
// record's "branchId" must be in it; a record lacking that field is looked up as "", so it stays
// hidden unless the set holds "" itself.
bool visible(const std::optional<QSet<QString>> &branches, const Record &record)
{
    return !branches ||
           branches->contains(record.fields.value(QStringLiteral("branchId")).toString());
}

//! A period bound of a body or a query: none for an empty text, 400 for one that is no date.
QDateTime periodBound(const QString &text)
{
    // A client may send the literal word "null" for an empty date field, so it counts as no bound.
    // The invalid QDateTime returned here is the sign for "open" that inPeriod reads, which is why
    // an unreadable text has to throw instead: passed on, it would silently widen the period to
    // everything.
    if (text.trimmed().isEmpty() || text == u"null")
        return {};
    // The text may carry milliseconds or not. A date alone gives the start of that day, and a time
    // without an offset is read as local time.
    const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: ISO-8601 biçiminde olmalıdır."));
    return moment;
}

// Both ends belong to the period, and an invalid bound leaves its side open: with only `start`
// set, a moment equal to `start` or later passes; with neither set, everything does.
bool inPeriod(const QDateTime &at, const QDateTime &start, const QDateTime &end)
{
    return (!start.isValid() || at >= start) && (!end.isValid() || at <= end);
}

// Returns an empty object when the id names no user, which callers test with isEmpty() to leave
// the member out of a row. The full name goes out twice, as "nameSurname" and as "uname", because
// deviceLog copies "uname" to the row itself and salesReport copies "nameSurname".
QJsonObject memberJson(const RequestContext &context, const QString &memberId)
{
    const auto member = otGet(context, stock::kUserClass, memberId);
    if (!member)
        return {};
    return {{QStringLiteral("objectId"), member->objectId},
            {QStringLiteral("nameSurname"), member->fields.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("uname"), member->fields.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("avatarUrl"), member->fields.value(QStringLiteral("avatarUrl"))},
            {QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman"))}};
}

// ---- the machines' log
// ---------------------------------------------------------------------------

//! When a log line was written: its own "at", else a seeded line's days from the seeding.
QDateTime logTime(const Record &line)
{
    const QDateTime at =
        QDateTime::fromString(line.fields.value(QStringLiteral("at")).toString(), Qt::ISODate);
    // Filtering, sorting and the "createdAt" of deviceLog all go through this one value, so a line
    // cannot be listed under one time and filtered by another.
    return at.isValid() ? at : stock::skTime(line);
}

// Filters first, sorts newest first, then cuts the page, so "totalCount" is the number of lines
// the caller may see in the period and not the number on the page. A start after the end is not
// refused here, unlike in reportSales: no line matches and the list is empty.
Reply deviceLog(const RequestContext &context)
{
    const QueryPage page = queryPage(context.query);
    const QDateTime start =
        periodBound(context.query.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded));
    const QDateTime end =
        periodBound(context.query.queryItemValue(QStringLiteral("expiryDate"), QUrl::FullyDecoded));
    const auto branches = Guard::callerBranches(context);
    // Each line is kept with its time, so that the text is parsed once per line and not again in
    // every comparison of the sort.
    QList<std::pair<QDateTime, Record>> lines;
    for (const Record &line : otAll(context, kLogClass)) {
        const QDateTime at = logTime(line);
        if (visible(branches, line) && inPeriod(at, start, end))
            lines.append({at, line});
    }
    // Stable, so lines of the same moment keep the order otAll gave them and do not change places
    // between two page requests over the same data.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QJsonArray items;
    for (qsizetype i = page.begin(lines.size()); i < page.end(lines.size()); ++i) {
        const Record &line = lines.at(i).second;
        const QJsonObject &fields = line.fields;
        const QJsonObject member =
            memberJson(context, fields.value(QStringLiteral("userId")).toString());
        // A line the machine reported without a status went through.
        QJsonObject row{
            {QStringLiteral("__className"), QStringLiteral("OtomatLog")},
            {QStringLiteral("objectId"), line.objectId},
            {QStringLiteral("createdAt"), lines.at(i).first.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("type"), fields.value(QStringLiteral("type"))},
            {QStringLiteral("status"),
             fields.value(QStringLiteral("status")).toString(QStringLiteral("ok"))},
            {QStringLiteral("devicename"), fields.value(QStringLiteral("otomatAdi"))},
            {QStringLiteral("title"), fields.value(QStringLiteral("message"))}};
        if (!member.isEmpty()) {
            row.insert(QStringLiteral("avatar"), member);
            row.insert(QStringLiteral("uname"), member.value(QStringLiteral("uname")));
        }
        // The shelf is looked up at reading time, so "raf" shows its present "motorAdi"; a line
        // whose shelf is not found simply has no "raf".
        if (const auto shelf =
                otGet(context, kShelfClass, fields.value(QStringLiteral("rafId")).toString()))
            row.insert(QStringLiteral("raf"), shelf->fields.value(QStringLiteral("motorAdi")));
        // These keys are copied under their own names and only when the line holds them, so a null
        // stored in the line is still passed on as null.
        for (const QString &key : {QStringLiteral("productName"), QStringLiteral("productPrice"),
                                   QStringLiteral("eer"), QStringLiteral("errorMessage")}) {
            if (fields.contains(key))
                row.insert(key, fields.value(key));
        }
        items.append(row);
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), lines.size()}});
}

// ---- the sales reports
// ---------------------------------------------------------------------------

//! The sales a report function's body asks for: the period, the products, the branch (within
//! the caller's), the staff user who vended, the machine.
QList<Record> reportSales(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QDateTime start = periodBound(body.value(QStringLiteral("startDate")).toString());
    const QDateTime end = periodBound(body.value(QStringLiteral("expiryDate")).toString());
    // Checked only when both bounds are given. Equal bounds are accepted and select the sales of
    // exactly that moment.
    if (start.isValid() && end.isValid() && start > end)
        throw Refusal(400, QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    const QStringList products = optionalIdListText(body, QStringLiteral("urunIdList"),
                                                    QStringLiteral("Ürün listesi okunamadı."));
    // A named branch must exist (400 otherwise) and then pass the caller's guard. Only after both
    // checks may it replace the caller's own set below; without requireBranch the narrowing would
    // let a limited caller read a foreign branch.
    const QString branch = body.value(QStringLiteral("branch")).toString().trimmed();
    if (!branch.isEmpty()) {
        if (!otGet(context, stock::kBranchClass, branch))
            throw Refusal(400, texts::branchNotFound());
        Guard::requireBranch(context, branch);
    }
    // The filter is either the caller's branches or a set of the one requested branch, so the loop
    // needs a single test through visible().
    const auto branches =
        branch.isEmpty() ? Guard::callerBranches(context) : std::optional<QSet<QString>>({branch});
    // Neither id is looked up: one that matches nothing gives an empty report, not a refusal.
    const QString staff = body.value(QStringLiteral("staffId")).toString().trimmed();
    const QString machine = body.value(QStringLiteral("otomatId")).toString().trimmed();
    QList<Record> sales;
    // A sale has to pass every filter given, and an empty filter lets all through. The result
    // stays in the order of otAll; ordering is left to the caller, and stockSummary needs none.
    for (const Record &sale : otAll(context, kSaleClass)) {
        const QJsonObject &fields = sale.fields;
        if (!visible(branches, sale) || !inPeriod(stock::skTime(sale), start, end))
            continue;
        if (!products.isEmpty() &&
            !products.contains(fields.value(QStringLiteral("productId")).toString()))
            continue;
        if (!staff.isEmpty() && fields.value(QStringLiteral("createdUserId")).toString() != staff)
            continue;
        if (!machine.isEmpty() && fields.value(QStringLiteral("otomatId")).toString() != machine)
            continue;
        sales.append(sale);
    }
    return sales;
}

// Checks the order and page before reading any sale, takes the filtered sales from reportSales,
// and sorts and sums them whole before cutting the page. "totalCount" and "sum" thus cover the
// full selection and stay the same from page to page.
Reply salesReport(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString order = optionalText(body, QStringLiteral("orderBy")).value_or(QString());
    if (!order.isEmpty() && order != u"ASC" && order != u"DESC")
        throw Refusal(400, QStringLiteral("Sıralama \"ASC\" ya da \"DESC\" olmalıdır."));
    const qint64 skip =
        optionalInt(body, QStringLiteral("skip"), {.min = 0, .max = kMaxPageSkip}).value_or(0);
    const qint64 limit =
        optionalInt(body, QStringLiteral("limit"), {.min = 0, .max = kMaxPageLimit}).value_or(0);
    QList<Record> sales = reportSales(context);
    // Anything but "ASC" sorts newest first, which includes the empty text of a body without
    // "orderBy". Both comparisons are strict, as std::stable_sort requires; with <= or >= equal
    // times would break its ordering rule.
    std::stable_sort(sales.begin(), sales.end(), [order](const Record &a, const Record &b) {
        return order == u"ASC" ? stock::skTime(a) < stock::skTime(b)
                               : stock::skTime(a) > stock::skTime(b);
    });
    // Added up in whole kurus and converted once at the end, so no rounding of single amounts can
    // build up in the sum. A sale without "amountKurus" counts as 0.
    qint64 sumKurus = 0;
    for (const Record &sale : std::as_const(sales))
        sumKurus += sale.fields.value(QStringLiteral("amountKurus")).toInteger();
    // The limit comes first and the skip second. Both are plain integers, so swapping them would
    // still compile and return the wrong page.
    const QueryPage page{limit, skip};
    // A page of every sale ("0") names the same few members, staff, branches and shelves
    // again and again: each is read once.
    QHash<QString, QJsonObject> members;
    // Holds JSON values and not texts, so that an unknown staff id can be remembered as null and
    // is not looked up again for each row.
    QHash<QString, QJsonValue> staffNames;
    QHash<QString, std::optional<Record>> branchRecords;
    QHash<QString, std::optional<Record>> shelves;
    // The empty object of an unknown or missing member is stored too, so sales without a member
    // also cost one lookup in total. The reference returned points into the hash and holds only
    // until the next insert; each row asks once, so it stays valid for that row.
    const auto memberOf = [&](const QString &id) -> const QJsonObject & {
        auto it = members.find(id);
        if (it == members.end())
            it = members.insert(id, memberJson(context, id));
        return *it;
    };
    // A record that was not found is held as an empty optional, so misses are not read again
    // either. Branches and shelves need separate hashes: a row keeps a reference to one of each,
    // and an insert for the shelf into a shared hash could move the branch already referred to.
    const auto recordOf = [&](QHash<QString, std::optional<Record>> &held, const QString &className,
                              const QString &id) -> const std::optional<Record> & {
        auto it = held.find(id);
        if (it == held.end())
            it = held.insert(id, otGet(context, className, id));
        return *it;
    };
    QJsonArray items;
    for (qsizetype i = page.begin(sales.size()); i < page.end(sales.size()); ++i) {
        const Record &sale = sales.at(i);
        const QJsonObject &fields = sale.fields;
        const QString userId = fields.value(QStringLiteral("userId")).toString();
        const QJsonObject &member = memberOf(userId);
        const std::optional<Record> &branch =
            recordOf(branchRecords, stock::kBranchClass,
                     fields.value(QStringLiteral("branchId")).toString());
        const std::optional<Record> &shelf =
            recordOf(shelves, kShelfClass, fields.value(QStringLiteral("rafId")).toString());
        const QString staffId = fields.value(QStringLiteral("createdUserId")).toString();
        // The iterator is used further down in the row, so nothing may be inserted into
        // `staffNames` between here and there.
        auto staffName = staffNames.find(staffId);
        if (staffName == staffNames.end()) {
            const auto staff = otGet(context, stock::kUserClass, staffId);
            staffName = staffNames.insert(
                staffId, staff ? staff->fields.value(QStringLiteral("nameSurname")) : QJsonValue());
        }
        // A branch, shelf or staff user that is not found gives a null under its key. An unknown
        // member differs: value() on the empty object is undefined, so "nameSurname" is dropped,
        // and "user" is not added either, while "userId" is sent as stored.
        QJsonObject row{
            {QStringLiteral("__className"), QStringLiteral("OtomatSatis")},
            {QStringLiteral("objectId"), sale.objectId},
            {QStringLiteral("createdAt"), stock::skTime(sale).toString(Qt::ISODateWithMs)},
            {QStringLiteral("branchname"),
             branch ? branch->fields.value(QStringLiteral("name")) : QJsonValue()},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("nameSurname"), member.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("itemName"), fields.value(QStringLiteral("productName"))},
            {QStringLiteral("devicename"), fields.value(QStringLiteral("otomatAdi"))},
            {QStringLiteral("otomatRafKod"),
             shelf ? shelf->fields.value(QStringLiteral("motorKod")) : QJsonValue()},
            {QStringLiteral("total"),
             moneyToWire(fields.value(QStringLiteral("amountKurus")).toInteger())},
            {QStringLiteral("currencyName"), QStringLiteral("TL")},
            {QStringLiteral("createdusername"), *staffName},
            {QStringLiteral("amount"), 1}};
        if (!member.isEmpty())
            row.insert(QStringLiteral("user"), member);
        items.append(row);
    }
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), sales.size()},
               {QStringLiteral("sum"), moneyToWire(sumKurus)}});
}

// Groups the sales of reportSales by product in one pass, with the same body filters as the sales
// report but no paging. "total_sales_amount" is the number of sales and "total_sales_value" their
// money: two sales of 500 and 525 kurus give a count of 2 and a value made from 1025.
Reply stockSummary(const RequestContext &context)
{
    struct Total
    {
        QString name;
        qint64 count = 0;
        qint64 kurus = 0;
    };
    // An ordered map, so the items come out sorted by product id on every call. Sales without a
    // product id fall together under the key "".
    QMap<QString, Total> totals;
    qint64 sumKurus = 0;
    for (const Record &sale : reportSales(context)) {
        // operator[] creates the entry at a product's first sale, with count and kurus at 0 from
        // the member initializers.
        Total &total = totals[sale.fields.value(QStringLiteral("productId")).toString()];
        // Overwritten with each sale, so if a product was sold under several names, the one from
        // the last sale visited is shown.
        total.name = sale.fields.value(QStringLiteral("productName")).toString();
        total.count += 1;
        const qint64 kurus = sale.fields.value(QStringLiteral("amountKurus")).toInteger();
        total.kurus += kurus;
        sumKurus += kurus;
    }
    QJsonArray items;
    for (auto it = totals.constBegin(); it != totals.constEnd(); ++it)
        items.append(QJsonObject{{QStringLiteral("productId"), it.key()},
                                 {QStringLiteral("productName"), it->name},
                                 {QStringLiteral("total_sales_amount"), it->count},
                                 {QStringLiteral("total_sales_value"), moneyToWire(it->kurus)}});
    // Here "totalCount" is the number of products listed, not of sales, while "sum" covers all
    // sales counted.
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), items.size()},
               {QStringLiteral("sum"), moneyToWire(sumKurus)}});
}

// ---- the product groups
// --------------------------------------------------------------------------

Reply change(const RequestContext &context, const QString &route,
             const std::function<Reply()> &write)
{
    // All group changes go through here. The write gets no transaction argument, but it runs
    // within the one runIdempotent supplies, so what must be consistent with the write has to be
    // read inside the lambda.
    return idempotency::runIdempotent(context, idempotency::keyOf(context), route,
                                      [&write](const WriteTransaction &) { return write(); });
}

// Loads a group and checks the caller's right to its branch in one step. The handlers that take a
// group id call it before touching the group, so an unknown id ends in 404 and a foreign branch is
// left to requireBranch.
Record groupOf(const RequestContext &context, const QString &id)
{
    const auto group = otGet(context, kGroupClass, id);
    if (!group)
        throw Refusal(404, texts::categoryNotFound());
    Guard::requireBranch(context, group->fields.value(QStringLiteral("branchId")).toString());
    return *group;
}

QJsonObject groupJson(const Record &group)
{
    QJsonObject json = group.toJson();
    json.insert(QStringLiteral("__className"), QStringLiteral("ProductGroup"));
    return json;
}

//! A group's name and branch ("" or none: every branch); no other group of that branch
//! (`exceptId` is the group being renamed) has the name, whatever its case and Turkish letters
//! (409).
QJsonObject groupFields(const RequestContext &context, const QString &exceptId = QString())
{
    const QString name = requireText(
        context.body, QStringLiteral("name"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Grup adı boş olamaz.")});
    // A missing "branch" and an empty one both become "", which skips the existence check but
    // still goes to requireBranch, so the guard also decides who may write a group for every
    // branch.
    const QString branch = optionalText(context.body, QStringLiteral("branch")).value_or(QString());
    if (!branch.isEmpty() && !otGet(context, stock::kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, branch);
    // Folded the Turkish way: Qt's case folding keeps "İçecekler" and "içecekler" apart.
    const QString folded = core::TurkishText::fold(name.trimmed());
    // Names clash only where the branch is exactly equal: a group for every branch ("") and a
    // group of one branch may share a name. Stored names are trimmed and folded in the same way as
    // the new one, otherwise the comparison would miss matches. On adding, `exceptId` is empty, so
    // no existing group is passed over.
    for (const Record &group : otAll(context, kGroupClass)) {
        if (group.objectId != exceptId &&
            group.fields.value(QStringLiteral("branchId")).toString() == branch &&
            core::TurkishText::fold(
                group.fields.value(QStringLiteral("groupName")).toString().trimmed()) == folded)
            throw Refusal(409, QStringLiteral("Bu şubede bu adda bir grup zaten var."));
    }
    return {{QStringLiteral("groupName"), name}, {QStringLiteral("branchId"), branch}};
}

Reply addGroup(const RequestContext &context)
{
    // A new group starts active and with an empty product list, whatever the body says about
    // either; products come in through addToGroup only.
    QJsonObject fields = groupFields(context);
    fields.insert(QStringLiteral("isActive"), true);
    fields.insert(QStringLiteral("productIds"), QJsonArray());
    return change(context, QStringLiteral("POST otomat-panel urun-kategori-ekle"), [&] {
        return ok(groupJson(context.store->create(context.accountNo, kGroupClass, fields)));
    });
}

Reply updateGroup(const RequestContext &context)
{
    // Two branches are checked: groupOf tests the one the group has now, groupFields the one it is
    // to get, so moving a group needs the right to both. The body states both fields anew: without
    // "branch" the group is given "" and becomes one for every branch.
    const Record group = groupOf(context, context.param(QStringLiteral("id")));
    const QJsonObject fields = groupFields(context, group.objectId);
    return change(context, QStringLiteral("PATCH otomat-panel urun-kategori-guncelle"), [&] {
        return ok(groupJson(otUpdate(context, kGroupClass, group.objectId, fields)));
    });
}

Reply addToGroup(const RequestContext &context)
{
    // This first groupOf refuses an unknown or foreign group before the product is examined. Only
    // the id is kept, because the list has to be read again inside the write.
    const QString groupId = groupOf(context, context.param(QStringLiteral("id"))).objectId;
    const QString productId =
        requireId(context.body, QStringLiteral("productId"), QStringLiteral("Ürün seçilmelidir."));
    const auto product = otGet(context, stock::kProductClass, productId);
    if (!product || !otIsVendingProduct(*product))
        throw Refusal(400, QStringLiteral("Ürün otomat ürünü olarak tanımlı değil."));
    // The list is read and written in one transaction, so that two additions both stay.
    return change(context, QStringLiteral("POST otomat-panel kategori-urun-ekle"), [&] {
        QJsonArray products =
            groupOf(context, groupId).fields.value(QStringLiteral("productIds")).toArray();
        // Keeps each product at most once in a group, which removeFromGroup relies on when it
        // takes out a single entry.
        if (products.contains(productId))
            throw Refusal(409, QStringLiteral("Ürün bu grupta zaten var."));
        products.append(productId);
        return ok(groupJson(
            otUpdate(context, kGroupClass, groupId, {{QStringLiteral("productIds"), products}})));
    });
}

Reply removeFromGroup(const RequestContext &context)
{
    const QString groupId = groupOf(context, context.param(QStringLiteral("id"))).objectId;
    const QString productId = context.param(QStringLiteral("productId"));
    return change(context, QStringLiteral("DELETE otomat-panel kategori-urun-cikart"), [&] {
        QJsonArray products =
            groupOf(context, groupId).fields.value(QStringLiteral("productIds")).toArray();
        // QJsonArray has no indexOf, so the search runs on a QVariantList copy; positions are the
        // same in both, and `at` can be used on the array. With the list ["a", "b", "c"], removing
        // "b" finds 1 and leaves ["a", "c"].
        const qsizetype at = products.toVariantList().indexOf(productId);
        if (at < 0)
            throw Refusal(404, QStringLiteral("Ürün bu grupta değil."));
        products.removeAt(at);
        return ok(groupJson(
            otUpdate(context, kGroupClass, groupId, {{QStringLiteral("productIds"), products}})));
    });
}

// ---- test control
// --------------------------------------------------------------------------------

// {"accountNo", "count", "branchId"?}: `count` sales of the seeded machines booked now, by the
// seeded staff in turn, on members and without, for the reports at volume. No postings.
Reply syntheticSales(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    // A count that is missing, not a number or not whole reads as -1 and so falls under the same
    // 400 as one out of range.
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 1 || count > 200000)
        throw Refusal(400, QStringLiteral("count 1 ile 200000 arasında olmalıdır."));
    const QString onlyBranch = body.value(QStringLiteral("branchId")).toString();
    RecordStore &store = server.store();
    struct Shelf
    {
        Record shelf;
        Record machine;
        QString productName;
    };
    // Collects the shelves that can sell: their product and their machine must both be found, and
    // with "branchId" given the machine must stand in that branch. The records and the product
    // name are gathered once here, so the loop below only creates.
    QList<Shelf> shelves;
    for (const Record &shelf : store.list(accountNo, kShelfClass)) {
        const QString productId = shelf.fields.value(QStringLiteral("productId")).toString();
        const QString machineId = shelf.fields.value(QStringLiteral("otomatId")).toString();
        const auto product = store.get(accountNo, stock::kProductClass, productId);
        // A machine id may belong to either of two record classes; kV3Class is asked first,
        // kV1Class only when that finds nothing.
        std::optional<Record> machine = store.get(accountNo, kV3Class, machineId);
        if (!machine)
            machine = store.get(accountNo, kV1Class, machineId);
        if (!product || !machine)
            continue;
        if (!onlyBranch.isEmpty() &&
            machine->fields.value(QStringLiteral("branchId")).toString() != onlyBranch)
            continue;
        shelves.append({shelf, *machine,
                        otProductJson(*product).value(QStringLiteral("productName")).toString()});
    }
    // Needed before the loop, which takes i % shelves.size() and would divide by zero with an
    // empty list.
    if (shelves.isEmpty())
        throw Refusal(404, QStringLiteral("Ürünlü raf bulunamadı."));
    const QStringList staff{QStringLiteral("userAdmin1"), QStringLiteral("userStaff1"),
                            QStringLiteral("userSube01")};
    // The last entry is empty, so every fourth sale has no member. With three staff users and four
    // members the pairs repeat after 12 sales: sale 3 is userAdmin1 without a member, sale 4
    // userStaff1 with musteri001.
    const QStringList members{QStringLiteral("musteri001"), QStringLiteral("musteri003"),
                              QStringLiteral("musteri006"), QString()};
    // Read once before the loop, so all sales of one call carry the same moment.
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    // One transaction spans all the creates, so a large count is not committed sale by sale.
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        const Shelf &at = shelves.at(i % shelves.size());
        // Prices run from 500 to 1400 kurus in steps of 25 and start over after 37 sales: i = 0
        // gives 500, i = 36 gives 500 + 900 = 1400, i = 37 gives 500 again. The varied but fixed
        // pattern makes the expected sum of a report computable.
        const qint64 kurus = 500 + (i % 37) * 25;
        store.create(
            accountNo, kSaleClass,
            {{QStringLiteral("otomatId"), at.machine.objectId},
             {QStringLiteral("otomatAdi"), otMachineName(at.machine)},
             {QStringLiteral("rafId"), at.shelf.objectId},
             {QStringLiteral("productId"), at.shelf.fields.value(QStringLiteral("productId"))},
             {QStringLiteral("productName"), at.productName},
             {QStringLiteral("userId"), members.at(i % members.size())},
             {QStringLiteral("branchId"), at.machine.fields.value(QStringLiteral("branchId"))},
             {QStringLiteral("amountKurus"), kurus},
             {QStringLiteral("toplam_tutar"), moneyToWire(kurus)},
             {QStringLiteral("via"), QStringLiteral("sentetik")},
             {QStringLiteral("createdUserId"), staff.at(i % staff.size())},
             {QStringLiteral("at"), now}});
    }
    transaction.commit();
    return ok({{QStringLiteral("created"), count}});
}

void registerOtomatRaporRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // One permission covers all four group changes. It says nothing about branches; those are
    // checked in the handlers through groupOf and groupFields.
    const Guard groups = Guard::permission(kModule, QStringLiteral("otomatUrunGrubu"));
    routes.add("GET", kPath + QStringLiteral("log"), deviceLog,
               Guard::permission(kModule, QStringLiteral("otomatLoglari")));
    routes.add("POST", kPath + QStringLiteral("urun-kategori-ekle"), addGroup, groups);
    routes.add("PATCH", kPath + QStringLiteral("urun-kategori-guncelle/:id"), updateGroup, groups);
    routes.add("POST", kPath + QStringLiteral("kategori-urun-ekle/:id"), addToGroup, groups);
    routes.add("DELETE", kPath + QStringLiteral("kategori-urun-cikart/:id/:productId"),
               removeFromGroup, groups);
    // The reports' own codes or the sales pages' key.
    const Guard salesPages = Guard::authority(QStringLiteral("st_sales_page"));
    // Either guard is enough to call the function. Which sales are then shown is still limited by
    // branch in reportSales.
    setup.registerFunction(
        QStringLiteral("otomatSatislari"), salesReport,
        Guard::anyOf({Guard::permission(kModule, QStringLiteral("otomatSatislari")), salesPages}));
    setup.registerFunction(
        QStringLiteral("otomatStokOzet"), stockSummary,
        Guard::anyOf({Guard::permission(kModule, QStringLiteral("otomatSatisOzeti")), salesPages}));
    setup.registerTestControlAction(QStringLiteral("otomat-satis-sentetik"), "POST",
                                    syntheticSales);
}

// The registration function has internal linkage and cannot be called by name from another source
// file; its address leaves this one only through this object.
const RouteFile registered{"otomat-panel-rapor", &registerOtomatRaporRoutes};

} // namespace
} // namespace otomat
} // namespace standin
