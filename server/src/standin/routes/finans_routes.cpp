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

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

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

Q_LOGGING_CATEGORY(lcFinansRoutes, "standin.finans")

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

std::optional<QDateTime> isoMoment(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toLocalTime();
}

// The local day of a movement (see the top of the file).
QDate movementDay(const Record &movement)
{
    if (const auto moment = isoMoment(movement.fields.value(QStringLiteral("tarih"))))
        return moment->date();
    const int months = movement.fields.value(QStringLiteral("monthsBeforeSeed")).toInt(0);
    const int days = movement.fields.value(QStringLiteral("daysBeforeSeed")).toInt(0);
    const QDate month = movement.createdAt.toLocalTime().date().addMonths(-months);
    const QDate firstOfMonth(month.year(), month.month(), 1);
    return std::max(month.addDays(-days), firstOfMonth);
}

// The local due day of an instalment (see the top of the file).
QDate dueDay(const Record &instalment)
{
    if (const auto moment = isoMoment(instalment.fields.value(QStringLiteral("vadeTarih"))))
        return moment->date();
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

// Members who still owe on an instalment, and instalments whose due day has passed unpaid.
struct DebtFigures
{
    qint64 debtors = 0;
    qint64 overdue = 0;
};

DebtFigures debtFigures(const RequestContext &context, const std::optional<QSet<QString>> &branches,
                        QDate today)
{
    DebtFigures figures;
    QSet<QString> debtors;
    for (const Record &instalment : listAll(context, kInstalmentClass)) {
        if (isCancelled(instalment) || !inBranches(instalment, branches))
            continue;
        const std::optional<qint64> owed = storedKurus(instalment, QStringLiteral("tutar"));
        const std::optional<qint64> paid = instalment.fields.contains(QStringLiteral("odenen"))
                                               ? storedKurus(instalment, QStringLiteral("odenen"))
                                               : std::optional<qint64>(0);
        if (!owed || !paid || *paid >= *owed)
            continue;
        debtors.insert(instalment.fields.value(QStringLiteral("userId")).toString());
        if (dueDay(instalment) < today)
            ++figures.overdue;
    }
    figures.debtors = debtors.size();
    return figures;
}

// GET finans/home-page?branch=<id>: this month's figures of the branch (every branch without
// one). A branch filter that is not an id (or a JSON list of ids) is refused.
Reply homePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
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
QJsonArray preparePaymentList(const RequestContext &context, const QString &className,
                              const std::function<bool(const Record &)> &keep)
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
        list.append(record.toJson());
    return list;
}

Reply preparePayment(const RequestContext &context)
{
    const QString direction = context.query.queryItemValue(kDirection, QUrl::FullyDecoded);
    if (direction != QLatin1String("in") && direction != QLatin1String("out"))
        return error(400, QStringLiteral("İşlem yönü \"in\" ya da \"out\" olmalıdır."));
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    if (!isPlainId(branch))
        return error(400, QStringLiteral("Şube seçilmedi."));
    if (!context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        return error(404, QStringLiteral("Şube bulunamadı."));

    QJsonObject result;
    const QString paymentId =
        context.query.queryItemValue(QStringLiteral("paymentId"), QUrl::FullyDecoded);
    if (!paymentId.isEmpty()) {
        if (!isPlainId(paymentId))
            return error(400, QStringLiteral("Geçersiz ödeme numarası."));
        const std::optional<Record> payment =
            context.store->get(context.accountNo, kMovementClass, paymentId);
        if (!payment || payment->fields.value(kBranchId).toString() != branch)
            return error(404, QStringLiteral("Ödeme bulunamadı."));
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
    result.insert(
        QStringLiteral("odemeTipleri"),
        preparePaymentList(context, QStringLiteral("ExtraPaymentType"), [&](const Record &record) {
            return ofBranchOrAll(record) && record.fields.value(kDirection).toString() == direction;
        }));
    QJsonArray currencies =
        preparePaymentList(context, QStringLiteral("ParaBirimi"), [](const Record &record) {
            return record.fields.value(QStringLiteral("aktif")).toBool();
        });
    QJsonArray ordered;
    for (const QJsonValue &currency : currencies) {
        if (currency.toObject().value(QStringLiteral("birincil")).toBool())
            ordered.prepend(currency);
        else
            ordered.append(currency);
    }
    result.insert(QStringLiteral("dovizler"), ordered);
    return ok(result);
}

void registerFinansRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/home-page"), homePage,
               Guard::permission(kModule, QStringLiteral("homeContent")));
    routes.add("GET", QStringLiteral("finans/payment/hazirla"), preparePayment,
               Guard::permission(kModule, QStringLiteral("st_add_payment")));
}

const RouteFile registered{"finans", &registerFinansRoutes};

} // namespace
} // namespace standin
