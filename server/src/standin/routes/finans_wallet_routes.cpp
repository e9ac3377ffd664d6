// Module path "finans/sanal-cuzdan": the members' virtual wallets (wallet_ledger.h).
//
//   GET  cuzdan-extre/:userId              one member's wallet movements, newest first
//   GET  artilar, eksiler                  members whose wallet is in credit / in debit
//   GET  cuzdan-hareketleri                every wallet movement of a date range
//   GET  cuzdan-kasaya-aktar-hazirla/:userId  the wallet's totals and the branch's registers
//   GET  cuzdan-kredi-yukle-hazirla        what a credit load of the branch may use
//   POST cuzdan-hediye-kredi, cuzdan-kredi-dusur      a gift, a deduction
//   POST cuzdan-kasaya-aktar/:userId       wallet money into a register
//   POST cuzdan-kredi-yukle                a credit load, paid (with its collection) or not
//
// Permissions of module "finans": "st_cuzdan_page" for a member's wallet (statement, gift,
// deduction, load, transfer), "st_add_payment" besides for a paid load, and "cuzdanHareketleri",
// "cuzdanArtilar", "cuzdanEksiler" for the three reports.
//
// Every POST that moves credit or money takes the idempotency key (idempotency.h): a repeated
// keyed request gets the first answer and books nothing twice. Every check comes before the
// first write, and a refusal (400, a Turkish text) writes nothing.
//
// Amounts come as lira texts or numbers with at most two decimals ("50.0"); a load's "kredi" is
// a whole number of the load's currency, booked into the wallet in the main currency.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <functional>
#include <optional>

namespace standin {
namespace {

namespace ts = tahsilat;

const QString kWalletPath = QStringLiteral("finans/sanal-cuzdan/");

const QString kWalletPage = QStringLiteral("st_cuzdan_page");
const QString kMovementsReport = QStringLiteral("cuzdanHareketleri");
const QString kCreditsReport = QStringLiteral("cuzdanArtilar");
const QString kDebitsReport = QStringLiteral("cuzdanEksiler");

const QString kMemberMissing = texts::memberNotFound();
const QString kBranchMissing = texts::branchNotFound();
const QString kAmountNotPositive = texts::amountNotPositive();

// A member's wallet reply lists are read whole: a club's wallets stay far below this.
constexpr qint64 kMaxRows = 1000000;

// ---- reading -----------------------------------------------------------------------------

std::optional<Record> walletMember(const RequestContext &context, const QString &id)
{
    std::optional<Record> member = ts::liveRecord(context, ts::kUserClass, id);
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        return std::nullopt;
    return member;
}

Record requireMember(const RequestContext &context, const QString &id, int status)
{
    std::optional<Record> member = walletMember(context, id);
    if (!member)
        throw Refusal(status, kMemberMissing);
    return *member;
}

Record requireBranch(const RequestContext &context, const QString &id)
{
    if (id.isEmpty())
        throw Refusal(400, QStringLiteral("Şube seçin."));
    std::optional<Record> branch = ts::liveRecord(context, ts::kBranchClass, id);
    if (!branch)
        throw Refusal(400, kBranchMissing);
    Guard::requireBranch(context, branch->objectId);
    return *branch;
}

// "limit" and "skip" of a list query; a limit of 0 (or none) asks for every row.
QueryPage windowOf(const RequestContext &context)
{
    return queryPage(context.query, {.maxLimit = kMaxRows, .maxSkip = kMaxRows});
}

template <typename T>
QJsonArray pageOf(const QList<T> &rows, const QueryPage &window,
                  const std::function<QJsonObject(const T &)> &describe)
{
    QJsonArray items;
    for (qsizetype at = window.begin(rows.size()); at < window.end(rows.size()); ++at)
        items.append(describe(rows.at(at)));
    return items;
}

QString nameOfBranch(const Record &branch)
{
    const QString name = branch.fields.value(QStringLiteral("branchName")).toString();
    return name.isEmpty() ? branch.fields.value(QStringLiteral("name")).toString() : name;
}

// Records a reply reads many times over (members, staff, branches), read once each.
class RecordCache
{
public:
    explicit RecordCache(const RequestContext &context)
        : m_context(context)
    {}

    std::optional<Record> get(const QString &className, const QString &id)
    {
        const QString key = className + u'/' + id;
        auto found = m_records.find(key);
        if (found == m_records.end())
            found = m_records.insert(
                key, id.isEmpty() ? std::nullopt
                                  : m_context.store->get(m_context.accountNo, className, id));
        return *found;
    }

    QJsonValue branchJson(const QString &id)
    {
        const std::optional<Record> branch = get(ts::kBranchClass, id);
        if (!branch)
            return QJsonValue::Null;
        return QJsonObject{{QStringLiteral("__className"), ts::kBranchClass},
                           {QStringLiteral("objectId"), branch->objectId},
                           {QStringLiteral("branchName"), nameOfBranch(*branch)}};
    }

    QString staffName(const QString &id)
    {
        const std::optional<Record> staff = get(ts::kUserClass, id);
        return staff ? staff->fields.value(QStringLiteral("nameSurname")).toString() : QString();
    }

private:
    const RequestContext &m_context;
    QHash<QString, std::optional<Record>> m_records;
};

QString memberName(const Record &member)
{
    const QJsonObject &fields = member.fields;
    const QString name = fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? fields.value(QStringLiteral("uname")).toString() : name;
}

QString memberScreenName(const Record &member)
{
    const QString uname = member.fields.value(QStringLiteral("uname")).toString();
    return uname.isEmpty() ? memberName(member) : uname;
}

bool memberIsWoman(const Record &member)
{
    const QJsonValue value = member.fields.value(QStringLiteral("isWoman"));
    if (value.isBool())
        return value.toBool();
    return member.fields.value(QStringLiteral("gender")).toString() == QLatin1String("K");
}

QJsonObject avatarOf(const Record &member)
{
    return {
        {QStringLiteral("avatarUrl"), member.fields.value(QStringLiteral("avatarUrl")).toString()},
        {QStringLiteral("uname"), memberScreenName(member)},
        {QStringLiteral("isWoman"), memberIsWoman(member)}};
}

// When the member came to the club: "createdDaysBeforeSeed" moves a seeded member back.
QDateTime registeredAt(const Record &member)
{
    const qint64 days =
        qint64(member.fields.value(QStringLiteral("createdDaysBeforeSeed")).toDouble(0));
    return days > 0 ? member.createdAt.addDays(-days) : member.createdAt;
}

// ---- GET cuzdan-extre/:userId ---------------------------------------------------------------

// The member's wallet movements over every branch (or the "branch" filter when one is sent),
// newest first; "sum" is the wallet balance over all of them.
Reply walletStatement(const RequestContext &context)
{
    const Record member = requireMember(context, context.param(QStringLiteral("userId")), 404);
    const QueryPage window = windowOf(context);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);

    QList<wallet::Posting> postings =
        wallet::list(*context.store, context.accountNo, member.objectId);
    postings.removeIf([&branches](const wallet::Posting &posting) {
        return posting.cancelled || (branches && !branches->contains(posting.branchId));
    });
    std::reverse(postings.begin(), postings.end());

    RecordCache cache(context);
    const std::function<QJsonObject(const wallet::Posting &)> describe =
        [&cache](const wallet::Posting &posting) {
            QJsonObject row{
                {QStringLiteral("__className"), wallet::kPostingClass},
                {QStringLiteral("objectId"), posting.objectId},
                {QStringLiteral("direction"), posting.direction()},
                {QStringLiteral("kind"), wallet::kindName(posting.kind)},
                {QStringLiteral("efektifTarih"), ts::isoText(posting.date)},
                {QStringLiteral("createdAt"), ts::isoText(posting.date)},
                {QStringLiteral("title"), posting.title},
                {QStringLiteral("urunler"), posting.products},
                {QStringLiteral("amount"), moneyToWire(posting.amountKurus)},
                {QStringLiteral("branch"), cache.branchJson(posting.branchId)},
            };
            if (const std::optional<Record> staff = cache.get(ts::kUserClass, posting.staffId))
                row.insert(QStringLiteral("createdUser"),
                           QJsonObject{{QStringLiteral("__className"), ts::kUserClass},
                                       {QStringLiteral("objectId"), staff->objectId},
                                       {QStringLiteral("nameSurname"),
                                        staff->fields.value(QStringLiteral("nameSurname"))}});
            return row;
        };
    return ok({
        {QStringLiteral("items"), pageOf(postings, window, describe)},
        {QStringLiteral("totalCount"), double(postings.size())},
        {QStringLiteral("sum"), moneyToWire(wallet::totalsOf(postings).balanceKurus())},
    });
}

// ---- GET artilar, eksiler ------------------------------------------------------------------

// Members whose wallet balance is above 0 (credits, largest first) or below 0 (debits, deepest
// first), of the members' branches of the "branch" filter; "sum" is their balances' sum.
Reply walletMembers(const RequestContext &context, bool inCredit)
{
    const QueryPage window = windowOf(context);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QHash<QString, qint64> balances =
        wallet::balancesKurus(*context.store, context.accountNo);

    struct MemberRow
    {
        Record member;
        qint64 balanceKurus = 0;
    };
    QList<MemberRow> rows;
    qint64 sum = 0;
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        if (inCredit ? it.value() <= 0 : it.value() >= 0)
            continue;
        const std::optional<Record> member = walletMember(context, it.key());
        if (!member)
            continue;
        if (branches &&
            !branches->contains(member->fields.value(QStringLiteral("branchId")).toString()))
            continue;
        rows.append({*member, it.value()});
        sum += it.value();
    }
    std::sort(rows.begin(), rows.end(), [inCredit](const MemberRow &a, const MemberRow &b) {
        if (a.balanceKurus != b.balanceKurus)
            return inCredit ? a.balanceKurus > b.balanceKurus : a.balanceKurus < b.balanceKurus;
        const int byName = QString::localeAwareCompare(memberName(a.member), memberName(b.member));
        return byName != 0 ? byName < 0 : a.member.objectId < b.member.objectId;
    });

    RecordCache cache(context);
    const std::function<QJsonObject(const MemberRow &)> describe = [&cache](const MemberRow &row) {
        const QJsonObject &fields = row.member.fields;
        const QString registered = ts::isoText(registeredAt(row.member));
        const QString gsm =
            fields.value(QStringLiteral("gsmNo"))
                .toString(fields.value(QStringLiteral("gsm"))
                              .toString(fields.value(QStringLiteral("phone")).toString()));
        return QJsonObject{
            {QStringLiteral("__className"), ts::kUserClass},
            {QStringLiteral("objectId"), row.member.objectId},
            {QStringLiteral("avatar"), avatarOf(row.member)},
            {QStringLiteral("avatarUrl"), fields.value(QStringLiteral("avatarUrl")).toString()},
            {QStringLiteral("branch"),
             cache.branchJson(fields.value(QStringLiteral("branchId")).toString())},
            {QStringLiteral("uname"), memberScreenName(row.member)},
            {QStringLiteral("nameSurname"), memberName(row.member)},
            {QStringLiteral("gsmNo"), gsm},
            {QStringLiteral("isWoman"), memberIsWoman(row.member)},
            {QStringLiteral("credit"), moneyToWire(row.balanceKurus)},
            {QStringLiteral("registerDate"), registered},
            {QStringLiteral("createdAt"), registered},
        };
    };
    return ok({
        {QStringLiteral("items"), pageOf(rows, window, describe)},
        {QStringLiteral("totalCount"), double(rows.size())},
        {QStringLiteral("sum"), moneyToWire(sum)},
    });
}

// ---- GET cuzdan-hareketleri ------------------------------------------------------------------

// Every wallet movement between "startDate" and "expiryDate" (both needed), of the "branch"
// filter, of one staff user ("staffId", empty: everyone), one direction ("direction": "in",
// "out", empty: both), ordered by time ("orderBy" "ASC" or "DESC"); "sum" is loads less
// spending over every matching movement.
Reply walletMovements(const RequestContext &context)
{
    const QUrlQuery &query = context.query;
    const auto moment = [&query](const QString &key) {
        return ts::isoMoment(query.queryItemValue(key, QUrl::FullyDecoded).trimmed());
    };
    const std::optional<QDateTime> start = moment(QStringLiteral("startDate"));
    const std::optional<QDateTime> end = moment(QStringLiteral("expiryDate"));
    if (!start || !end)
        return error(400, QStringLiteral("Başlangıç ve bitiş tarihi seçin."));
    if (*end < *start)
        return error(400, texts::endBeforeStart());
    const QString direction =
        query.queryItemValue(QStringLiteral("direction"), QUrl::FullyDecoded).trimmed();
    if (!direction.isEmpty() && direction != QLatin1String("in") &&
        direction != QLatin1String("out"))
        return error(400, texts::directionInvalid());
    const QString order =
        query.queryItemValue(QStringLiteral("orderBy"), QUrl::FullyDecoded).trimmed().toUpper();
    const bool descending = order == QLatin1String("DESC");
    const QString staffId =
        query.queryItemValue(QStringLiteral("staffId"), QUrl::FullyDecoded).trimmed();
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage window = windowOf(context);

    QList<wallet::Posting> postings = wallet::listAll(*context.store, context.accountNo);
    postings.removeIf([&](const wallet::Posting &posting) {
        return posting.cancelled || posting.date < *start || posting.date > *end ||
               (!direction.isEmpty() && posting.direction() != direction) ||
               (!staffId.isEmpty() && posting.staffId != staffId) ||
               (branches && !branches->contains(posting.branchId));
    });
    if (descending)
        std::reverse(postings.begin(), postings.end());
    qint64 sum = 0;
    for (const wallet::Posting &posting : std::as_const(postings))
        sum += posting.signedKurus();

    RecordCache cache(context);
    const std::function<QJsonObject(const wallet::Posting &)> describe =
        [&cache](const wallet::Posting &posting) {
            QJsonObject row{
                {QStringLiteral("__className"), wallet::kPostingClass},
                {QStringLiteral("objectId"), posting.objectId},
                {QStringLiteral("userId"), posting.memberId},
                {QStringLiteral("branch"), cache.branchJson(posting.branchId)},
                {QStringLiteral("createdAt"), ts::isoText(posting.date)},
                {QStringLiteral("title"), posting.title},
                {QStringLiteral("urunler"), posting.products},
                {QStringLiteral("createdusername"), cache.staffName(posting.staffId)},
                {QStringLiteral("direction"), posting.direction()},
                {QStringLiteral("kind"), wallet::kindName(posting.kind)},
                {QStringLiteral("amount"), moneyToWire(posting.amountKurus)},
            };
            if (const std::optional<Record> member = cache.get(ts::kUserClass, posting.memberId)) {
                row.insert(QStringLiteral("avatar"), avatarOf(*member));
                row.insert(QStringLiteral("uname"), memberScreenName(*member));
                row.insert(QStringLiteral("nameSurname"), memberName(*member));
            }
            return row;
        };
    return ok({
        {QStringLiteral("items"), pageOf(postings, window, describe)},
        {QStringLiteral("totalCount"), double(postings.size())},
        {QStringLiteral("sum"), moneyToWire(sum)},
    });
}

// ---- GET cuzdan-kasaya-aktar-hazirla/:userId -------------------------------------------------

// Live records of `className` that belong to `branchId` or to every branch, by name.
QJsonArray ofBranchByName(const RequestContext &context, const QString &className,
                          const QString &branchId)
{
    QList<Record> records = ts::listAll(context, className);
    records.removeIf([&branchId](const Record &record) {
        const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
        return record.fields.value(QStringLiteral("remove")).toBool(false) ||
               (!owner.isEmpty() && owner != branchId);
    });
    const auto name = [](const Record &record) {
        return record.fields.value(QStringLiteral("name"))
            .toString(record.fields.value(QStringLiteral("accountName")).toString());
    };
    std::stable_sort(records.begin(), records.end(), [&name](const Record &a, const Record &b) {
        return QString::localeAwareCompare(name(a), name(b)) < 0;
    });
    QJsonArray list;
    for (const Record &record : std::as_const(records))
        list.append(record.toJson());
    return list;
}

void insertTotals(QJsonObject &json, const wallet::Totals &totals)
{
    json.insert(QStringLiteral("toplamNakitYukleme"), moneyToWire(totals.cashLoadKurus()));
    json.insert(QStringLiteral("toplamHediyeYukleme"), moneyToWire(totals.giftLoadKurus()));
    json.insert(QStringLiteral("toplamOdemesizYukleme"), moneyToWire(totals.unpaidLoadKurus));
    json.insert(QStringLiteral("toplamHarcama"), moneyToWire(totals.spendingKurus()));
    json.insert(QStringLiteral("toplamAktarim"), moneyToWire(totals.transferKurus));
    json.insert(QStringLiteral("aktarilabilecek"), moneyToWire(totals.transferableKurus()));
    json.insert(QStringLiteral("bakiye"), moneyToWire(totals.balanceKurus()));
}

// The wallet's totals and the registers of the branch ("branchId") and of every branch.
Reply transferPrepare(const RequestContext &context)
{
    const Record member = requireMember(context, context.param(QStringLiteral("userId")), 404);
    const Record branch = requireBranch(
        context, context.query.queryItemValue(QStringLiteral("branchId"), QUrl::FullyDecoded));
    QJsonObject result{
        {QStringLiteral("kasalar"), ofBranchByName(context, ts::kRegisterClass, branch.objectId)}};
    insertTotals(result, wallet::totals(*context.store, context.accountNo, member.objectId));
    return ok(result);
}

// ---- GET cuzdan-kredi-yukle-hazirla ----------------------------------------------------------

// The active currencies, the main one first ("currencyItems"), the banks, and the registers and
// bank accounts of the branch and of every branch. Without a branch no register or account is
// offered: a paid load needs one of its branch.
Reply loadPrepare(const RequestContext &context)
{
    requireMember(context,
                  context.query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded), 404);
    const QString branchId =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded).trimmed();
    QJsonArray registers;
    QJsonArray accounts;
    if (!branchId.isEmpty()) {
        const Record branch = requireBranch(context, branchId);
        registers = ofBranchByName(context, ts::kRegisterClass, branch.objectId);
        accounts = ofBranchByName(context, ts::kAccountClass, branch.objectId);
    }
    return ok({
        {QStringLiteral("currencyItems"), ts::activeCurrencies(context)},
        {QStringLiteral("kasalar"), registers},
        {QStringLiteral("bankalar"), ofBranchByName(context, ts::kBankClass, branchId)},
        {QStringLiteral("hesaplar"), accounts},
    });
}

// ---- POST: gift, deduction -----------------------------------------------------------------

Reply keyed(const RequestContext &context, const QString &route,
            const std::function<Reply(const WriteTransaction &)> &write)
{
    return idempotency::runIdempotent(context, idempotency::keyOf(context),
                                      QStringLiteral("POST ") + route, write);
}

// {"kredi", "cariId", "message"}: credit given (a gift) or taken off (a deduction) by staff,
// in the member's branch. A deduction may take the wallet below 0: the debits report lists such
// wallets.
Reply writeCredit(const RequestContext &context, const WriteTransaction &transaction,
                  wallet::Kind kind)
{
    const QJsonObject &body = context.body;
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("kredi"), texts::creditNotPositive());
    const Record member =
        requireMember(context, body.value(QStringLiteral("cariId")).toString(), 400);
    const QString message = body.value(QStringLiteral("message")).toString().trimmed();
    if (message.size() > 1000)
        throw Refusal(400, QStringLiteral("Mesaj en çok 1000 karakter olabilir."));

    const QString title = !message.isEmpty()           ? message
                          : kind == wallet::Kind::Gift ? QStringLiteral("Hediye kredi")
                                                       : QStringLiteral("Kredi düşürme");
    const wallet::Posting stored = wallet::append(
        *context.store, transaction, context.accountNo,
        wallet::posting(kind, amount,
                        {.memberId = member.objectId,
                         .branchId = member.fields.value(QStringLiteral("branchId")).toString(),
                         .date = QDateTime::currentDateTimeUtc(),
                         .title = title,
                         .staffId = context.caller.objectId}));
    return ok(
        {{QStringLiteral("objectId"), stored.objectId},
         {QStringLiteral("bakiye"),
          moneyToWire(wallet::balanceKurus(*context.store, context.accountNo, member.objectId))}});
}

// ---- POST cuzdan-kasaya-aktar/:userId --------------------------------------------------------

// The money movement that brings wallet money into a register (or a load's payment into its
// register or account): direction "in", counted by the register and account reports. A system
// record: the payment page does not edit it, since the wallet posting beside it would no longer
// match.
struct MoneyIn
{
    QString type;
    QString memberId;
    QString branchId;
    ts::Source source;
    qint64 mainKurus = 0;
    qint64 entryKurus = 0;
    QString currencyId;
    qint64 rateScaled = ts::kRateScale;
    QString kurAlisSatis;
    QDateTime moment;
    QString aciklama;
};

Record writeMoneyIn(const RequestContext &context, const MoneyIn &in)
{
    QJsonObject fields{
        {QStringLiteral("direction"), QStringLiteral("in")},
        {QStringLiteral("type"), in.type},
        {QStringLiteral("branchId"), in.branchId},
        {QStringLiteral("userId"), in.memberId},
        {QStringLiteral("sourceType"), in.source.type},
        {QStringLiteral("meblag"), moneyToWire(in.mainKurus)},
        {QStringLiteral("total"), moneyToWire(in.entryKurus)},
        {QStringLiteral("currencyId"), in.currencyId},
        {QStringLiteral("kurDeger"),
         QString::number(double(in.rateScaled) / ts::kRateScale, 'f', 6)},
        {QStringLiteral("kurAlisSatis"), in.kurAlisSatis},
        {QStringLiteral("tarih"), ts::isoText(in.moment)},
        {QStringLiteral("aciklama"), in.aciklama},
        {QStringLiteral("evrakNo"), QString()},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cancel"), false},
        {QStringLiteral("isSystemRecord"), true},
    };
    if (in.source.type == QLatin1String("nakit"))
        fields.insert(QStringLiteral("kasaId"), in.source.registerId);
    else
        fields.insert(QStringLiteral("hesapId"), in.source.accountId);
    return context.store->create(context.accountNo, ts::kPaymentClass, fields);
}

// {"amount", "kasaId", "branchId"}: wallet money into a register of the branch (or of every
// branch), at most what the wallet may transfer ("aktarilabilecek"), read inside the
// transaction so that two transfers cannot both spend the same money.
Reply writeTransfer(const RequestContext &context, const WriteTransaction &transaction)
{
    const QJsonObject &body = context.body;
    const Record member = requireMember(context, context.param(QStringLiteral("userId")), 400);
    const qint64 amount = ts::positiveAmount(body, QStringLiteral("amount"), kAmountNotPositive);
    const Record branch = requireBranch(context, body.value(QStringLiteral("branchId")).toString());
    const QJsonObject sourceBody{{QStringLiteral("sourceType"), QStringLiteral("nakit")},
                                 {QStringLiteral("kasaId"), body.value(QStringLiteral("kasaId"))}};
    const ts::Source source = ts::readSource(context, sourceBody, branch.objectId);
    const qint64 transferable =
        wallet::totals(*context.store, context.accountNo, member.objectId).transferableKurus();
    if (amount > transferable)
        throw Refusal(400, QStringLiteral("Aktarılacak tutar aktarılabilecek tutarı (%1) aşamaz.")
                               .arg(ts::liraText(transferable)));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    MoneyIn in;
    in.type = QStringLiteral("cuzdan_aktarim");
    in.memberId = member.objectId;
    in.branchId = branch.objectId;
    in.source = source;
    in.mainKurus = amount;
    in.entryKurus = amount;
    if (const auto main = ts::mainCurrency(context))
        in.currencyId = main->objectId;
    in.kurAlisSatis = QStringLiteral("alis");
    in.moment = now;
    in.aciklama = QStringLiteral("Sanal cüzdandan kasaya aktarım");
    const Record movement = writeMoneyIn(context, in);

    const wallet::Posting stored =
        wallet::append(*context.store, transaction, context.accountNo,
                       wallet::posting(wallet::Kind::Transfer, amount,
                                       {.memberId = member.objectId,
                                        .branchId = branch.objectId,
                                        .date = now,
                                        .title = QStringLiteral("Kasaya aktarım"),
                                        .staffId = context.caller.objectId,
                                        .source = ts::kPaymentClass + u'/' + movement.objectId}));
    return ok({{QStringLiteral("objectId"), stored.objectId},
               {QStringLiteral("paymentId"), movement.objectId}});
}

// ---- POST cuzdan-kredi-yukle -----------------------------------------------------------------

// {"cariId", "branch", "tarih", "payments", "kredi", "price", "currencyId", "kurDeger",
// "kurAlisSatis", "aciklama"}: whole credits of the load's currency into the wallet, booked in
// the main currency. With one entry in "payments" ({"price", "source", "kasaId" or
// "bankAccountId"}) the load is paid: its collection goes into that register or account in the
// same transaction (the caller also needs "st_add_payment"); the member's account is not
// touched, the money bought wallet credit. An empty "payments" loads without a payment.
Reply writeLoad(const RequestContext &context, const WriteTransaction &transaction)
{
    const QJsonObject &body = context.body;
    const Record member =
        requireMember(context, body.value(QStringLiteral("cariId")).toString(), 400);
    const Record branch = requireBranch(context, body.value(QStringLiteral("branch")).toString());

    const QString wholeCredit = QStringLiteral("Kredi sıfırdan büyük bir tam sayı olmalıdır.");
    const qint64 credit =
        requireInt(body, QStringLiteral("kredi"),
                   {.min = 1, .max = kMaxMoneyKurus / 100, .refusal = wholeCredit});
    if (body.contains(QStringLiteral("price")) && !body.value(QStringLiteral("price")).isNull() &&
        requireInt(body, QStringLiteral("price"), {.min = 1, .refusal = wholeCredit}) != credit)
        throw Refusal(400, QStringLiteral("Kredi ile tutar aynı olmalıdır."));
    const qint64 entryKurus = credit * 100;

    const std::optional<QDateTime> moment = ts::isoMoment(body.value(QStringLiteral("tarih")));
    if (!moment)
        throw Refusal(400, QStringLiteral("Geçerli bir işlem tarihi girin."));
    const QDate today = QDate::currentDate();
    if (moment->toLocalTime().date() > today)
        throw Refusal(400, texts::entryDateInFuture());
    if (moment->toLocalTime().date() < today)
        ts::requireGranted(context, QStringLiteral("tarihDuzenler"));

    // The main currency books at 1 whatever rate came with it; another needs its rate.
    const auto [currencyId, rate] = ts::readCurrency(context, body);
    const qint64 mainKurus = ts::toMain(entryKurus, rate);
    if (mainKurus <= 0)
        throw Refusal(400, texts::creditNotPositive());

    const QJsonArray payments = optionalList(body, QStringLiteral("payments"));
    if (payments.size() > 1)
        throw Refusal(400, QStringLiteral("Bir yüklemeye tek bir ödeme girilebilir."));
    std::optional<ts::Source> source;
    if (!payments.isEmpty()) {
        ts::requireGranted(context, ts::kAddPayment);
        const QJsonObject payment = payments.first().toObject();
        const qint64 price =
            requireMoney(payment, QStringLiteral("price"),
                         {.refusal = QStringLiteral(
                              "Ödeme tutarı en çok iki ondalık basamaklı bir sayı olmalıdır.")});
        if (price != entryKurus)
            throw Refusal(400, QStringLiteral("Ödeme tutarı yüklenen krediyle aynı olmalıdır."));
        const QJsonObject sourceBody{
            {QStringLiteral("sourceType"), payment.value(QStringLiteral("source"))},
            {QStringLiteral("kasaId"), payment.value(QStringLiteral("kasaId"))},
            {QStringLiteral("hesapId"), payment.value(QStringLiteral("bankAccountId"))}};
        source = ts::readSource(context, sourceBody, branch.objectId);
    }
    const QString aciklama = body.value(QStringLiteral("aciklama")).toString().trimmed();

    wallet::Posting posting =
        wallet::posting(source ? wallet::Kind::PaidLoad : wallet::Kind::UnpaidLoad, mainKurus,
                        {.memberId = member.objectId,
                         .branchId = branch.objectId,
                         .date = *moment,
                         .title = aciklama.isEmpty() ? QStringLiteral("Kredi yükleme") : aciklama,
                         .staffId = context.caller.objectId});

    QJsonObject result;
    if (source) {
        MoneyIn in;
        in.type = QStringLiteral("cuzdan_yukleme");
        in.memberId = member.objectId;
        in.branchId = branch.objectId;
        in.source = *source;
        in.mainKurus = mainKurus;
        in.entryKurus = entryKurus;
        in.currencyId = currencyId;
        in.rateScaled = rate;
        in.kurAlisSatis = body.value(QStringLiteral("kurAlisSatis")).toString();
        in.moment = *moment;
        in.aciklama = aciklama.isEmpty() ? QStringLiteral("Sanal cüzdan kredi yükleme") : aciklama;
        const Record movement = writeMoneyIn(context, in);
        posting.source = ts::kPaymentClass + u'/' + movement.objectId;
        result.insert(QStringLiteral("paymentId"), movement.objectId);
    }
    const wallet::Posting stored =
        wallet::append(*context.store, transaction, context.accountNo, posting);
    result.insert(QStringLiteral("objectId"), stored.objectId);
    result.insert(QStringLiteral("kredi"), moneyToWire(mainKurus));
    return ok(result);
}

void registerWalletRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const auto path = [](const char *endpoint) -> QString {
        return kWalletPath + QString::fromLatin1(endpoint);
    };
    const Guard walletPage = Guard::permission(ts::kModule, kWalletPage, ts::kAuthError);

    routes.add("GET", path("cuzdan-extre/:userId"), walletStatement, walletPage);
    routes.add(
        "GET", path("artilar"),
        [](const RequestContext &context) { return walletMembers(context, true); },
        Guard::permission(ts::kModule, kCreditsReport, ts::kAuthError));
    routes.add(
        "GET", path("eksiler"),
        [](const RequestContext &context) { return walletMembers(context, false); },
        Guard::permission(ts::kModule, kDebitsReport, ts::kAuthError));
    routes.add("GET", path("cuzdan-hareketleri"), walletMovements,
               Guard::permission(ts::kModule, kMovementsReport, ts::kAuthError));
    routes.add("GET", path("cuzdan-kasaya-aktar-hazirla/:userId"), transferPrepare, walletPage);
    routes.add("GET", path("cuzdan-kredi-yukle-hazirla"), loadPrepare, walletPage);

    routes.add(
        "POST", path("cuzdan-hediye-kredi"),
        [](const RequestContext &context) {
            return keyed(context, kWalletPath + QStringLiteral("cuzdan-hediye-kredi"),
                         [&context](const WriteTransaction &transaction) {
                             return writeCredit(context, transaction, wallet::Kind::Gift);
                         });
        },
        walletPage);
    routes.add(
        "POST", path("cuzdan-kredi-dusur"),
        [](const RequestContext &context) {
            return keyed(context, kWalletPath + QStringLiteral("cuzdan-kredi-dusur"),
                         [&context](const WriteTransaction &transaction) {
                             return writeCredit(context, transaction, wallet::Kind::Deduction);
                         });
        },
        walletPage);
    routes.add(
        "POST", path("cuzdan-kasaya-aktar/:userId"),
        [](const RequestContext &context) {
            return keyed(context, kWalletPath + QStringLiteral("cuzdan-kasaya-aktar"),
                         [&context](const WriteTransaction &transaction) {
                             return writeTransfer(context, transaction);
                         });
        },
        walletPage);
    routes.add(
        "POST", path("cuzdan-kredi-yukle"),
        [](const RequestContext &context) {
            return keyed(context, kWalletPath + QStringLiteral("cuzdan-kredi-yukle"),
                         [&context](const WriteTransaction &transaction) {
                             return writeLoad(context, transaction);
                         });
        },
        walletPage);
}

const RouteFile registered{"finans-sanal-cuzdan", &registerWalletRoutes};

} // namespace
} // namespace standin
