// Module path "finans": the finance home's dashboard figures, read from the club's money
// movements ("FinansHareket") and instalments ("Taksit").
//
// A movement is one posting: its branch, direction ("in" money taken, "out" money paid), kind
// ("type": "paket", "market", "hizmet", "genel", ...), payment source ("nakit", "kk", "eft"),
// amount in lira ("meblag", exact to the kuruş) and day. A cancelled one ("cancel") counts for
// nothing. An instalment owes "tutar" of which "odenen" is paid, due on its day.
//
// Days: a record written by the client carries its day ("tarih", "vadeTarih", ISO 8601). A seeded
// one is dated relative to the day it was seeded, so that the demo month always has figures:
// "daysBeforeSeed" moves a movement back by days but never out of its month, "monthsBeforeSeed"
// into an earlier month; "dueDaysFromSeed" puts an instalment's due day before (negative) or
// after the seeding day.
//
// Also a member's collections and payments out ("tahsilat-hazirla", "tahsilat-kaydet",
// "odeme-hazirla", "odeme-kaydet"), the member's balance and account statement: see
// finans_tahsilat_shared.h for the records they write and read.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_liste_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSet>
#include <QUrlQuery>
#include <functional>
#include <optional>

namespace standin {

namespace {

Q_LOGGING_CATEGORY(lcFinansRoutes, "stravon.standin.finans")

const QString kModule = QStringLiteral("finans");
const QString kMovementClass = QStringLiteral("FinansHareket");
const QString kInstalmentClass = QStringLiteral("Taksit");

const QString kBranchId = QStringLiteral("branchId");
const QString kDirection = QStringLiteral("direction");
const QString kType = QStringLiteral("type");
const QString kCancel = QStringLiteral("cancel");
const QString kIncome = QStringLiteral("total_income");
const QString kExpense = QStringLiteral("total_expense");

// A club's postings of one month stay far below this; a larger store is a fault of its own.
constexpr int kMaxRecords = 100000;

// The kinds the dashboard knows, in the order of its chart; other kinds follow by name.
const QStringList kKindOrder{QStringLiteral("paket"), QStringLiteral("market"),
                             QStringLiteral("hizmet"), QStringLiteral("genel")};

QList<Record> listAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

bool inBranches(const Record &record, const std::optional<QSet<QString>> &branches)
{
    return !branches || branches->contains(record.fields.value(kBranchId).toString());
}

bool isCancelled(const Record &record)
{
    return record.fields.value(kCancel).toBool(false);
}

// An amount field of a stored record in kuruş; none (and a warning) when it does not read
// exactly, so that one broken record leaves the figures of the others standing.
std::optional<qint64> storedKurus(const Record &record, const QString &key)
{
    try {
        return optionalMoney(record.fields, key, {.minKurus = 0});
    } catch (const Refusal &) {
        qCWarning(lcFinansRoutes) << "[finans] unreadable amount" << key << "in" << record.className
                                  << record.objectId;
        return std::nullopt;
    }
}

// The local day of a movement (see the top of the file).
QDate movementDay(const Record &movement)
{
    if (const auto moment = tahsilat::isoMoment(movement.fields.value(QStringLiteral("tarih"))))
        return moment->toLocalTime().date();
    const int months = movement.fields.value(QStringLiteral("monthsBeforeSeed")).toInt(0);
    const int days = movement.fields.value(QStringLiteral("daysBeforeSeed")).toInt(0);
    const QDate month = movement.createdAt.toLocalTime().date().addMonths(-months);
    const QDate firstOfMonth(month.year(), month.month(), 1);
    return std::max(month.addDays(-days), firstOfMonth);
}

// The local due day of an instalment (see the top of the file).
QDate dueDay(const Record &instalment)
{
    if (const auto moment =
            tahsilat::isoMoment(instalment.fields.value(QStringLiteral("vadeTarih"))))
        return moment->toLocalTime().date();
    const int days = instalment.fields.value(QStringLiteral("dueDaysFromSeed")).toInt(0);
    return instalment.createdAt.toLocalTime().date().addDays(days);
}

struct KindTotals
{
    qint64 incomeKurus = 0;
    qint64 expenseKurus = 0;
};

QJsonObject totalsJson(const KindTotals &totals)
{
    return {{kIncome, moneyToWire(totals.incomeKurus)},
            {kExpense, moneyToWire(totals.expenseKurus)}};
}

// This month's income and expense, all and per kind (kinds in chart order).
struct MonthFigures
{
    KindTotals total;
    QJsonArray order;
};

MonthFigures monthFigures(const RequestContext &context,
                          const std::optional<QSet<QString>> &branches, QDate today)
{
    const QDate firstOfMonth(today.year(), today.month(), 1);
    MonthFigures figures;
    QHash<QString, KindTotals> byKind;
    for (const Record &movement : listAll(context, kMovementClass)) {
        if (isCancelled(movement) || !inBranches(movement, branches))
            continue;
        const QDate day = movementDay(movement);
        if (day < firstOfMonth || day > today)
            continue;
        const std::optional<qint64> kurus = storedKurus(movement, QStringLiteral("meblag"));
        if (!kurus)
            continue;
        const QString direction = movement.fields.value(kDirection).toString();
        KindTotals &kind = byKind[movement.fields.value(kType).toString()];
        if (direction == QLatin1String("in")) {
            figures.total.incomeKurus += *kurus;
            kind.incomeKurus += *kurus;
        } else if (direction == QLatin1String("out")) {
            figures.total.expenseKurus += *kurus;
            kind.expenseKurus += *kurus;
        }
    }
    QStringList kinds = byKind.keys();
    std::sort(kinds.begin(), kinds.end(), [](const QString &a, const QString &b) {
        const auto rank = [](const QString &kind) {
            const qsizetype at = kKindOrder.indexOf(kind);
            return at < 0 ? kKindOrder.size() : at;
        };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    for (const QString &kind : kinds) {
        QJsonObject line = totalsJson(byKind.value(kind));
        line.insert(kType, kind);
        figures.order.append(line);
    }
    return figures;
}

// Members who owe (the debtors report's rows), and instalments whose due day has passed unpaid.
struct DebtFigures
{
    qint64 debtors = 0;
    qint64 overdue = 0;
};

DebtFigures debtFigures(const RequestContext &context, const std::optional<QSet<QString>> &branches,
                        QDate today)
{
    DebtFigures figures;
    for (const Record &instalment : listAll(context, kInstalmentClass)) {
        if (isCancelled(instalment) || !inBranches(instalment, branches))
            continue;
        const std::optional<qint64> owed = storedKurus(instalment, QStringLiteral("tutar"));
        const std::optional<qint64> paid = instalment.fields.contains(QStringLiteral("odenen"))
                                               ? storedKurus(instalment, QStringLiteral("odenen"))
                                               : std::optional<qint64>(0);
        if (!owed || !paid || *paid >= *owed)
            continue;
        if (dueDay(instalment) < today)
            ++figures.overdue;
    }
    // The members the debtors report lists, as many as it lists.
    figures.debtors =
        liste::balanceMembers(context, liste::Directory(context), true, 0, branches).size();
    return figures;
}

// GET finans/home-page?branch=<id>: this month's figures of the branch (every branch without
// one). A branch filter that is not an id (or a JSON list of ids) is refused.
Reply homePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QDate today = QDate::currentDate();
    const MonthFigures month = monthFigures(context, branches, today);
    const DebtFigures debt = debtFigures(context, branches, today);
    return ok({
        {QStringLiteral("gelirGider"), totalsJson(month.total)},
        {QStringLiteral("borclu"), QJsonObject{{QStringLiteral("borclu"), debt.debtors}}},
        {QStringLiteral("vade"), QJsonObject{{QStringLiteral("taksit"), debt.overdue}}},
        {QStringLiteral("order"), month.order},
    });
}

// GET finans/payment/hazirla?direction=<in|out>&branch=<id>&paymentId[=<id>]: what an income
// or expense entry of the branch may use: the branch's registers ("kasalar"), the banks
// ("bankalar"), the bank accounts of the branch and those bound to no branch ("hesaplar"), the
// payment types of the direction for the branch or for every branch ("odemeTipleri") and the
// active currencies, the main one first ("dovizler"). With a paymentId, the entry being edited
// ("payment"). Removed records ("remove") are left out; lists are sorted by name.
QJsonArray preparePaymentList(
    const RequestContext &context, const QString &className,
    const std::function<bool(const Record &)> &keep,
    const std::function<QJsonObject(const Record &)> &toJson = [](const Record &record) {
        return record.toJson();
    })
{
    QList<Record> records = listAll(context, className);
    records.removeIf([&keep](const Record &record) {
        return record.fields.value(QStringLiteral("remove")).toBool(false) || !keep(record);
    });
    const auto name = [](const Record &record) {
        const QJsonObject &fields = record.fields;
        return fields.value(QStringLiteral("name"))
            .toString(fields.value(QStringLiteral("accountName")).toString());
    };
    std::stable_sort(records.begin(), records.end(), [&name](const Record &a, const Record &b) {
        return QString::localeAwareCompare(name(a), name(b)) < 0;
    });
    QJsonArray list;
    for (const Record &record : records)
        list.append(toJson(record));
    return list;
}

Reply preparePayment(const RequestContext &context)
{
    const QString direction = context.query.queryItemValue(kDirection, QUrl::FullyDecoded);
    if (direction != QLatin1String("in") && direction != QLatin1String("out"))
        return error(400, texts::directionInvalid());
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    if (!isPlainId(branch))
        return error(400, texts::branchNotChosen());
    if (!context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        return error(404, texts::branchNotFound());
    Guard::requireBranch(context, branch);

    QJsonObject result;
    const QString paymentId =
        context.query.queryItemValue(QStringLiteral("paymentId"), QUrl::FullyDecoded);
    if (!paymentId.isEmpty()) {
        if (!isPlainId(paymentId))
            return error(400, QStringLiteral("Geçersiz ödeme numarası."));
        const std::optional<Record> payment =
            context.store->get(context.accountNo, kMovementClass, paymentId);
        if (!payment || payment->fields.value(kBranchId).toString() != branch)
            return error(404, texts::paymentNotFound());
        result.insert(QStringLiteral("payment"), payment->toJson());
    }

    const auto ofBranch = [&branch](const Record &record) {
        return record.fields.value(kBranchId).toString() == branch;
    };
    const auto ofBranchOrAll = [&branch](const Record &record) {
        const QString owner = record.fields.value(kBranchId).toString();
        return owner.isEmpty() || owner == branch;
    };
    result.insert(QStringLiteral("kasalar"),
                  preparePaymentList(context, QStringLiteral("Kasa"), ofBranch));
    result.insert(
        QStringLiteral("bankalar"),
        preparePaymentList(context, QStringLiteral("Banka"), [](const Record &) { return true; }));
    result.insert(QStringLiteral("hesaplar"),
                  preparePaymentList(context, QStringLiteral("BankaHesap"), ofBranchOrAll));
    // The operation types go under both names: the entry page reads "extraTypes", the
    // payment-type lists "odemeTipleri".
    const QJsonArray types =
        preparePaymentList(context, QStringLiteral("ExtraPaymentType"), [&](const Record &record) {
            return ofBranchOrAll(record) && record.fields.value(kDirection).toString() == direction;
        });
    result.insert(QStringLiteral("odemeTipleri"), types);
    result.insert(QStringLiteral("extraTypes"), types);
    // Active currencies by name, the main one first, in the form every entry page reads.
    const QJsonArray currencies = preparePaymentList(
        context, QStringLiteral("ParaBirimi"),
        [](const Record &record) { return record.fields.value(QStringLiteral("aktif")).toBool(); },
        [&context](const Record &record) {
            return tahsilat::currencyJson(record, context.langCode);
        });
    QJsonArray ordered;
    for (const QJsonValue &currency : currencies) {
        if (currency.toObject().value(QStringLiteral("mainCurrency")).toBool())
            ordered.prepend(currency);
        else
            ordered.append(currency);
    }
    result.insert(QStringLiteral("dovizler"), ordered);
    return ok(result);
}

// ---------------------------------------------------------------------------------------------
// A member's collections and payments out, balance and statement

namespace ts = tahsilat;

const QString kMemberMissing = texts::memberNotFound();

std::optional<Record> memberRecord(const RequestContext &context, const QString &id)
{
    std::optional<Record> member = ts::liveRecord(context, ts::kUserClass, id);
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        return std::nullopt;
    return member;
}

// GET tahsilat-hazirla/:userId?branch=<id> and odeme-hazirla/:userId?branch=<id>: what an entry
// in the branch may use: the member's open instalments there ("vadeler", earliest due first;
// none for a payment out), the active currencies, the main one first ("dovizler"), the
// registers, banks and bank accounts of the branch and of every branch.
Reply prepareEntry(const RequestContext &context, bool collection)
{
    const std::optional<Record> member =
        memberRecord(context, context.param(QStringLiteral("userId")));
    if (!member)
        return error(404, kMemberMissing);
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    if (!ts::liveRecord(context, ts::kBranchClass, branch))
        return error(400, texts::branchNotFound());
    Guard::requireBranch(context, branch);

    QJsonArray instalments;
    if (collection) {
        QList<Record> open =
            ts::listAll(context, ts::kInstalmentClass,
                        {{QStringLiteral("userId"), member->objectId}, {kBranchId, branch}});
        open.removeIf([](const Record &record) {
            return ts::isCancelled(record) || ts::instalmentFigures(record).openKurus() <= 0;
        });
        std::stable_sort(open.begin(), open.end(), [](const Record &a, const Record &b) {
            return ts::instalmentFigures(a).due < ts::instalmentFigures(b).due;
        });
        for (const Record &record : open)
            instalments.append(ts::instalmentJson(record));
    }
    const auto ofBranchOrAll = [&branch](const Record &record) {
        const QString owner = record.fields.value(kBranchId).toString();
        return owner.isEmpty() || owner == branch;
    };
    return ok({
        {QStringLiteral("vadeler"), instalments},
        {QStringLiteral("dovizler"), ts::activeCurrencies(context)},
        {QStringLiteral("kasalar"), preparePaymentList(context, ts::kRegisterClass, ofBranchOrAll)},
        {QStringLiteral("bankalar"), preparePaymentList(context, ts::kBankClass, ofBranchOrAll)},
        {QStringLiteral("hesaplar"), preparePaymentList(context, ts::kAccountClass, ofBranchOrAll)},
    });
}

// One instalment's share of a collection.
struct EntryShare
{
    Record instalment;
    qint64 entryKurus = 0;
    qint64 mainKurus = 0;
};

// POST tahsilat-kaydet / odeme-kaydet: books a collection ("in") or a payment out ("out") of a
// member: the payment, its ledger posting, for a collection its shares of the member's
// instalments (each up to the instalment's open part, all within the amount) or its link to
// the order it was taken for, and the logs. The rest of a collection stays on the member's
// balance. Every check comes before the first write.
Reply writeEntry(const RequestContext &context, const WriteTransaction &transaction,
                 bool collection)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    const QJsonObject &body = context.body;

    const std::optional<Record> member =
        memberRecord(context, body.value(QStringLiteral("cariId")).toString());
    if (!member)
        throw Refusal(400, kMemberMissing);
    const std::optional<Record> branch =
        ts::liveRecord(context, ts::kBranchClass, body.value(QStringLiteral("branch")).toString());
    if (!branch)
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, branch->objectId);
    const qint64 amount = ts::positiveAmount(body, QStringLiteral("meblag"),
                                             collection ? texts::collectionAmountNotPositive()
                                                        : texts::paymentAmountNotPositive());

    // The moment: now unless sent; a day before today needs the date permission, a later day
    // is refused.
    const QDateTime moment =
        ts::sentMoment(body, QStringLiteral("tarih")).value_or(QDateTime::currentDateTime());
    const QDate today = QDate::currentDate();
    if (moment.toLocalTime().date() > today)
        throw Refusal(400, texts::entryDateInFuture());
    if (moment.toLocalTime().date() < today)
        ts::requireGranted(context, ts::kDateEdit);

    // The main currency books at 1 whatever rate came with it; another needs its rate.
    const auto [currencyId, rate] = ts::readCurrency(context, body);
    const ts::Source source = ts::readSource(context, body, branch->objectId);
    const qint64 amountMain = ts::toMain(amount, rate);

    std::optional<Record> order;
    const QString orderId = body.value(QStringLiteral("orderId")).toString();
    if (!orderId.isEmpty()) {
        order = ts::liveRecord(context, ts::kOrderClass, orderId);
        // An accounting order is collected on as well; its customer is "customerId".
        if (!order)
            if (const auto accounting = muhasebe::mhCollectableOrder(context, orderId))
                order = accounting;
        if (!order || ts::isCancelled(*order) ||
            order->fields.value(QStringLiteral("userId"))
                    .toString(order->fields.value(QStringLiteral("customerId")).toString()) !=
                member->objectId)
            throw Refusal(400, texts::orderNotFound());
    }

    const QJsonArray instalmentShares = optionalList(body, QStringLiteral("taksitler"));
    QList<EntryShare> shares;
    if (collection && !order && body.value(QStringLiteral("tahsilatDagit")).toBool(false)) {
        QHash<QString, qint64> taken;
        qint64 sharesEntry = 0;
        for (const QJsonValue &value : instalmentShares) {
            const QJsonObject item = value.toObject();
            const qint64 price = requireMoney(
                item, QStringLiteral("price"),
                {.minKurus = 0,
                 .refusal = QStringLiteral(
                     "Taksit payı en çok iki ondalık basamaklı, sıfır ya da daha büyük bir sayı "
                     "olmalıdır.")});
            if (price == 0)
                continue;
            const std::optional<Record> instalment = ts::liveRecord(
                context, ts::kInstalmentClass, item.value(QStringLiteral("id")).toString());
            if (!instalment || ts::isCancelled(*instalment) ||
                instalment->fields.value(QStringLiteral("userId")).toString() != member->objectId)
                throw Refusal(400, texts::instalmentNotFound());
            const qint64 main = ts::toMain(price, rate);
            qint64 &sum = taken[instalment->objectId];
            sum += main;
            if (sum > ts::instalmentFigures(*instalment).openKurus())
                throw Refusal(
                    400, QStringLiteral("Taksite ayrılan tutar taksitin kalan tutarını aşamaz."));
            sharesEntry += price;
            shares.append({*instalment, price, main});
        }
        if (sharesEntry > amount)
            throw Refusal(400,
                          QStringLiteral("Taksitlere ayrılan tutarların toplamı tutarı aşamaz."));
    }

    ts::PaymentBooking booking;
    booking.collection = collection;
    booking.memberId = member->objectId;
    booking.branchId = branch->objectId;
    booking.source = source;
    booking.mainKurus = amountMain;
    booking.entryKurus = amount;
    booking.currencyId = currencyId;
    booking.rateScaled = rate;
    booking.kurAlisSatis = body.value(QStringLiteral("kurAlisSatis")).toString();
    booking.moment = moment;
    booking.aciklama = body.value(QStringLiteral("aciklama")).toString().trimmed();
    if (order)
        booking.extra.insert(QStringLiteral("orderId"), order->objectId);
    if (collection)
        booking.extra.insert(QStringLiteral("tahakkukTurId"),
                             body.value(QStringLiteral("tahakkukTurId")).toString().trimmed());
    if (shares.size() == 1 && instalmentShares.size() == 1)
        booking.extra.insert(QStringLiteral("taksitId"), shares.first().instalment.objectId);
    const Record stored = ts::bookPayment(context, transaction, booking);
    const QString paymentId = stored.objectId;

    const auto link = [&](const QJsonObject &target, qint64 mainKurus, qint64 entryKurus) {
        ts::linkPayment(context, paymentId, member->objectId, target, mainKurus, entryKurus);
    };
    for (const EntryShare &share : shares) {
        // Re-read: two shares may pay one instalment.
        const Record instalment =
            *store.get(tenant, ts::kInstalmentClass, share.instalment.objectId);
        QJsonObject target{{QStringLiteral("taksitId"), instalment.objectId}};
        const QString instalmentOrder =
            instalment.fields.value(QStringLiteral("orderId")).toString();
        if (!instalmentOrder.isEmpty())
            target.insert(QStringLiteral("orderId"), instalmentOrder);
        link(target, share.mainKurus, share.entryKurus);
        const qint64 paid = ts::instalmentFigures(instalment).paidKurus + share.mainKurus;
        store.update(tenant, ts::kInstalmentClass, instalment.objectId,
                     {{QStringLiteral("odenen"), moneyToWire(paid)}});
        ts::writeLog(context, instalment.objectId,
                     QStringLiteral("Tahsilattan %1 ödendi.").arg(ts::liraText(share.mainKurus)));
    }
    if (order && collection) {
        const qint64 remainder =
            order->className == muhasebe::kSiparis
                ? std::max<qint64>(0, muhasebe::mhOrderFigures(context, *order).remainderKurus())
                : ts::orderFigures(context, *order).remainderKurus();
        const qint64 linkedMain = std::min(amountMain, remainder);
        if (linkedMain > 0) {
            const qint64 linkedEntry =
                linkedMain == amountMain
                    ? amount
                    : qint64(static_cast<__int128>(linkedMain) * ts::kRateScale / rate);
            link({{QStringLiteral("orderId"), order->objectId}}, linkedMain, linkedEntry);
        }
    }
    ts::writeLog(context, paymentId,
                 (collection ? QStringLiteral("Tahsilat kaydedildi: %1")
                             : QStringLiteral("Ödeme kaydedildi: %1"))
                     .arg(ts::liraText(amountMain)));
    return ok({{QStringLiteral("objectId"), paymentId},
               {QStringLiteral("payment"), ts::paymentJson(context, stored)}});
}

Reply saveEntry(const RequestContext &context, bool collection)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(context, key,
                                      collection ? QStringLiteral("POST finans/tahsilat-kaydet")
                                                 : QStringLiteral("POST finans/odeme-kaydet"),
                                      [&](const WriteTransaction &transaction) {
                                          return writeEntry(context, transaction, collection);
                                      });
}

// GET guncel-bakiye-sorgula/:userId: the member's balance on the club's side ("bakiye", a debt
// negative) and the main currency.
Reply currentBalance(const RequestContext &context)
{
    const std::optional<Record> member =
        memberRecord(context, context.param(QStringLiteral("userId")));
    if (!member)
        return error(404, kMemberMissing);
    const qint64 debt =
        ledger::memberDebtKurus(*context.store, context.accountNo, member->objectId);
    const std::optional<Record> currency = ts::mainCurrency(context);
    return ok({{QStringLiteral("bakiye"), moneyToWire(ledger::clubSideKurus(debt))},
               {QStringLiteral("currency"),
                currency ? ts::currencyJson(*currency, context.langCode) : QJsonObject()}});
}

// What a sale document of the point of sale or of accounting (an invoice, a sales order, a
// till sale) sold, as its statement row describes it: its line names. Empty for other sources.
QString saleDocumentText(const RequestContext &context, const QString &sourceClass,
                         const QString &sourceId)
{
    QStringList names;
    const auto linesOf = [&](const QString &lineClass, const QString &key) {
        ListQuery query;
        query.equals = {{key, sourceId}};
        query.limit = 50;
        for (const Record &line : context.store->list(context.accountNo, lineClass, query))
            names.append(line.fields.value(QStringLiteral("itemName")).toString());
    };
    if (sourceClass == QLatin1String("Fatura")) {
        linesOf(QStringLiteral("FaturaKalem"), QStringLiteral("faturaId"));
    } else if (sourceClass == QLatin1String("MuhasebeSiparis")) {
        linesOf(QStringLiteral("MuhasebeSiparisKalem"), QStringLiteral("orderId"));
    } else if (sourceClass == QLatin1String("MarketSatis")) {
        if (const auto sale =
                context.store->get(context.accountNo, QStringLiteral("MarketSatis"), sourceId)) {
            for (const QJsonValue &line : sale->fields.value(QStringLiteral("items")).toArray())
                names.append(line.toObject().value(QStringLiteral("itemName")).toString());
        }
    }
    names.removeAll(QString());
    return names.join(QStringLiteral(", "));
}

// The text of a credit that a sale's own payment booked on the account (the till's mobile
// payment and points, a wallet share written apart from its debit).
QString saleCreditText(const QString &kind)
{
    if (kind == QLatin1String("mobil_odeme"))
        return QStringLiteral("Mobil ödeme");
    if (kind == QLatin1String("puan"))
        return QStringLiteral("Puan ile ödeme");
    if (kind == ledger::kWalletShareKind)
        return QStringLiteral("Sanal cüzdan ile ödeme");
    return {};
}

// One statement row of a posting (see the statement below).
QJsonObject statementRow(const RequestContext &context, const ledger::StatementLine &line,
                         qint64 rowNumber)
{
    const ledger::Posting &posting = line.posting;
    const bool debit = posting.direction == ledger::Direction::Debit;
    const qsizetype slash = posting.source.indexOf(u'/');
    const QString sourceClass = slash < 0 ? QString() : posting.source.left(slash);
    const QString sourceId = slash < 0 ? QString() : posting.source.mid(slash + 1);

    QJsonObject row{
        {QStringLiteral("__className"), QStringLiteral("HesapHareket")},
        {QStringLiteral("objectId"), posting.objectId},
        {QStringLiteral("userId"), posting.memberId},
        {QStringLiteral("meblag"), moneyToWire(posting.amountKurus)},
        {QStringLiteral("bakiye"), moneyToWire(line.balanceAfterKurus)},
        {QStringLiteral("kreditutar"), moneyToWire(line.walletKurus)},
        {QStringLiteral("iptal"), posting.cancelled},
        {QStringLiteral("islem_tarihi"), ts::isoText(posting.date)},
        {QStringLiteral("row_num_desc"), rowNumber},
        {QStringLiteral("islem_id"), sourceId},
    };
    const QString sourceKind = posting.payment.value(QStringLiteral("source")).toString();
    if (!sourceKind.isEmpty())
        row.insert(QStringLiteral("optype"),
                   sourceKind == QLatin1String("kk") ? QStringLiteral("card") : sourceKind);

    if (sourceClass == ts::kPaymentClass) {
        row.insert(QStringLiteral("tablo_adi"), QStringLiteral("payment"));
        row.insert(QStringLiteral("islem_turu"),
                   debit ? QStringLiteral("odeme") : QStringLiteral("tahsilat"));
        row.insert(QStringLiteral("opdirection"),
                   debit ? QStringLiteral("out") : QStringLiteral("in"));
        if (const auto payment =
                context.store->get(context.accountNo, ts::kPaymentClass, sourceId)) {
            const QJsonObject &fields = payment->fields;
            row.insert(QStringLiteral("created_at"), ts::isoText(payment->createdAt));
            row.insert(QStringLiteral("aciklama"),
                       fields.value(QStringLiteral("aciklama")).toString());
            const QString staffId = fields.value(QStringLiteral("staffId")).toString();
            if (const auto staff =
                    staffId.isEmpty()
                        ? std::nullopt
                        : context.store->get(context.accountNo, ts::kUserClass, staffId)) {
                row.insert(QStringLiteral("created_user_id"), staffId);
                row.insert(QStringLiteral("created_user_name"),
                           staff->fields.value(QStringLiteral("nameSurname")).toString());
            }
            // Late: it paid an instalment after that instalment's due day.
            bool late = false;
            for (const Record &link :
                 ts::liveLinks(context, QStringLiteral("paymentId"), sourceId)) {
                const auto instalment =
                    context.store->get(context.accountNo, ts::kInstalmentClass,
                                       link.fields.value(QStringLiteral("taksitId")).toString());
                if (!instalment)
                    continue;
                const QDateTime due = ts::instalmentFigures(*instalment).due;
                if (due.isValid() && due.toLocalTime().date() < posting.date.toLocalTime().date())
                    late = true;
            }
            row.insert(QStringLiteral("gecikmeli_odendi"), late);
        }
        return row;
    }

    // A plain debit or credit of the account: a debit reads as a charge (the order page shows
    // the row's own figures), a credit as a collection with no payment record to open.
    if (sourceClass == QLatin1String("BorcAlacakHareket")) {
        row.insert(QStringLiteral("tablo_adi"), debit ? QStringLiteral("order") : QString());
        row.insert(QStringLiteral("islem_turu"),
                   debit ? QStringLiteral("siparis") : QStringLiteral("tahsilat"));
        row.insert(QStringLiteral("opdirection"),
                   debit ? QStringLiteral("out") : QStringLiteral("in"));
        if (!debit)
            row.insert(QStringLiteral("islem_id"), QString());
        if (const auto record = context.store->get(context.accountNo,
                                                   QStringLiteral("BorcAlacakHareket"), sourceId)) {
            row.insert(QStringLiteral("aciklama"),
                       record->fields.value(QStringLiteral("description")).toString());
            row.insert(QStringLiteral("created_at"), ts::isoText(record->createdAt));
        }
        return row;
    }

    // Postings of a sale: the sale's debit is the order's row (a credit booked on the sale itself
    // by an earlier version is a collection row of that order, without a payment record).
    QString orderId;
    if (sourceClass == ts::kUserPackClass) {
        if (const auto pack = context.store->get(context.accountNo, ts::kUserPackClass, sourceId)) {
            orderId = pack->fields.value(QStringLiteral("orderId")).toString();
            row.insert(QStringLiteral("aciklama"),
                       pack->fields.value(QStringLiteral("packName")).toString());
        }
    } else if (sourceClass == ts::kOrderClass) {
        orderId = sourceId;
    }
    if (!orderId.isEmpty())
        row.insert(QStringLiteral("islem_id"), orderId);
    const QString saleText = saleDocumentText(context, sourceClass, sourceId);
    if (posting.kind == QLatin1String("masraf")) {
        row.insert(QStringLiteral("tablo_adi"), QStringLiteral("order"));
        row.insert(QStringLiteral("islem_turu"), QStringLiteral("masraf"));
    } else if (debit) {
        row.insert(QStringLiteral("tablo_adi"), QStringLiteral("order"));
        row.insert(QStringLiteral("islem_turu"), QStringLiteral("siparis"));
        if (!saleText.isEmpty())
            row.insert(QStringLiteral("aciklama"), saleText);
        if (const auto order = orderId.isEmpty() ? std::nullopt
                                                 : context.store->get(context.accountNo,
                                                                      ts::kOrderClass, orderId)) {
            const ts::OrderFigures figures = ts::orderFigures(context, *order);
            row.insert(QStringLiteral("kalan_tutar"), moneyToWire(figures.remainderKurus()));
            row.insert(QStringLiteral("kalan_taksit_tutari"), moneyToWire(figures.scheduledKurus));
            row.insert(QStringLiteral("suskun"),
                       order->fields.value(QStringLiteral("suskun")).toBool(false));
            row.insert(QStringLiteral("created_at"), ts::isoText(order->createdAt));
            const QString staffId = order->fields.value(QStringLiteral("staffId")).toString();
            if (const auto staff =
                    staffId.isEmpty()
                        ? std::nullopt
                        : context.store->get(context.accountNo, ts::kUserClass, staffId)) {
                row.insert(QStringLiteral("created_user_id"), staffId);
                row.insert(QStringLiteral("created_user_name"),
                           staff->fields.value(QStringLiteral("nameSurname")).toString());
            }
        }
    } else {
        // No payment record behind it: nothing for the row to open.
        const QString creditText = saleCreditText(posting.kind);
        if (!creditText.isEmpty())
            row.insert(QStringLiteral("aciklama"),
                       saleText.isEmpty() ? creditText
                                          : creditText + QStringLiteral(": ") + saleText);
        row.insert(QStringLiteral("tablo_adi"), QStringLiteral("payment"));
        row.insert(QStringLiteral("islem_turu"), QStringLiteral("tahsilat"));
        row.insert(QStringLiteral("opdirection"), QStringLiteral("in"));
        row.insert(QStringLiteral("islem_id"), QString());
    }
    return row;
}

// GET hesap-extresi/:userId?pageSize=30&page=1&iptalGoster=false&calculateBalance=0: the
// member's statement, read from the ledger: rows newest first, "pageSize" (30) a page, each
// with the balance after it on the club's side (a debt negative); the opening postings make the
// opening balance ("acilis_bakiyesi") and are no rows; cancelled rows only with "iptalGoster"
// (they move nothing). "guncelBakiye" is the balance, "burutBakiye" what the member was charged
// (negative), "gelecekVadeToplami" what the instalments that are not cancelled still owe,
// overdue ones included (ts::openInstalments, the profile's figure too), "gecikenvade" the part
// of it already due, "vadeListesi" all of the member's instalments. Balances are always summed
// afresh, so "calculateBalance" changes nothing. Users without "st_profile_report_page" get the
// figures without rows.
Reply accountStatement(const RequestContext &context)
{
    const std::optional<Record> member =
        memberRecord(context, context.param(QStringLiteral("userId")));
    if (!member)
        return error(404, kMemberMissing);
    const qint64 page =
        optionalInt(context.query, QStringLiteral("page"), {.min = 1, .max = 1000000}).value_or(1);
    const qint64 pageSize =
        optionalInt(context.query, QStringLiteral("pageSize"), {.min = 1, .max = 100}).value_or(30);
    const QString cancelled =
        context.query.queryItemValue(QStringLiteral("iptalGoster"), QUrl::FullyDecoded);
    const bool withCancelled =
        cancelled == QLatin1String("true") || cancelled == QLatin1String("1");

    // A user who may not see the rows gets the figures alone: no page is read.
    const bool withRows = ts::granted(context, ts::kStatementRows);
    const ledger::StatementPage statement =
        ledger::statementPage(*context.store, context.accountNo, member->objectId, withCancelled,
                              withRows ? page : 0, pageSize);
    const qint64 rowCount = statement.rowCount;
    const qint64 totalPages = (rowCount + pageSize - 1) / pageSize;
    QJsonArray items;
    qint64 rowNumber = (page - 1) * pageSize;
    for (const ledger::StatementLine &line : statement.lines)
        items.append(statementRow(context, line, ++rowNumber));

    // Each due moment is parsed once, not on every comparison of the sort.
    const QList<ts::DatedInstalment> instalments =
        ts::byDueMoment(ts::memberInstalments(*context.store, context.accountNo, member->objectId));
    const ts::OpenInstalments open = ts::openInstalments(instalments, QDateTime::currentDateTime());
    QJsonArray schedule;
    for (const ts::DatedInstalment &instalment : instalments)
        schedule.append(ts::instalmentJson(instalment));
    const std::optional<Record> currency = ts::mainCurrency(context);
    return ok({
        {QStringLiteral("currency"),
         currency ? ts::currencyJson(*currency, context.langCode) : QJsonObject()},
        {QStringLiteral("burutBakiye"), moneyToWire(-statement.debitsKurus)},
        {QStringLiteral("acilis_bakiyesi"), moneyToWire(statement.openingKurus)},
        {QStringLiteral("gelecekVadeToplami"), moneyToWire(open.openKurus)},
        {QStringLiteral("gecikenvade"), moneyToWire(open.overdueKurus)},
        {QStringLiteral("guncelBakiye"), moneyToWire(statement.balanceKurus)},
        {QStringLiteral("sanalCuzdanBakiye"),
         moneyToWire(wallet::balanceKurus(*context.store, context.accountNo, member->objectId))},
        {QStringLiteral("items"), items},
        {QStringLiteral("vadeListesi"), schedule},
        {QStringLiteral("totalCount"), rowCount},
        {QStringLiteral("totalPages"), totalPages},
        {QStringLiteral("kayit_tarihi"), ts::isoText(member->createdAt)},
    });
}

void registerFinansRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/home-page"), homePage,
               Guard::permission(kModule, QStringLiteral("homeContent")));
    routes.add("GET", QStringLiteral("finans/payment/hazirla"), preparePayment,
               Guard::permission(kModule, QStringLiteral("st_add_payment")));

    const Guard collector = Guard::permission(kModule, ts::kAddPayment, ts::kAuthError);
    routes.add(
        "GET", QStringLiteral("finans/tahsilat-hazirla/:userId"),
        [](const RequestContext &context) { return prepareEntry(context, true); }, collector);
    routes.add(
        "GET", QStringLiteral("finans/odeme-hazirla/:userId"),
        [](const RequestContext &context) { return prepareEntry(context, false); }, collector);
    routes.add(
        "POST", QStringLiteral("finans/tahsilat-kaydet"),
        [](const RequestContext &context) { return saveEntry(context, true); }, collector);
    routes.add(
        "POST", QStringLiteral("finans/odeme-kaydet"),
        [](const RequestContext &context) { return saveEntry(context, false); }, collector);
    const Guard balances = Guard::anyPermission(kModule, ts::kBalanceRights, ts::kAuthError);
    routes.add("GET", QStringLiteral("finans/guncel-bakiye-sorgula/:userId"), currentBalance,
               balances);
    routes.add("GET", QStringLiteral("finans/hesap-extresi/:userId"), accountStatement, balances);
}

const RouteFile registered{"finans", &registerFinansRoutes};

} // namespace
} // namespace standin
