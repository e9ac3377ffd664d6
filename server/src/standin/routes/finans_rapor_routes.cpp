// Module path "finans": the cash-flow report ("gelir-gider-rapor") and the movements of the
// registers ("kasa-hareketleri") and of the bank accounts ("banka-hareketleri"), read from the
// club's money movements ("FinansHareket", finans_tahsilat_shared.h) on every request; nothing
// is canned.
//
// A movement that is not cancelled is a row: its moment (tarih, or its seeding day), branch,
// member, staff member who booked it, direction, amount in the main currency ("meblag") and
// source: "nakit" through a register ("cash"), "kk" (a card through a bank's POS) and "eft" (a
// transfer) through a bank account ("bank"). A movement carries what its income was for, in
// the fields every cash-flow report files it by (tahsilat::IncomeKinds): its order's kind, the
// instalment it pays ("odemePlani", no order), or its own kind (a till sale, a wallet load, a
// locker rental, a card fee, a mobile QR definition).
//
// Queries: "limit" (0: every row) and "skip", whole numbers from 0; "branch" one branch id or a
// JSON list of the club's branch ids; "startDate" and "expiryDate" (or "endDate") local ISO
// moments, the start not after the end. The cash-flow report also takes "yon" ("", "in",
// "out"), "source" ("", "cash", "bank"), "extraKaynak" ("", "pos", "havaleeft"), "orderBy"
// ("ASC", "DESC"), "kasaId", "bankaId", "bankaHesapId" and "staffId"; its "sum" is the income
// less the expense of every row of the filter, not only of the page. The movement lists take
// "direction" and "kasaId" or "bankAccountId" and "customername" (part of the member's name).
// Anything else is refused (400, Turkish) before a row is read.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>
#include <optional>

namespace standin {
namespace {

namespace ts = tahsilat;

// The records one request joins its movements with, read once.
class MovementBook
{
public:
    // Reads the four small lookup classes whole, so that naming a row's branch, register, account
    // or currency costs no further store access. Users are left out and fetched one at a time by
    // user().
    explicit MovementBook(const RequestContext &context)
        : m_context(context)
        , m_kinds(context)
    {
        for (const Record &record : ts::listAll(context, ts::kBranchClass))
            m_branches.insert(record.objectId, record);
        for (const Record &record : ts::listAll(context, ts::kRegisterClass))
            m_registers.insert(record.objectId, record);
        for (const Record &record : ts::listAll(context, ts::kAccountClass))
            m_accounts.insert(record.objectId, record);
        for (const Record &record : ts::listAll(context, ts::kCurrencyClass))
            m_currencies.insert(record.objectId, record);
        // Without a main currency the member stays a default Record, and currencyName() then works
        // from a record with no fields.
        if (const std::optional<Record> main = ts::mainCurrency(context))
            m_mainCurrency = *main;
    }

    const QHash<QString, Record> &branches() const { return m_branches; }
    const QHash<QString, Record> &accounts() const { return m_accounts; }

    // Looks a user up on first use and keeps the answer, including a miss: an unknown id is stored
    // as nullopt, so a hundred rows naming it ask the store once. An empty id is answered without
    // touching the cache.
    std::optional<Record> user(const QString &id) const
    {
        if (id.isEmpty())
            return std::nullopt;
        auto found = m_users.constFind(id);
        if (found == m_users.constEnd())
            found =
                m_users.insert(id, m_context.store->get(m_context.accountNo, ts::kUserClass, id));
        return *found;
    }
    // Gives empty text both for no id and for an unknown user. Callers that want null in the reply
    // pass the result through textOrNull.
    QString userName(const QString &id) const
    {
        const std::optional<Record> record = user(id);
        return record ? record->fields.value(QStringLiteral("nameSurname")).toString() : QString();
    }
    QString branchName(const QString &id) const
    {
        // value() yields a default Record for an unknown id, so the name comes out empty instead
        // of failing. The register and account names below work the same way.
        return m_branches.value(id).fields.value(QStringLiteral("branchName")).toString();
    }
    QString registerName(const QString &id) const
    {
        return m_registers.value(id).fields.value(QStringLiteral("name")).toString();
    }
    QString accountName(const QString &id) const
    {
        return m_accounts.value(id).fields.value(QStringLiteral("accountName")).toString();
    }
    QString currencyName(const Record &movement) const
    {
        const QString id = movement.fields.value(QStringLiteral("currencyId")).toString();
        // A movement without a currency id counts as main currency. An id that is set but unknown
        // does not fall back to it; it yields an empty record.
        const Record currency = id.isEmpty() ? m_mainCurrency : m_currencies.value(id);
        return ts::currencyName(currency, m_context.langCode);
    }

    //! What the movement's income was for (finans_tahsilat_shared.h).
    ts::IncomeKind kindOf(const Record &movement) const { return m_kinds.of(movement); }

private:
    // Held by reference, so a book must not outlive the request it was built for. Both report
    // functions keep theirs as a local variable.
    const RequestContext &m_context;
    ts::IncomeKinds m_kinds;
    QHash<QString, Record> m_branches;
    QHash<QString, Record> m_registers;
    QHash<QString, Record> m_accounts;
    QHash<QString, Record> m_currencies;
    Record m_mainCurrency;
    // Mutable because user() is const yet fills it. There is no lock, so one book must not be
    // shared between threads.
    mutable QHash<QString, std::optional<Record>> m_users;
};

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// ---- the query ---------------------------------------------------------------------------------

struct Window
{
    qint64 limit = 0;
    qint64 skip = 0;
    // nullopt means no branch restriction, whereas an empty set would let no movement through.
    // Keep the two apart when changing the filter.
    std::optional<QSet<QString>> branches;
    // Both bounds are inclusive, and each may be missing by itself, which leaves that side open.
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

QString queryText(const QUrlQuery &query, const QString &key)
{
    // Full decoding turns "%2B03:00" into "+03:00", which a zone offset needs. An absent key and a
    // blank value both come back as empty text, which the callers treat as "not given".
    return query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

std::optional<QDateTime> localMoment(const QUrlQuery &query, const QString &key)
{
    const QString text = queryText(query, key);
    if (text.isEmpty())
        return std::nullopt;
    // The pattern demands a full date and time with seconds. Without it the Qt parser would also
    // take a bare "2024-05-01" and read it as midnight, so an end date would quietly lose its
    // whole day.
    static const QRegularExpression local(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?(Z|[+-]\\d{2}:\\d{2})?$"));
    // Starts invalid, so a text of the wrong shape and one naming an impossible day, such as
    // 2024-02-30T00:00:00, end in the same refusal. A text without a zone is taken as local time.
    QDateTime moment;
    if (local.match(text).hasMatch())
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, texts::queryIsoMomentInvalid(key));
    return moment;
}

// Exactly one of `allowed`; the empty text is "all".
QString oneOf(const QUrlQuery &query, const QString &key, const QStringList &allowed)
{
    // The comparison is case-sensitive, so "asc" is refused where "ASC" is accepted. Callers must
    // handle the empty result as "no filter".
    const QString value = queryText(query, key);
    if (!value.isEmpty() && !allowed.contains(value))
        throw Refusal(400, QStringLiteral("Geçersiz \"%1\" değeri: %2 (geçerli: %3).")
                               .arg(key, value, allowed.join(QStringLiteral(", "))));
    return value;
}

QString optionalPlainId(const QUrlQuery &query, const QString &key)
{
    // Checks the form of the id, not whether it exists. A well-formed id that matches nothing
    // gives an empty list with a sum of zero, not a refusal.
    const QString id = queryText(query, key);
    if (!id.isEmpty() && !isPlainId(id))
        throw Refusal(400, QStringLiteral("Geçersiz kimlik: ") + key);
    return id;
}

// Gathers what both kinds of report share. The name of the end parameter is passed in because the
// cash-flow report calls it "expiryDate" and the movement lists "endDate". The book must be built
// beforehand, since branch ids are checked against it.
Window windowOf(const RequestContext &context, const MovementBook &book, const QString &endKey)
{
    Window window;
    const QueryPage page = queryPage(context.query, {.refusal = texts::reportPaging()});
    window.limit = page.limit;
    window.skip = page.skip;
    window.branches = Guard::branchFilter(context);
    // A branch id from outside the club is refused, not ignored; filtering by it would give an
    // empty report that looks like a branch without movements.
    if (window.branches) {
        for (const QString &id : *window.branches) {
            if (!book.branches().contains(id))
                throw Refusal(400, QStringLiteral("Bu kulübün şubesi değil: ") + id);
        }
    }
    window.from = localMoment(context.query, QStringLiteral("startDate"));
    window.to = localMoment(context.query, endKey);
    // Equal bounds are allowed and select the movements of exactly that moment.
    if (window.from && window.to && *window.from > *window.to)
        throw Refusal(400, texts::startAfterEnd());
    return window;
}

// ---- the movements -----------------------------------------------------------------------------

struct Movement
{
    Record record;
    QDateTime moment;
    // Whole kuruş, so sums stay exact. The direction is kept apart in "income", and the totals
    // subtract the amount where that is false.
    qint64 kurus = 0;
    bool income = false;
    //! "nakit", "kk" or "eft".
    QString sourceType;
};

bool cashSource(const QString &sourceType)
{
    // The whole split between register and bank rests on this test: whatever is not "nakit" is
    // treated as a bank movement, in the filters as well as in the rows.
    return sourceType == QLatin1String("nakit");
}

// The movements of the window, oldest first (or newest first with `descending`).
QList<Movement> movementsOf(const RequestContext &context, const Window &window,
                            bool descending = false)
{
    // Returns the complete filtered list, not a page, because the callers still narrow it and then
    // need its count and sum. Branch and window are tested before the amount and source are read.
    QList<Movement> out;
    for (const Record &record : ts::listAll(context, ts::kPaymentClass)) {
        // Cancelled movements go first, so they appear in no row, count or sum of any of the three
        // reports.
        if (ts::isCancelled(record))
            continue;
        if (window.branches &&
            !window.branches->contains(record.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        Movement movement;
        movement.record = record;
        movement.moment = ts::movementMoment(record);
        // A movement exactly on a bound is kept. With an end of 23:59:59, one stamped 23:59:59.500
        // is already outside.
        if ((window.from && movement.moment < *window.from) ||
            (window.to && movement.moment > *window.to))
            continue;
        movement.kurus = ts::storedKurus(record, QStringLiteral("meblag"));
        // Anything other than "in", a missing direction included, counts as an expense and lowers
        // the sum.
        movement.income =
            record.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in");
        movement.sourceType = record.fields.value(QStringLiteral("sourceType")).toString();
        out.append(std::move(movement));
    }
    // The id breaks ties between equal moments. std::sort does not keep the order of equals, so
    // without it a movement could show up on two pages or on none between requests. The tie-break
    // turns round as well, making the descending order the exact reverse of the ascending one.
    std::sort(out.begin(), out.end(), [descending](const Movement &a, const Movement &b) {
        if (a.moment != b.moment)
            return descending ? a.moment > b.moment : a.moment < b.moment;
        return descending ? a.record.objectId > b.record.objectId
                          : a.record.objectId < b.record.objectId;
    });
    return out;
}

// Cuts the page out of the sorted list and turns its movements into JSON through "row". The rest
// of the list is never rendered, so lookups made for a row are limited to the page.
template <typename Row>
QJsonArray pageOf(const QList<Movement> &movements, const Window &window, Row row)
{
    QJsonArray items;
    // Clamping keeps the range inside the list. For 25 movements, skip 20 and limit 10 give 20 to
    // 25, five rows; skip 40 gives 25 to 25, an empty page. Limit 0 runs to the end.
    const qint64 from = std::min<qint64>(window.skip, movements.size());
    const qint64 to = window.limit > 0 ? std::min<qint64>(movements.size(), from + window.limit)
                                       : movements.size();
    for (qint64 i = from; i < to; ++i)
        items.append(row(movements.at(i)));
    return items;
}

// ---- the cash-flow report ----------------------------------------------------------------------

QJsonObject cashFlowRow(const MovementBook &book, const Movement &movement)
{
    // The member id is passed on even when no such user is found, with a null name beside it;
    // movementRow below sends null for both. An unknown staff member gives empty text, not null.
    const QJsonObject &fields = movement.record.fields;
    const bool cash = cashSource(movement.sourceType);
    const QString memberId = fields.value(QStringLiteral("userId")).toString();
    QJsonObject row{
        {QStringLiteral("objectId"), movement.record.objectId},
        {QStringLiteral("base_date"), ts::isoText(movement.moment)},
        {QStringLiteral("branchname"),
         book.branchName(fields.value(QStringLiteral("branchId")).toString())},
        {QStringLiteral("nameSurname"), textOrNull(book.userName(memberId))},
        {QStringLiteral("userId"), textOrNull(memberId)},
        {QStringLiteral("note"), fields.value(QStringLiteral("aciklama")).toString()},
        {QStringLiteral("createdusername"),
         book.userName(fields.value(QStringLiteral("staffId")).toString())},
        {QStringLiteral("direction"),
         movement.income ? QStringLiteral("in") : QStringLiteral("out")},
        {QStringLiteral("total"), moneyToWire(movement.kurus)},
        {QStringLiteral("source"), cash ? QStringLiteral("cash") : QStringLiteral("bank")},
        {QStringLiteral("evrakNo"), fields.value(QStringLiteral("evrakNo")).toString()},
        {QStringLiteral("extraType"), cash ? QJsonValue(QJsonValue::Null)
                                           : QJsonValue(movement.sourceType == QLatin1String("kk")
                                                            ? QStringLiteral("pos")
                                                            : QStringLiteral("havaleeft"))},
        {QStringLiteral("sanalpos"), fields.contains(QStringLiteral("sanalpos"))
                                         ? fields.value(QStringLiteral("sanalpos"))
                                         : QJsonValue(QJsonValue::Null)},
    };
    // Exactly one of the two keys is present, matching "source": the register's name for cash, the
    // account's name for the rest.
    if (cash)
        row.insert(QStringLiteral("kasaadi"),
                   book.registerName(fields.value(QStringLiteral("kasaId")).toString()));
    else
        row.insert(QStringLiteral("bankahesapadi"),
                   book.accountName(fields.value(QStringLiteral("hesapId")).toString()));

    // What the income was for: the summaries file it by these fields.
    book.kindOf(movement.record).writeTo(row);
    return row;
}

Reply gelirGiderRapor(const RequestContext &context)
{
    // Comes first because windowOf needs its branches. All query parameters are then read and
    // checked before the movements are listed, so a bad one is refused without that work.
    const MovementBook book(context);
    const Window window = windowOf(context, book, QStringLiteral("expiryDate"));
    const QUrlQuery &query = context.query;
    const QString yon =
        oneOf(query, QStringLiteral("yon"), {QStringLiteral("in"), QStringLiteral("out")});
    const QString source =
        oneOf(query, QStringLiteral("source"), {QStringLiteral("cash"), QStringLiteral("bank")});
    const QString extraKaynak = oneOf(query, QStringLiteral("extraKaynak"),
                                      {QStringLiteral("pos"), QStringLiteral("havaleeft")});
    const QString orderBy =
        oneOf(query, QStringLiteral("orderBy"), {QStringLiteral("ASC"), QStringLiteral("DESC")});
    const QString kasaId = optionalPlainId(query, QStringLiteral("kasaId"));
    const QString bankaId = optionalPlainId(query, QStringLiteral("bankaId"));
    const QString bankaHesapId = optionalPlainId(query, QStringLiteral("bankaHesapId"));
    const QString staffId = optionalPlainId(query, QStringLiteral("staffId"));

    // An empty "orderBy" sorts like "ASC", oldest first.
    QList<Movement> movements = movementsOf(context, window, orderBy == QLatin1String("DESC"));
    // The filters add up: a movement stays only if it passes every one that was given, and an
    // empty one is skipped. They run on the whole window before paging, so count, sum and pages
    // describe the same set.
    movements.removeIf([&](const Movement &movement) {
        const QJsonObject &fields = movement.record.fields;
        const bool cash = cashSource(movement.sourceType);
        // Compares two yes/no answers. With "out" the right side is false, so an expense (false)
        // stays and an income (true) goes.
        if (!yon.isEmpty() && movement.income != (yon == QLatin1String("in")))
            return true;
        if (!source.isEmpty() && cash != (source == QLatin1String("cash")))
            return true;
        // Cash has to be ruled out separately. For "havaleeft" both sides of the comparison are
        // false on a cash movement, which would otherwise pass as a transfer.
        if (!extraKaynak.isEmpty() && (cash || (movement.sourceType == QLatin1String("kk")) !=
                                                   (extraKaynak == QLatin1String("pos"))))
            return true;
        // Asking for a register also drops the bank movements, whatever their "kasaId" field
        // holds.
        if (!kasaId.isEmpty() &&
            (!cash || fields.value(QStringLiteral("kasaId")).toString() != kasaId))
            return true;
        // Left empty for cash, so either bank filter below removes cash movements: an empty id
        // equals no requested account and finds no account record.
        const QString account =
            cash ? QString() : fields.value(QStringLiteral("hesapId")).toString();
        if (!bankaHesapId.isEmpty() && account != bankaHesapId)
            return true;
        // The filter reaches the bank through the account's record. A movement whose account is
        // unknown has an empty bank id and drops out.
        if (!bankaId.isEmpty() &&
            book.accounts().value(account).fields.value(QStringLiteral("bankId")).toString() !=
                bankaId)
            return true;
        if (!staffId.isEmpty() && fields.value(QStringLiteral("staffId")).toString() != staffId)
            return true;
        return false;
    });
    // Added up over the filtered list, not the page. An income of 50000 kuruş and an expense of
    // 20000 give 30000 on each page; with more expense than income the sum is negative.
    qint64 net = 0;
    for (const Movement &movement : std::as_const(movements))
        net += movement.income ? movement.kurus : -movement.kurus;
    const QJsonArray items = pageOf(movements, window, [&book](const Movement &movement) {
        return cashFlowRow(book, movement);
    });
    // "totalCount" is the number of rows before paging, from which a client can work out how many
    // pages there are.
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), double(movements.size())},
               {QStringLiteral("sum"), moneyToWire(net)}});
}

// ---- register and bank account movements -------------------------------------------------------

QJsonObject movementRow(const MovementBook &book, const Movement &movement, bool bank)
{
    const QJsonObject &fields = movement.record.fields;
    const QString memberId = fields.value(QStringLiteral("userId")).toString();
    // One lookup decides the name, the "userId" and the avatar, so a row never carries the id of a
    // member that was not found.
    const std::optional<Record> member = book.user(memberId);
    const QString name =
        member ? member->fields.value(QStringLiteral("nameSurname")).toString() : QString();
    QJsonObject row{
        {QStringLiteral("objectId"), movement.record.objectId},
        {QStringLiteral("branch"),
         QJsonObject{{QStringLiteral("branchName"),
                      book.branchName(fields.value(QStringLiteral("branchId")).toString())}}},
        {QStringLiteral("tarih"), ts::isoText(movement.moment)},
        {QStringLiteral("uname"), textOrNull(name)},
        {QStringLiteral("customername"), textOrNull(name)},
        {QStringLiteral("userId"), member ? QJsonValue(memberId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("amount"), moneyToWire(movement.kurus)},
        {QStringLiteral("currency"),
         QJsonObject{{QStringLiteral("currencyName"), book.currencyName(movement.record)}}},
        {QStringLiteral("direction"),
         movement.income ? QStringLiteral("in") : QStringLiteral("out")},
        {QStringLiteral("evrakNo"), textOrNull(fields.value(QStringLiteral("evrakNo")).toString())},
    };
    // Without a member the "avatar" key is missing altogether, not null.
    if (member)
        row.insert(QStringLiteral("avatar"),
                   QJsonObject{{QStringLiteral("avatarUrl"),
                                member->fields.value(QStringLiteral("avatarUrl")).toString()},
                               {QStringLiteral("uname"), name},
                               {QStringLiteral("isWoman"),
                                member->fields.value(QStringLiteral("isWoman")).toBool(false)}});
    if (bank) {
        row.insert(
            QStringLiteral("bankaccount"),
            QJsonObject{{QStringLiteral("accountName"),
                         book.accountName(fields.value(QStringLiteral("hesapId")).toString())}});
        // The words differ from the cash-flow report: a card movement is "card" here, while there
        // it has the source "bank" and the extra type "pos".
        row.insert(QStringLiteral("source"), movement.sourceType == QLatin1String("kk")
                                                 ? QStringLiteral("card")
                                                 : QStringLiteral("bank"));
    } else {
        row.insert(
            QStringLiteral("kasa"),
            QJsonObject{{QStringLiteral("name"),
                         book.registerName(fields.value(QStringLiteral("kasaId")).toString())}});
        row.insert(QStringLiteral("source"), QStringLiteral("cash"));
    }
    return row;
}

// Serves both movement lists. The "bank" flag picks the query key, the stored field to compare,
// which movements stay and the shape of the rows; these must change together.
Reply sourceMovements(const RequestContext &context, bool bank)
{
    const MovementBook book(context);
    const Window window = windowOf(context, book, QStringLiteral("endDate"));
    const QUrlQuery &query = context.query;
    const QString direction =
        oneOf(query, QStringLiteral("direction"), {QStringLiteral("in"), QStringLiteral("out")});
    // The query's name and the stored one differ for banks: "bankAccountId" is compared with the
    // field "hesapId". For registers both are "kasaId".
    const QString accountKey = bank ? QStringLiteral("bankAccountId") : QStringLiteral("kasaId");
    const QString account = optionalPlainId(query, accountKey);
    const QString customer = queryText(query, QStringLiteral("customername"));
    if (customer.size() > 100)
        throw Refusal(400, QStringLiteral("Müşteri adı en çok 100 karakter olabilir."));

    // The lists are always newest first; unlike the cash-flow report they read no "orderBy".
    QList<Movement> movements = movementsOf(context, window, true);
    movements.removeIf([&](const Movement &movement) {
        const QJsonObject &fields = movement.record.fields;
        // Drops the other side's movements. With "bank" true a cash movement gives true == true
        // and goes; with it false a card or transfer gives false == false and goes.
        if (cashSource(movement.sourceType) == bank)
            return true;
        if (!direction.isEmpty() && movement.income != (direction == QLatin1String("in")))
            return true;
        if (!account.isEmpty() &&
            fields.value(bank ? QStringLiteral("hesapId") : QStringLiteral("kasaId")).toString() !=
                account)
            return true;
        // Needs the user of each movement that got this far, not just of the page; the book's
        // cache keeps that to one store lookup per member. A movement without a member has an
        // empty name and cannot match.
        if (!customer.isEmpty() && !book.userName(fields.value(QStringLiteral("userId")).toString())
                                        .contains(customer, Qt::CaseInsensitive))
            return true;
        return false;
    });
    // Covers everything the filters left, as in the cash-flow report, so a search by customer
    // gives that selection's net amount.
    qint64 net = 0;
    for (const Movement &movement : std::as_const(movements))
        net += movement.income ? movement.kurus : -movement.kurus;
    const QJsonArray items = pageOf(movements, window, [&book, bank](const Movement &movement) {
        return movementRow(book, movement, bank);
    });
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), double(movements.size())},
               {QStringLiteral("sum"), moneyToWire(net)}});
}

void registerFinansRaporRoutes(RouteSetup &setup)
{
    // Each of the three routes has its own permission, so a caller can be given the register list
    // without the bank list or the report.
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/gelir-gider-rapor"), gelirGiderRapor,
               Guard::permission(QStringLiteral("finans"), QStringLiteral("st_kasa_gelir_gider")));
    // Handlers receive nothing but the context, so the lambda fixes the flag: false for registers
    // here, true for bank accounts below.
    routes.add(
        "GET", QStringLiteral("finans/kasa-hareketleri"),
        [](const RequestContext &context) { return sourceMovements(context, false); },
        Guard::permission(QStringLiteral("finans"), QStringLiteral("kasaHareketleri")));
    routes.add(
        "GET", QStringLiteral("finans/banka-hareketleri"),
        [](const RequestContext &context) { return sourceMovements(context, true); },
        Guard::permission(QStringLiteral("finans"), QStringLiteral("bankaHareketleri")));
}

const RouteFile registered{"finans-rapor", &registerFinansRaporRoutes};

} // namespace
} // namespace standin
