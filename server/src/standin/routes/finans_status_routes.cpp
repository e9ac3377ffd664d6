// Module path "finans": register and bank account statuses.
//
// Each register ("Kasa") and bank account ("BankaHesap") with the money that came in, went out
// and what is left, summed from the club's money movements ("FinansHareket"): a movement names
// its register in "kasaId" and its bank account in "hesapId" (older records: "bankaHesapId"),
// its direction "in" or "out" and its amount in lira ("meblag"). Cancelled movements ("cancel")
// count for nothing. Sums are kept in kuruş and answered as JSON numbers of lira.
//
// Both lists take "limit", "skip" and "branch"; the pages send them without values (everything,
// every branch). A register or account without a branch belongs to every branch.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace standin {
namespace {

Q_LOGGING_CATEGORY(lcFinansStatus, "stravon.standin.finans.status")

const QString kModule = QStringLiteral("finans");
const QString kMovementClass = QStringLiteral("FinansHareket");
const QString kBranchId = QStringLiteral("branchId");

constexpr int kAllRecords = 100000;

struct Totals
{
    qint64 inKurus = 0;
    qint64 outKurus = 0;
};

QList<Record> listAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kAllRecords;
    QList<Record> records = context.store->list(context.accountNo, className, query);
    records.removeIf([](const Record &record) {
        return record.fields.value(QStringLiteral("remove")).toBool(false);
    });
    return records;
}

// The totals per owner ("kasaId" or the account keys), from every live movement.
QHash<QString, Totals> totalsBy(const RequestContext &context, const QStringList &ownerKeys)
{
    QHash<QString, Totals> totals;
    ListQuery query;
    query.limit = kAllRecords;
    for (const Record &movement : context.store->list(context.accountNo, kMovementClass, query)) {
        const QJsonObject &fields = movement.fields;
        if (fields.value(QStringLiteral("cancel")).toBool(false))
            continue;
        QString owner;
        for (const QString &key : ownerKeys) {
            owner = fields.value(key).toString();
            if (!owner.isEmpty())
                break;
        }
        if (owner.isEmpty())
            continue;
        std::optional<qint64> kurus;
        try {
            kurus = optionalMoney(fields, QStringLiteral("meblag"));
        } catch (const Refusal &) {
            // One broken record must not take the figures of the others with it.
            qCWarning(lcFinansStatus) << "[finans] unreadable amount in" << movement.objectId;
            continue;
        }
        if (!kurus)
            continue;
        const QString direction = fields.value(QStringLiteral("direction")).toString();
        if (direction == QLatin1String("in"))
            totals[owner].inKurus += *kurus;
        else if (direction == QLatin1String("out"))
            totals[owner].outKurus += *kurus;
    }
    return totals;
}

void insertTotals(QJsonObject &json, const Totals &totals)
{
    json.insert(QStringLiteral("inTotal"), moneyToWire(totals.inKurus));
    json.insert(QStringLiteral("outTotal"), moneyToWire(totals.outKurus));
    json.insert(QStringLiteral("balance"), moneyToWire(totals.inKurus - totals.outKurus));
}

// The owners of the branch filter (no branch: every owner), by name, then paged.
QJsonArray statusList(const RequestContext &context, QList<Record> owners, const QString &nameKey,
                      const QHash<QString, Totals> &totals,
                      const std::function<QJsonObject(const Record &)> &describe)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage page = queryPage(context.query, {.maxLimit = kAllRecords});
    owners.removeIf([&branches](const Record &record) {
        const QString branch = record.fields.value(kBranchId).toString();
        return branches && !branch.isEmpty() && !branches->contains(branch);
    });
    std::stable_sort(owners.begin(), owners.end(), [&nameKey](const Record &a, const Record &b) {
        return QString::localeAwareCompare(a.fields.value(nameKey).toString(),
                                           b.fields.value(nameKey).toString()) < 0;
    });
    QJsonArray list;
    for (qsizetype i = page.begin(owners.size()); i < page.end(owners.size()); ++i) {
        const Record &owner = owners.at(i);
        QJsonObject json = describe(owner);
        json.insert(QStringLiteral("objectId"), owner.objectId);
        json.insert(kBranchId, owner.fields.value(kBranchId).toString());
        insertTotals(json, totals.value(owner.objectId));
        list.append(json);
    }
    return list;
}

// GET finans/kasa/durumlar: {kasaName, inTotal, outTotal, balance} per register.
Reply registerStatuses(const RequestContext &context)
{
    const QHash<QString, Totals> totals = totalsBy(context, {QStringLiteral("kasaId")});
    return okList(statusList(context, listAll(context, QStringLiteral("Kasa")),
                             QStringLiteral("name"), totals, [](const Record &record) {
                                 return QJsonObject{
                                     {QStringLiteral("kasaName"),
                                      record.fields.value(QStringLiteral("name")).toString()}};
                             }));
}

// GET finans/banka/hesap/durumlar: {accountName, bankName, inTotal, outTotal, balance} per
// bank account.
Reply accountStatuses(const RequestContext &context)
{
    const QHash<QString, Totals> totals =
        totalsBy(context, {QStringLiteral("hesapId"), QStringLiteral("bankaHesapId")});
    QHash<QString, QString> bankNames;
    for (const Record &bank : listAll(context, QStringLiteral("Banka")))
        bankNames.insert(bank.objectId, bank.fields.value(QStringLiteral("name")).toString());
    return okList(statusList(
        context, listAll(context, QStringLiteral("BankaHesap")), QStringLiteral("accountName"),
        totals, [&bankNames](const Record &record) {
            const QString bankId = record.fields.value(QStringLiteral("bankId")).toString();
            return QJsonObject{
                {QStringLiteral("accountName"),
                 record.fields.value(QStringLiteral("accountName")).toString()},
                {QStringLiteral("bankId"), bankId},
                {QStringLiteral("bankName"), bankNames.value(bankId)},
            };
        }));
}

void registerFinansDurum(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/kasa/durumlar"), registerStatuses,
               Guard::permission(kModule, QStringLiteral("kasaDurumlari")));
    routes.add("GET", QStringLiteral("finans/banka/hesap/durumlar"), accountStatuses,
               Guard::permission(kModule, QStringLiteral("bankalar")));
}

const RouteFile registered{"finans-durum", &registerFinansDurum};

} // namespace
} // namespace standin
