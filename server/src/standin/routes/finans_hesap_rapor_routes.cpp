// The finance reports over the members' accounts (module path "finans"):
//
//   - "borclu-hesaplar" and "alacakli-hesaplar": the members whose ledger balance (ledger.h) is a
//     debt, or a credit, beyond "amount" (lira, 0 when absent), with "balance" on the club's side
//     (a debt negative, ledger::clubSideKurus) and "sum" the balances of the whole filter. The
//     debtors take "gender" ("kadin", "erkek" or empty). Ordered by name ("orderBy").
//
// Every report reads its paging, branches and order through finans_liste_shared.h and refuses a
// bad one (400, Turkish) before a row is read.

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_liste_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"

namespace standin {
namespace {

namespace ts = tahsilat;

qint64 thresholdKurus(const RequestContext &context)
{
    const QString text = context.query.queryItemValue(QStringLiteral("amount")).trimmed();
    if (text.isEmpty())
        return 0;
    const QJsonObject wrapped{{QStringLiteral("amount"), text}};
    return requireMoney(
        wrapped, QStringLiteral("amount"),
        {.refusal = QStringLiteral("\"amount\" 0 veya daha büyük bir tutar olmalı.")});
}

std::optional<bool> genderFilter(const RequestContext &context)
{
    const QString gender = context.query.queryItemValue(QStringLiteral("gender")).trimmed();
    if (gender.isEmpty())
        return std::nullopt;
    if (gender == QLatin1String("kadin"))
        return true;
    if (gender == QLatin1String("erkek"))
        return false;
    throw Refusal(400, QStringLiteral("\"gender\" kadin ya da erkek olmalı."));
}

Reply balanceList(const RequestContext &context, bool debtors)
{
    liste::ListArgs args = liste::readList(context);
    args.ascending = liste::readAscending(context);
    const qint64 threshold = thresholdKurus(context);
    const std::optional<bool> women = debtors ? genderFilter(context) : std::nullopt;
    const liste::Directory directory(context);
    const QHash<QString, qint64> debts =
        ledger::memberDebtsKurus(*context.store, context.accountNo);

    QList<liste::Row> rows;
    qint64 sum = 0;
    for (auto it = debts.constBegin(); it != debts.constEnd(); ++it) {
        const qint64 debt = it.value();
        if (debtors ? debt <= threshold : -debt <= threshold)
            continue;
        const liste::Person *member = directory.person(it.key());
        if (!member || member->staff || !args.inBranch(member->branchId))
            continue;
        if (women && member->isWoman != *women)
            continue;
        const qint64 balance = ledger::clubSideKurus(debt);
        sum += balance;
        const QJsonObject branch = directory.branch(member->branchId);
        rows.append({QJsonObject{
                         {QStringLiteral("objectId"), member->objectId},
                         {QStringLiteral("nameSurname"), member->name},
                         {QStringLiteral("gsmNo"), member->gsm},
                         {QStringLiteral("avatar"), member->avatar()},
                         {QStringLiteral("branchName"), directory.branchName(member->branchId)},
                         {QStringLiteral("branch"),
                          branch.isEmpty() ? QJsonValue(QString()) : QJsonValue(branch)},
                         {QStringLiteral("balance"), moneyToWire(balance)},
                     },
                     member->name, member->objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

void registerFinansHesapRaporRoutes(RouteSetup &setup)
{
    setup.routes.add(
        "GET", QStringLiteral("finans/borclu-hesaplar"),
        [](const RequestContext &context) { return balanceList(context, true); },
        Guard::permission(ts::kModule, QStringLiteral("st_borclu_hesaplar_rapor"), ts::kAuthError));
    setup.routes.add(
        "GET", QStringLiteral("finans/alacakli-hesaplar"),
        [](const RequestContext &context) { return balanceList(context, false); },
        Guard::permission(ts::kModule, QStringLiteral("alacakliHesaplar"), ts::kAuthError));
}

const RouteFile registered{"finans-hesap-rapor", &registerFinansHesapRaporRoutes};

} // namespace
} // namespace standin
