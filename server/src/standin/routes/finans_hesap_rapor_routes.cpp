// The finance reports over the members' accounts (module path "finans"):
//
//   - "borclu-hesaplar" and "alacakli-hesaplar": the members whose ledger balance (ledger.h) is a
//     debt, or a credit, beyond "amount" (lira, 0 when absent; liste::balanceMembers), with
//     "balance" on the club's side (a debt negative, ledger::clubSideKurus) and "sum" the
//     amounts of the whole filter as the pages show them, turned round (the debts positive).
//     The debtors take "gender" ("kadin", "erkek" or empty). Ordered by name ("orderBy").
//   - "borclandir-alacaklandir-hareketleri": the debit and credit postings ("BorcAlacakHareket",
//     finans_posting_routes.cpp) not cancelled, newest first, with the instalment a dated debit
//     booked and what it still owes; "sum" is what the listed postings debited less what they
//     credited.
//   - "hesap-dokumu": the club's payments ("FinansHareket") and orders ("Siparis") not cancelled
//     within "startDate" and "expiryDate", newest first, each with its record ("tablo_adi"),
//     direction and amount in the main currency; a wallet load carries its credit, a sale the
//     wallet share spent on it ("kreditutar"). "sum" is the payments taken less those paid out.
//
// Every report reads its paging, branches and order through finans_liste_shared.h and refuses a
// bad one (400, Turkish) before a row is read.

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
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
    QList<liste::Row> rows;
    // The total of the amounts as the pages show them: a debt as a positive amount, so the
    // debtors' total has the sign of its rows (and the creditors' that of theirs).
    qint64 sum = 0;
    for (const liste::BalanceMember &entry :
         liste::balanceMembers(context, directory, debtors, threshold, args.branches, women)) {
        const liste::Person *member = entry.member;
        const qint64 balance = ledger::clubSideKurus(entry.debtKurus);
        sum += entry.debtKurus;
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

const QString kPostingRecordClass = QStringLiteral("BorcAlacakHareket");

Reply postingList(const RequestContext &context)
{
    liste::ListArgs args = liste::readList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QList<liste::Row> rows;
    qint64 net = 0;
    for (const Record &posting : liste::allOf(context, kPostingRecordClass)) {
        if (ts::isCancelled(posting))
            continue;
        const QJsonObject &f = posting.fields;
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        if (!args.inBranch(branchId))
            continue;
        const bool debit = f.value(QStringLiteral("direction")).toString() == QLatin1String("out");
        const qint64 amount = ts::storedKurus(posting, QStringLiteral("tutar"));
        const qint64 discount = ts::storedKurus(posting, QStringLiteral("indirim"));
        const qint64 total = std::max<qint64>(0, amount - discount);
        qint64 open = 0;
        int instalments = 0;
        const QString taksitId = f.value(QStringLiteral("taksitId")).toString();
        if (const auto instalment = ts::liveRecord(context, ts::kInstalmentClass, taksitId);
            instalment && !ts::isCancelled(*instalment)) {
            instalments = 1;
            open = ts::instalmentFigures(*instalment).openKurus();
        }
        const QDateTime moment =
            ts::isoMoment(f.value(QStringLiteral("tarih"))).value_or(posting.createdAt);
        const QString memberId = f.value(QStringLiteral("userId")).toString();
        const liste::Person *member = directory.person(memberId);
        QString products = f.value(QStringLiteral("urunler")).toString();
        if (products.isEmpty())
            products = f.value(QStringLiteral("description")).toString();
        QJsonObject row{
            {QStringLiteral("objectId"), posting.objectId},
            {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
            {QStringLiteral("branchName"), directory.branchName(branchId)},
            {QStringLiteral("tarih"), liste::isoText(moment)},
            {QStringLiteral("musteriadi"), member ? member->name : QString()},
            {QStringLiteral("orderPrice"), moneyToWire(amount)},
            {QStringLiteral("orderTotal"), moneyToWire(total)},
            {QStringLiteral("discount"), moneyToWire(discount)},
            // A debit stays owed until a collection or its instalment pays it; a credit owes
            // nothing.
            {QStringLiteral("remainder"), moneyToWire(debit ? (instalments ? open : total) : 0)},
            {QStringLiteral("direction"), debit ? QStringLiteral("out") : QStringLiteral("in")},
            {QStringLiteral("taksitSayisi"), instalments},
            {QStringLiteral("kalanTaksitTutari"), moneyToWire(open)},
            {QStringLiteral("urunler"), products},
        };
        if (member)
            row.insert(QStringLiteral("userId"), memberId);
        net += debit ? total : -total;
        rows.append({row, liste::isoText(moment), posting.objectId});
    }
    return liste::pageReply(std::move(rows), args, net);
}

// The wallet share a sale spent, read from its postings.
qint64 walletShareKurus(const RequestContext &context, const Record &order)
{
    const QString userPackId = order.fields.value(QStringLiteral("userPackId")).toString();
    const QString source = userPackId.isEmpty() ? ledger::sourceOf(ts::kOrderClass, order.objectId)
                                                : ledger::sourceOf(ts::kUserPackClass, userPackId);
    qint64 share = 0;
    for (const ledger::Posting &posting :
         ledger::listBySource(*context.store, context.accountNo, source)) {
        if (!posting.cancelled && posting.kind == ledger::kWalletShareKind)
            share += posting.amountKurus;
    }
    return share;
}

Reply accountStatement(const RequestContext &context)
{
    liste::ListArgs args = liste::readDatedList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QList<liste::Row> rows;
    qint64 net = 0;
    const auto row = [&](const Record &record, const QString &table, const QString &direction,
                         qint64 amount, qint64 wallet, bool walletCredit, const QString &kind,
                         const QString &description, const QDateTime &moment) {
        const QJsonObject &f = record.fields;
        const QString memberId = f.value(QStringLiteral("userId")).toString();
        const liste::Person *member = directory.person(memberId);
        QJsonObject json{
            {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
            {QStringLiteral("sube_adi"),
             directory.branchName(f.value(QStringLiteral("branchId")).toString())},
            {QStringLiteral("uname"), member ? member->name : QString()},
            {QStringLiteral("aciklama"), description},
            {QStringLiteral("islem_turu"), kind},
            {QStringLiteral("kreditutar"), moneyToWire(wallet)},
            {QStringLiteral("optype"),
             wallet == 0 ? QString()
                         : (walletCredit ? QStringLiteral("credit") : QStringLiteral("debit"))},
            {QStringLiteral("tablo_adi"), table},
            {QStringLiteral("opdirection"), direction},
            {QStringLiteral("meblag"), moneyToWire(amount)},
            {QStringLiteral("islem_id"), record.objectId},
            {QStringLiteral("tarih"), liste::isoText(moment)},
        };
        if (member)
            json.insert(QStringLiteral("userId"), memberId);
        rows.append({json, liste::isoText(moment), record.objectId});
    };
    for (const Record &payment : liste::allOf(context, ts::kPaymentClass)) {
        if (ts::isCancelled(payment) ||
            !args.inBranch(payment.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        const QDateTime moment = ts::paymentMoment(payment);
        if (!args.inPeriod(moment))
            continue;
        const bool in =
            payment.fields.value(QStringLiteral("direction")).toString() != QLatin1String("out");
        const qint64 amount = ts::storedKurus(payment, QStringLiteral("meblag"));
        const QString kind = payment.fields.value(QStringLiteral("type")).toString();
        const bool walletLoad = kind == QLatin1String("cuzdan_yukleme");
        net += in ? amount : -amount;
        row(payment, QStringLiteral("payment"), in ? QStringLiteral("in") : QStringLiteral("out"),
            amount, walletLoad ? amount : 0, true, kind,
            payment.fields.value(QStringLiteral("aciklama")).toString(), moment);
    }
    for (const Record &order : liste::allOf(context, ts::kOrderClass)) {
        if (ts::isCancelled(order) ||
            !args.inBranch(order.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        const QDateTime moment = ts::isoMoment(order.fields.value(QStringLiteral("invoiceDate")))
                                     .value_or(order.createdAt);
        if (!args.inPeriod(moment))
            continue;
        const bool purchase =
            order.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in");
        QString title = order.fields.value(QStringLiteral("title")).toString();
        if (title.isEmpty())
            title = order.fields.value(QStringLiteral("aciklama")).toString();
        row(order, QStringLiteral("order"), purchase ? QStringLiteral("in") : QStringLiteral("out"),
            ts::orderFigures(context, order).totalKurus, walletShareKurus(context, order), false,
            order.fields.value(QStringLiteral("type")).toString(), title, moment);
    }
    return liste::pageReply(std::move(rows), args, net);
}

void registerFinansHesapRaporRoutes(RouteSetup &setup)
{
    setup.routes.add(
        "GET", QStringLiteral("finans/borclandir-alacaklandir-hareketleri"), postingList,
        Guard::permission(ts::kModule, QStringLiteral("borclandirAlacaklandirHareketler"),
                          ts::kAuthError));
    // The account listing's entries are shown by "hesapDokum"; its report admits
    // "hesapDokumu" too.
    setup.routes.add("GET", QStringLiteral("finans/hesap-dokumu"), accountStatement,
                     Guard::anyPermission(
                         ts::kModule, {QStringLiteral("hesapDokumu"), QStringLiteral("hesapDokum")},
                         ts::kAuthError));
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
