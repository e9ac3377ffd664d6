// Module path "finans/payment": one payment (a collection or a payment out of a member, or an
// income or expense entry) as the payment page reads, edits and cancels it, and the income and
// expense entry itself ("kaydet"). The records are described in finans_tahsilat_shared.h.
//
// An income ("in") or expense ("out") is one money movement "FinansHareket" of kind "genel"
// ("type"), with its source ("nakit" register, "kk"/"eft" bank account), amount in the main
// currency ("meblag") and in its own ("total", "currencyId", rate "kurDeger", "kurAlisSatis"),
// its operation type ("extraIslemType") and, when it names a member ("cariId"), "userId". So the
// register and account statuses and the dashboard count it as they count every movement. With a
// member it also posts to that member's ledger in the same transaction: an income is money taken
// from the member, a credit (kind "gelir"); an expense money paid to the member, a debit (kind
// "gider").
//
// An edit or a cancellation writes everything in one WriteTransaction with its idempotency key
// (idempotency.h). A ledger posting never changes: an edit cancels the payment's posting and
// books a new one with the new amount, day and source; a cancellation cancels the posting, the
// links, and gives the instalments their shares back.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_liste_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDate>

namespace standin {
namespace {

namespace ts = tahsilat;

const QString kNotFound = texts::paymentNotFound();

// GET info/:id: {"payment" (links inside), "logs", "kasalar", "bankalar", "tumHesaplar"}; the
// lists are those of the payment's branch and of every branch.
Reply paymentInfo(const RequestContext &context)
{
    const std::optional<Record> payment =
        ts::liveRecord(context, ts::kPaymentClass, context.param(QStringLiteral("id")));
    if (!payment)
        return error(404, kNotFound);
    const QString branch = payment->fields.value(QStringLiteral("branchId")).toString();
    const auto ofBranchOrAll = [&context, &branch](const QString &className) {
        QJsonArray list;
        for (const Record &record : ts::listAll(context, className)) {
            const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
            if (!record.fields.value(QStringLiteral("remove")).toBool(false) &&
                (owner.isEmpty() || owner == branch))
                list.append(record.toJson());
        }
        return list;
    };
    return ok({{QStringLiteral("payment"), ts::paymentJson(context, *payment)},
               {QStringLiteral("logs"), ts::logsOf(context, payment->objectId)},
               {QStringLiteral("kasalar"), ofBranchOrAll(ts::kRegisterClass)},
               {QStringLiteral("bankalar"), ofBranchOrAll(ts::kBankClass)},
               {QStringLiteral("tumHesaplar"), ofBranchOrAll(ts::kAccountClass)}});
}

// A payment that may still change: there, not cancelled.
Record changeablePayment(const RequestContext &context)
{
    const std::optional<Record> payment =
        ts::liveRecord(context, ts::kPaymentClass, context.param(QStringLiteral("id")));
    if (!payment)
        throw Refusal(404, kNotFound);
    if (ts::isCancelled(*payment))
        throw Refusal(400, QStringLiteral("Ödeme iptal edilmiş."));
    Guard::requireBranch(context, payment->fields.value(QStringLiteral("branchId")).toString());
    return *payment;
}

// PATCH edit/:id {"title", "tutar", "tarih", "sourceType", "evrakNo", "kasaId", "hesapId"}:
// the note, amount (in the payment's currency, not below what is linked to instalments and
// orders), day (another day needs "tarihDuzenler"), source and document number.
Reply writeEdit(const RequestContext &context, const WriteTransaction &transaction)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    const QJsonObject &body = context.body;
    const Record payment = changeablePayment(context);
    const QJsonObject &fields = payment.fields;
    if (fields.value(QStringLiteral("isSystemRecord")).toBool(false))
        throw Refusal(400, QStringLiteral("Sistem kaydı düzenlenemez."));

    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("tutar"), texts::amountNotPositive());
    qint64 linkedEntry = 0;
    for (const Record &link : ts::liveLinks(context, QStringLiteral("paymentId"), payment.objectId))
        linkedEntry += link.fields.value(QStringLiteral("entryKurus")).toInteger();
    if (amount < linkedEntry)
        throw Refusal(400, QStringLiteral("Ödeme tutarı bağlı taksit ve siparişlerin toplamının "
                                          "(%1) altına düşürülemez.")
                               .arg(ts::liraText(linkedEntry)));

    QDateTime moment = ts::paymentMoment(payment);
    if (const std::optional<QDateTime> sent = ts::sentMoment(body, QStringLiteral("tarih"))) {
        if (sent->toMSecsSinceEpoch() != moment.toMSecsSinceEpoch()) {
            ts::requireGranted(context, ts::kDateEdit);
            if (sent->toLocalTime().date() > QDate::currentDate())
                throw Refusal(400, texts::entryDateInFuture());
            moment = *sent;
        }
    }
    const ts::Source source =
        ts::readSource(context, body, fields.value(QStringLiteral("branchId")).toString());

    // The rate the payment was booked at.
    const qint64 rate =
        ts::readRate(fields.value(QStringLiteral("kurDeger"))).value_or(ts::kRateScale);
    const qint64 amountMain = ts::toMain(amount, rate);

    QJsonObject changes{
        {QStringLiteral("aciklama"), body.value(QStringLiteral("title")).toString().trimmed()},
        {QStringLiteral("evrakNo"), body.value(QStringLiteral("evrakNo")).toString().trimmed()},
        {QStringLiteral("total"), moneyToWire(amount)},
        {QStringLiteral("meblag"), moneyToWire(amountMain)},
        {QStringLiteral("tarih"), ts::isoText(moment)},
        {QStringLiteral("sourceType"), source.type},
        {QStringLiteral("kasaId"),
         source.registerId.isEmpty() ? QJsonValue() : QJsonValue(source.registerId)},
        {QStringLiteral("hesapId"),
         source.accountId.isEmpty() ? QJsonValue() : QJsonValue(source.accountId)},
        {QStringLiteral("daysBeforeSeed"), QJsonValue()},
    };
    store.update(tenant, ts::kPaymentClass, payment.objectId, changes);

    // The posting is replaced, never changed.
    const QString postingSource = ledger::sourceOf(ts::kPaymentClass, payment.objectId);
    const QList<ledger::Posting> old = ledger::listBySource(store, tenant, postingSource);
    ledger::cancelBySource(store, transaction, tenant, postingSource);
    for (const ledger::Posting &posting : old) {
        if (posting.cancelled)
            continue;
        ledger::Posting replacement = posting;
        replacement.objectId.clear();
        replacement.amountKurus = amountMain;
        replacement.date = moment;
        replacement.payment = ts::postingPayment(source);
        ledger::append(store, transaction, tenant, replacement);
    }

    ts::writeLog(
        context, payment.objectId,
        QStringLiteral("Ödeme güncellendi: %1, %2.").arg(ts::liraText(amountMain), source.type));
    return ok(
        {{QStringLiteral("payment"),
          ts::paymentJson(context, *store.get(tenant, ts::kPaymentClass, payment.objectId))}});
}

Reply editPayment(const RequestContext &context)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(
        context, key, QStringLiteral("PATCH finans/payment/edit"),
        [&](const WriteTransaction &transaction) { return writeEdit(context, transaction); });
}

// DELETE remove/:id: cancels the payment; it stays readable with "cancel" true.
Reply removePayment(const RequestContext &context)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(
        context, key, QStringLiteral("DELETE finans/payment/remove"),
        [&](const WriteTransaction &transaction) {
            const Record payment = changeablePayment(context);
            ts::cancelPayment(context, transaction, payment,
                              context.body.value(QStringLiteral("cancelMessage")).toString());
            return ok({{QStringLiteral("objectId"), payment.objectId}});
        });
}

// POST kaydet {"direction", "aciklama", "cariId", "tarih", "sourceType", "branch", "meblag",
// "kasaId", "hesapId", "currencyId", "kurDeger", "kurAlisSatis", "extraIslemType"}. Every check
// comes before the first write: a known branch; an amount above zero with at most two decimals;
// a description; a day not after today; a register or account of the branch (or of every branch)
// that fits the source; an active currency, with a rate above zero unless it is the main one; an
// operation type of the branch and direction; a member that exists.
Reply writeIncomeExpense(const RequestContext &context, const WriteTransaction &transaction)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    const QJsonObject &body = context.body;

    const QString direction =
        requireOneOf(body, QStringLiteral("direction"),
                     {QStringLiteral("in"), QStringLiteral("out")}, texts::directionInvalid());
    const bool income = direction == QLatin1String("in");
    const std::optional<Record> branch =
        ts::liveRecord(context, ts::kBranchClass, body.value(QStringLiteral("branch")).toString());
    if (!branch)
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, branch->objectId);
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("meblag"),
                           income ? QStringLiteral("Gelir tutarı sıfırdan büyük olmalıdır.")
                                  : QStringLiteral("Gider tutarı sıfırdan büyük olmalıdır."));
    const QString aciklama = body.value(QStringLiteral("aciklama")).toString().trimmed();
    if (aciklama.isEmpty())
        throw Refusal(400, QStringLiteral("Açıklama yazın."));

    const QDateTime moment =
        ts::sentMoment(body, QStringLiteral("tarih")).value_or(QDateTime::currentDateTime());
    if (moment.toLocalTime().date() > QDate::currentDate())
        throw Refusal(400, texts::entryDateInFuture());

    const ts::Source source = ts::readSource(context, body, branch->objectId);

    // The main currency books at 1 whatever rate came with it; another needs its rate.
    const auto [currencyId, rate] = ts::readCurrency(context, body);
    const qint64 amountMain = ts::toMain(amount, rate);

    // A type of another branch or direction is never booked under this one.
    const QString typeId = body.value(QStringLiteral("extraIslemType")).toString();
    if (!typeId.isEmpty()) {
        const std::optional<Record> type =
            ts::liveRecord(context, QStringLiteral("ExtraPaymentType"), typeId);
        const QString owner =
            type ? type->fields.value(QStringLiteral("branchId")).toString() : QString();
        if (!type || type->fields.value(QStringLiteral("direction")).toString() != direction ||
            (!owner.isEmpty() && owner != branch->objectId))
            throw Refusal(400, QStringLiteral("İşlem tipi bu şubede ve bu yönde bulunamadı."));
    }

    const QString memberId = body.value(QStringLiteral("cariId")).toString();
    if (!memberId.isEmpty()) {
        const std::optional<Record> member = ts::liveRecord(context, ts::kUserClass, memberId);
        if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
            throw Refusal(400, texts::memberNotFound());
    }

    const QString movementId = RecordStore::newObjectId();
    QJsonObject movement{
        {QStringLiteral("direction"), direction},
        {QStringLiteral("type"), QStringLiteral("genel")},
        {QStringLiteral("branchId"), branch->objectId},
        {QStringLiteral("sourceType"), source.type},
        {QStringLiteral("meblag"), moneyToWire(amountMain)},
        {QStringLiteral("total"), moneyToWire(amount)},
        {QStringLiteral("currencyId"), currencyId},
        {QStringLiteral("kurDeger"), QString::number(double(rate) / ts::kRateScale, 'f', 6)},
        {QStringLiteral("kurAlisSatis"), body.value(QStringLiteral("kurAlisSatis")).toString()},
        {QStringLiteral("tarih"), ts::isoText(moment)},
        {QStringLiteral("aciklama"), aciklama},
        {QStringLiteral("evrakNo"), QString()},
        {QStringLiteral("extraIslemType"), typeId.isEmpty() ? QJsonValue() : QJsonValue(typeId)},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cancel"), false},
        {QStringLiteral("isSystemRecord"), false},
    };
    if (!memberId.isEmpty())
        movement.insert(QStringLiteral("userId"), memberId);
    if (source.type == QLatin1String("nakit"))
        movement.insert(QStringLiteral("kasaId"), source.registerId);
    else
        movement.insert(QStringLiteral("hesapId"), source.accountId);
    const Record stored = store.create(tenant, ts::kPaymentClass, movement, movementId);

    if (!memberId.isEmpty()) {
        ledger::Posting posting =
            ledger::posting(income ? ledger::Direction::Credit : ledger::Direction::Debit,
                            income ? QStringLiteral("gelir") : QStringLiteral("gider"), amountMain,
                            {.memberId = memberId,
                             .branchId = branch->objectId,
                             .date = moment,
                             .source = ledger::sourceOf(ts::kPaymentClass, movementId)});
        posting.payment = ts::postingPayment(source);
        ledger::append(store, transaction, tenant, posting);
    }
    ts::writeLog(
        context, movementId,
        (income ? QStringLiteral("Gelir kaydedildi: %1") : QStringLiteral("Gider kaydedildi: %1"))
            .arg(ts::liraText(amountMain)));
    return ok({{QStringLiteral("objectId"), movementId},
               {QStringLiteral("payment"), ts::paymentJson(context, stored)}});
}

Reply saveIncomeExpense(const RequestContext &context)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(context, key, QStringLiteral("POST finans/payment/kaydet"),
                                      [&](const WriteTransaction &transaction) {
                                          return writeIncomeExpense(context, transaction);
                                      });
}

// GET tarih-farki-olanlar ("tarihFarkiOlanlar"): the payments not cancelled whose payment date
// ("tarih") lies on another day than the moment they were recorded, within "startDate" and
// "expiryDate" by payment date, newest first; "diffInterval" is the time between the two in
// whole days, hours and minutes, "sum" what was taken less what was paid out. A payment without
// a "tarih" of its own (a seeded one) was recorded when it was made.
Reply dateMismatches(const RequestContext &context)
{
    liste::ListArgs args = liste::readDatedList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QHash<QString, QString> registers;
    for (const Record &kasa : liste::allOf(context, ts::kRegisterClass))
        registers.insert(kasa.objectId, kasa.fields.value(QStringLiteral("name")).toString());
    QHash<QString, QString> icons;
    for (const Record &currency : liste::allOf(context, ts::kCurrencyClass))
        icons.insert(currency.objectId, currency.fields.value(QStringLiteral("icon")).toString());
    QList<liste::Row> rows;
    qint64 net = 0;
    for (const Record &payment : liste::allOf(context, ts::kPaymentClass)) {
        const QJsonObject &f = payment.fields;
        // A seeded payment marked "tarihFarkli" was recorded at its seeding, dated before.
        std::optional<QDateTime> paid = ts::isoMoment(f.value(QStringLiteral("tarih")));
        if (!paid && f.value(QStringLiteral("tarihFarkli")).toBool(false))
            paid = ts::paymentMoment(payment);
        if (!paid || ts::isCancelled(payment) ||
            !args.inBranch(f.value(QStringLiteral("branchId")).toString()) || !args.inPeriod(*paid))
            continue;
        const QDateTime recorded = payment.createdAt;
        if (paid->toLocalTime().date() == recorded.toLocalTime().date())
            continue;
        const qint64 minutes = std::abs(paid->secsTo(recorded)) / 60;
        const liste::Person *staff =
            directory.person(f.value(QStringLiteral("staffId")).toString());
        const liste::Person *member =
            directory.person(f.value(QStringLiteral("userId")).toString());
        const QString kasaId = f.value(QStringLiteral("kasaId")).toString();
        const bool in = f.value(QStringLiteral("direction")).toString() != QLatin1String("out");
        const qint64 amount = ts::storedKurus(payment, QStringLiteral("meblag"));
        QString icon = icons.value(f.value(QStringLiteral("currencyId")).toString());
        if (icon.isEmpty())
            icon = QStringLiteral("₺");
        QJsonObject row{
            {QStringLiteral("objectId"), payment.objectId},
            {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
            {QStringLiteral("sube"),
             directory.branch(f.value(QStringLiteral("branchId")).toString())},
            {QStringLiteral("tarih"), liste::isoText(*paid)},
            {QStringLiteral("kasa"),
             registers.contains(kasaId)
                 ? QJsonValue(QJsonObject{{QStringLiteral("name"), registers.value(kasaId)}})
                 : QJsonValue()},
            {QStringLiteral("olusturan"), staff ? staff->ref() : QJsonObject()},
            {QStringLiteral("cari"), member ? member->ref() : QJsonObject()},
            {QStringLiteral("direction"), in ? QStringLiteral("in") : QStringLiteral("out")},
            {QStringLiteral("amount"), moneyToWire(amount)},
            {QStringLiteral("parabirimi"), QJsonObject{{QStringLiteral("currencyIcon"), icon}}},
            {QStringLiteral("diffInterval"),
             QJsonObject{{QStringLiteral("days"), double(minutes / (24 * 60))},
                         {QStringLiteral("hours"), double(minutes / 60 % 24)},
                         {QStringLiteral("minutes"), double(minutes % 60)}}},
        };
        net += in ? amount : -amount;
        rows.append({row, liste::isoText(*paid), payment.objectId});
    }
    return liste::pageReply(std::move(rows), args, net);
}

void registerFinansPaymentRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("finans/payment/");
    const Guard editor = Guard::permission(ts::kModule, ts::kEditPayment, ts::kAuthError);
    routes.add("GET", base + QStringLiteral("info/:id"), paymentInfo,
               Guard::anyPermission(ts::kModule, ts::kPaymentPageRights, ts::kAuthError));
    routes.add("PATCH", base + QStringLiteral("edit/:id"), editPayment, editor);
    routes.add("DELETE", base + QStringLiteral("remove/:id"), removePayment, editor);
    routes.add("POST", base + QStringLiteral("kaydet"), saveIncomeExpense,
               Guard::permission(ts::kModule, ts::kAddPayment, ts::kAuthError));
    routes.add("GET", base + QStringLiteral("tarih-farki-olanlar"), dateMismatches,
               Guard::permission(ts::kModule, QStringLiteral("tarihFarkiOlanlar"), ts::kAuthError));
}

const RouteFile registered{"finans-payment", &registerFinansPaymentRoutes};

} // namespace
} // namespace standin
