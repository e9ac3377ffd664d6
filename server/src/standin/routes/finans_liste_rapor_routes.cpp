// The finance list reports over payments and orders (module path "finans"):
//
//   - "tahakkuk-hatalari" and "tahakkuk-tahsilat-hatalari"
//   ("tahakkukHatalari"): the payments
//     ("FinansHareket") whose record the accrual service did not take, with the
//     error it gave
//     ("tahakkukError", "tahakkukTahsilatError"), newest first;
//     "tahakkuk-yeniden-gonder" and "tahakkuk-tahsilat-yeniden-gonder"
//     {paymentId} send one again: the simulated service takes it and the error
//     is cleared, in one write transaction behind the idempotency key. A
//     payment without an open error of that kind is refused (409), an unknown
//     one 404.
//   - "satislar" ("satislar"): the sales ("Siparis" not cancelled, system records left out with
//     "sistemKayitlariGizle" "ok") dated within "startDate" and "expiryDate", of one staff user
//     with "staffId", ordered by date ("orderBy"); "sum" is their total.
//   - "iptal-gelir-giderler" ("iptalGelirGiderGoruntule") and "iptal-siparisler"
//     ("iptalSiparislerGoruntule"): the cancelled payments and orders, newest cancellation
//     first, with who cancelled, when and why; "sum" is what they amounted to.
//   - "masraflar" ("masraflar"): the club's purchases (orders "Siparis" with direction "in", not
//     cancelled) within "startDate" and "expiryDate", newest first, with what was paid, what
//     remains, the discount and tax, and their instalments ("Taksit" of the order): how many,
//     what they still owe and the next due date; "sum" is the purchases' total.
//
// The accrual service is simulated. Test control "finans-tahakkuk" (POST
// {accountNo, paymentId, tahakkukError, tahakkukTahsilatError, resendRefusal})
// records the errors the service gave for a payment (an empty text clears one)
// and, with "resendRefusal", the text with which it refuses the next resend of
// that payment (once).

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_liste_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

namespace standin {
namespace {

namespace ts = tahsilat;

const QString kAccrualPermission = QStringLiteral("tahakkukHatalari");
// The two error names serve three ends at once: the field on the stored payment, the key in the
// list rows and the key in the test control's body. Renaming one changes stored data and wire form
// together. An empty or null value means no open error of that kind.
const QString kAccrualError = QStringLiteral("tahakkukError");
const QString kCollectionAccrualError = QStringLiteral("tahakkukTahsilatError");
// One field per payment, not one per error kind: whichever resend route next finds its own error
// open on the payment spends the refusal.
const QString kResendRefusal = QStringLiteral("tahakkukYenidenGonderRet");

// Builds the columns that the accrual error lists and the cancelled payments list have in common.
// A payer the directory does not know still gets a row, with an empty avatar object and an empty
// name.
QJsonObject paymentRowBase(const liste::Directory &directory, const Record &payment)
{
    const QString memberId = payment.fields.value(QStringLiteral("userId")).toString();
    const liste::Person *member = directory.person(memberId);
    QJsonObject row{
        {QStringLiteral("objectId"), payment.objectId},
        {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
        {QStringLiteral("branch"),
         directory.branch(payment.fields.value(QStringLiteral("branchId")).toString())},
        {QStringLiteral("tarih"), liste::isoText(ts::paymentMoment(payment))},
        {QStringLiteral("uname"), member ? member->name : QString()},
        {QStringLiteral("amount"), moneyToWire(ts::storedKurus(payment, QStringLiteral("meblag")))},
    };
    // The key is left out for an unknown payer, not sent empty, so its presence tells that the
    // person was found.
    if (member)
        row.insert(QStringLiteral("userId"), memberId);
    return row;
}

// Serves both error lists; errorKey picks the field to test and also names the column that carries
// its text. It walks all payments of the club, keeps the matching ones and leaves order and paging
// to pageReply.
Reply accrualErrors(const RequestContext &context, const QString &errorKey)
{
    liste::ListArgs args = liste::readList(context);
    // Overrides whatever direction readList left in the arguments, so this list stays newest
    // first. It has to be set before pageReply receives them.
    args.ascending = false;
    const liste::Directory directory(context);
    QList<liste::Row> rows;
    qint64 sum = 0;
    for (const Record &payment : liste::allOf(context, ts::kPaymentClass)) {
        const QString error = payment.fields.value(errorKey).toString();
        // A cancelled payment drops out even while its error text is still stored. Only the branch
        // narrows the list further; no period is applied here.
        if (error.isEmpty() || ts::isCancelled(payment) ||
            !args.inBranch(payment.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        QJsonObject row = paymentRowBase(directory, payment);
        row.insert(errorKey, error);
        // Added for each row that passes the filters, before pageReply sees the list, so the sum
        // covers the whole result. It is kept in whole kuruş; only the row's amount is turned into
        // the wire form.
        sum += ts::storedKurus(payment, QStringLiteral("meblag"));
        rows.append({row, liste::isoText(ts::paymentMoment(payment)), payment.objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

// Works in two stages: a planted refusal is answered first, outside the idempotent run, and only
// then does the run clear the error. The route text goes along with the idempotency key, so each
// caller passes its own.
Reply resendAccrual(const RequestContext &context, const QString &errorKey, const QString &route)
{
    const QString paymentId = requireId(context.body, QStringLiteral("paymentId"),
                                        QStringLiteral("\"paymentId\" bir ödeme kimliği olmalı."));
    // Only an open error of this kind lets the refusal be spent. With a missing payment or no open
    // error, control falls through to the run below, which answers 404 or 409, and a planted
    // refusal stays for a later resend.
    if (const std::optional<Record> payment = ts::liveRecord(context, ts::kPaymentClass, paymentId);
        payment && !payment->fields.value(errorKey).toString().isEmpty()) {
        const QString refusal = payment->fields.value(kResendRefusal).toString();
        if (!refusal.isEmpty()) {
            // The service refuses this once: the refusal is spent, the error stays
            // open, and nothing is stored under the key, so a retry is sent again.
            WriteTransaction transaction(*context.store);
            // A null value reads back as an empty text, so the isEmpty test above lets the next
            // resend through.
            context.store->update(context.accountNo, ts::kPaymentClass, paymentId,
                                  {{kResendRefusal, QJsonValue()}});
            // The commit comes before the error reply because the spent refusal has to last
            // although the request itself fails.
            transaction.commit();
            return error(422, refusal);
        }
    }
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), route, [&](const WriteTransaction &) -> Reply {
            // Read again here, since the payment looked at above was read before this transaction
            // began; the decision to clear the error must rest on the state the write will change.
            const std::optional<Record> payment =
                ts::liveRecord(context, ts::kPaymentClass, paymentId);
            if (!payment)
                throw Refusal(404, texts::paymentNotFound());
            // This also covers a second resend of the same payment under a new key: the first one
            // set the field to null, so it finds nothing open and changes nothing.
            if (payment->fields.value(errorKey).toString().isEmpty())
                throw Refusal(409, QStringLiteral("Bu ödemenin gönderilmeyi bekleyen bir "
                                                  "tahakkuk kaydı yok."));
            // Clears this kind of error only; a payment with both errors open stays in the other
            // list. The time of sending goes into a field named after the error, for instance
            // "tahakkukErrorGonderildiAt", so the two kinds do not overwrite each other's time.
            context.store->update(context.accountNo, ts::kPaymentClass, paymentId,
                                  {{errorKey, QJsonValue()},
                                   {errorKey + QStringLiteral("GonderildiAt"),
                                    liste::isoText(QDateTime::currentDateTime())}});
            // Written inside the run, after both refusals, so a log entry is made only for a
            // resend that was taken.
            ts::writeLog(context, paymentId,
                         QStringLiteral("Tahakkuk kaydı yeniden gönderildi ve alındı."));
            return ok({{QStringLiteral("objectId"), paymentId}});
        });
}

// Plants the state that the error lists and resendAccrual read. Changes are gathered first and
// written in one update, so a body may set both errors and the refusal together.
Reply controlAccrual(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const QString paymentId = body.value(QStringLiteral("paymentId")).toString();
    if (!server.store().get(accountNo, ts::kPaymentClass, paymentId))
        throw Refusal(404, texts::paymentNotFound());
    QJsonObject changes;
    // A key absent from the body leaves its field as it is; a key with an empty text clears it. A
    // value that is not a string also reads as empty: {"tahakkukError": "X",
    // "tahakkukTahsilatError": ""} opens the first error and clears the second.
    for (const QString &key : {kAccrualError, kCollectionAccrualError}) {
        if (body.contains(key)) {
            const QString text = body.value(key).toString();
            changes.insert(key, text.isEmpty() ? QJsonValue() : QJsonValue(text));
        }
    }
    // An empty text is stored as it stands, with no turn to null: resendAccrual tests for
    // emptiness, so it means no refusal.
    if (body.contains(QStringLiteral("resendRefusal")))
        changes.insert(kResendRefusal, body.value(QStringLiteral("resendRefusal")).toString());
    WriteTransaction transaction(server.store());
    const std::optional<Record> changed =
        server.store().update(accountNo, ts::kPaymentClass, paymentId, changes);
    transaction.commit();
    return ok(changed ? changed->toJson() : QJsonObject());
}

// An id the directory does not know gives an empty name, so a row is kept even when its staff user
// cannot be found.
QString staffName(const liste::Directory &directory, const QString &id)
{
    const liste::Person *person = directory.person(id);
    return person ? person->name : QString();
}

// The invoice date counts; the creation time stands in when that date is missing or cannot be
// read. Sales and expenses use this one moment for the period filter, the date column and the sort
// key, so the three agree for each order.
QDateTime orderMoment(const Record &order)
{
    return ts::isoMoment(order.fields.value(QStringLiteral("invoiceDate")))
        .value_or(order.createdAt);
}

Reply sales(const RequestContext &context)
{
    liste::ListArgs args = liste::readDatedList(context);
    // Unlike the other reports here, this one lets the request choose the direction.
    args.ascending = liste::readAscending(context);
    const QString staffId = context.query.queryItemValue(QStringLiteral("staffId")).trimmed();
    // Empty after trimming means sales of every seller. Other text that has no id form is refused,
    // so a mistyped filter is not mistaken for a seller without sales.
    if (!staffId.isEmpty() && !isPlainId(staffId))
        throw Refusal(400, QStringLiteral("\"staffId\" bir personel kimliği olmalı."));
    // Only the exact text "ok" hides system records; "true" or "1" leaves them in.
    const bool hideSystem =
        context.query.queryItemValue(QStringLiteral("sistemKayitlariGizle")) == QLatin1String("ok");
    const liste::Directory directory(context);
    // Read once into a map from id to code, so the loop below needs no currency lookup in the
    // store for each order.
    QHash<QString, QString> currencies;
    for (const Record &currency : liste::allOf(context, ts::kCurrencyClass))
        currencies.insert(currency.objectId,
                          currency.fields.value(QStringLiteral("code")).toString());
    QList<liste::Row> rows;
    qint64 sum = 0;
    for (const Record &order : liste::allOf(context, ts::kOrderClass)) {
        const QJsonObject &f = order.fields;
        // An order without a direction counts as a sale, while expenses takes only those that say
        // "in". So no order appears in both reports.
        if (ts::isCancelled(order) || f.value(QStringLiteral("remove")).toBool(false) ||
            f.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
            continue;
        if (hideSystem && f.value(QStringLiteral("isSystemRecord")).toBool(false))
            continue;
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        const QString seller = f.value(QStringLiteral("staffId")).toString();
        const QDateTime moment = orderMoment(order);
        // The branch, period and seller tests stand before the figures and the title, which are
        // then worked out only for orders that will be listed.
        if (!args.inBranch(branchId) || !args.inPeriod(moment) ||
            (!staffId.isEmpty() && seller != staffId))
            continue;
        const qint64 total = ts::orderFigures(context, order).totalKurus;
        const QString memberId = f.value(QStringLiteral("userId")).toString();
        const liste::Person *member = directory.person(memberId);
        QString currency = currencies.value(f.value(QStringLiteral("currencyId")).toString());
        // An empty code arises in three ways: the order names no currency, its currency record is
        // not in the map, or that record has no code. In each case the row shows TRY.
        if (currency.isEmpty())
            currency = QStringLiteral("TRY");
        QJsonObject row{
            {QStringLiteral("orderId"), order.objectId},
            {QStringLiteral("base_date"), liste::isoText(moment)},
            {QStringLiteral("branchname"), directory.branchName(branchId)},
            {QStringLiteral("nameSurname"), member ? member->name : QString()},
            {QStringLiteral("itemName"), ts::orderTitle(context, order)},
            {QStringLiteral("createdusername"), staffName(directory, seller)},
            {QStringLiteral("total"), moneyToWire(total)},
            {QStringLiteral("currencyName"), currency},
        };
        if (member)
            row.insert(QStringLiteral("userId"), memberId);
        sum += total;
        rows.append({row, liste::isoText(moment), order.objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

// Uses the same row base as the accrual lists but keeps only cancelled payments, and sorts them by
// the moment of cancellation; the payment's own moment stays in "tarih".
Reply cancelledPayments(const RequestContext &context)
{
    liste::ListArgs args = liste::readList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QList<liste::Row> rows;
    qint64 sum = 0;
    for (const Record &payment : liste::allOf(context, ts::kPaymentClass)) {
        if (!ts::isCancelled(payment) ||
            !args.inBranch(payment.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        const QJsonObject &f = payment.fields;
        // A missing or unreadable moment does not drop the payment: the row goes out with a null
        // "cancelDate" and an empty sort key, and its amount still counts in the sum.
        const std::optional<QDateTime> cancelled =
            ts::isoMoment(f.value(QStringLiteral("cancelledAt")));
        const QString by = f.value(QStringLiteral("cancelledBy")).toString();
        QJsonObject row = paymentRowBase(directory, payment);
        // This list carries the payer's id under "user" instead, taken straight from the payment,
        // so it is sent even when the directory does not know the person.
        row.remove(QStringLiteral("userId"));
        row.insert(QStringLiteral("cancelDate"),
                   cancelled ? QJsonValue(liste::isoText(*cancelled)) : QJsonValue());
        row.insert(QStringLiteral("iptalusername"), staffName(directory, by));
        // The raw id goes out beside the name, so the canceller can still be identified when the
        // name is empty.
        row.insert(QStringLiteral("cancelUserId"), by);
        row.insert(QStringLiteral("musteriadi"), row.value(QStringLiteral("uname")));
        row.insert(QStringLiteral("user"), f.value(QStringLiteral("userId")).toString());
        row.insert(QStringLiteral("cancelMessage"),
                   f.value(QStringLiteral("cancelMessage")).toString());
        row.insert(QStringLiteral("note"), f.value(QStringLiteral("aciklama")).toString());
        sum += ts::storedKurus(payment, QStringLiteral("meblag"));
        rows.append({row, cancelled ? liste::isoText(*cancelled) : QString(), payment.objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

// Takes the cancellation details from the order and its package together, but the order's own
// columns (member, title, total) from the order alone. That is why both f and the merged copy are
// kept.
Reply cancelledOrders(const RequestContext &context)
{
    liste::ListArgs args = liste::readList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QList<liste::Row> rows;
    qint64 sum = 0;
    for (const Record &order : liste::allOf(context, ts::kOrderClass)) {
        const QJsonObject &f = order.fields;
        if (!ts::isCancelled(order) ||
            !args.inBranch(f.value(QStringLiteral("branchId")).toString()))
            continue;
        // A sale cancelled with its package keeps the moment, the staff user and the reason on
        // the package.
        QJsonObject cancel = f;
        // The package only fills gaps: a key the order already has keeps the order's value, even
        // if that value is null. When no package is found, the copy stays equal to the order.
        if (const auto pack = context.store->get(context.accountNo, ts::kUserPackClass,
                                                 f.value(QStringLiteral("userPackId")).toString()))
            for (auto it = pack->fields.constBegin(); it != pack->fields.constEnd(); ++it)
                if (!cancel.contains(it.key()))
                    cancel.insert(it.key(), it.value());
        std::optional<QDateTime> cancelled =
            ts::isoMoment(cancel.value(QStringLiteral("cancelledAt")));
        // The second field is tried only after the merge. If the order has just "cancelDate" and
        // its package has a readable "cancelledAt", the package's moment wins.
        if (!cancelled)
            cancelled = ts::isoMoment(cancel.value(QStringLiteral("cancelDate")));
        const QString memberId = f.value(QStringLiteral("userId")).toString();
        const liste::Person *member = directory.person(memberId);
        // This is the amount stored on the order, whereas sales and expenses take their totals
        // from orderFigures.
        const qint64 total = ts::storedKurus(order, QStringLiteral("tutar"));
        QJsonObject row{
            {QStringLiteral("objectId"), order.objectId},
            {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
            {QStringLiteral("cancelDate"),
             cancelled ? QJsonValue(liste::isoText(*cancelled)) : QJsonValue()},
            {QStringLiteral("iptalusername"),
             staffName(directory, cancel.value(QStringLiteral("cancelledBy")).toString())},
            {QStringLiteral("musteriadi"), member ? member->name : QString()},
            {QStringLiteral("user"), memberId},
            {QStringLiteral("cancelMessage"),
             cancel.value(QStringLiteral("cancelMessage")).toString()},
            {QStringLiteral("urunler"), ts::orderTitle(context, order)},
            {QStringLiteral("orderTotal"), moneyToWire(total)},
        };
        sum += total;
        rows.append({row, cancelled ? liste::isoText(*cancelled) : QString(), order.objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

// Joins each purchase with its instalments in two passes: first all instalments are grouped by
// order, then the orders are filtered and each picks up its group.
Reply expenses(const RequestContext &context)
{
    liste::ListArgs args = liste::readDatedList(context);
    args.ascending = false;
    const liste::Directory directory(context);
    QHash<QString, QList<Record>> instalments;
    for (const Record &instalment : liste::allOf(context, ts::kInstalmentClass)) {
        const QString orderId = instalment.fields.value(QStringLiteral("orderId")).toString();
        // Cancelled instalments are left out here once, which keeps them out of the count, the
        // open amount and the next due date alike.
        if (!orderId.isEmpty() && !ts::isCancelled(instalment))
            instalments[orderId].append(instalment);
    }
    QList<liste::Row> rows;
    qint64 sum = 0;
    for (const Record &order : liste::allOf(context, ts::kOrderClass)) {
        const QJsonObject &f = order.fields;
        if (ts::isCancelled(order) ||
            f.value(QStringLiteral("direction")).toString() != QLatin1String("in") ||
            !args.inBranch(f.value(QStringLiteral("branchId")).toString()))
            continue;
        const QDateTime moment = orderMoment(order);
        if (!args.inPeriod(moment))
            continue;
        const ts::OrderFigures figures = ts::orderFigures(context, order);
        qint64 open = 0;
        QDateTime nextDue;
        // An order without instalments gets an empty list, so it is shown with a count of 0,
        // nothing open and a null due date.
        const QList<Record> ofOrder = instalments.value(order.objectId);
        for (const Record &instalment : ofOrder) {
            const ts::InstalmentFigures due = ts::instalmentFigures(instalment);
            open += due.openKurus();
            // Finds the earliest due date that still has something open. With instalments due in
            // March (paid), April (50.00 open) and May (50.00 open), the date is April's, the open
            // amount 100.00 and the count 3. The date is not compared with today, so an overdue
            // instalment remains the next one. One without a valid date adds to the open amount
            // but cannot set the date.
            if (due.openKurus() > 0 && due.due.isValid() &&
                (!nextDue.isValid() || due.due < nextDue))
                nextDue = due.due;
        }
        // Gives null for an unknown person, where the other reports send an empty name. Both
        // returns are spelled as QJsonValue because the lambda's return type is deduced and must
        // be the same in each.
        const auto person = [&directory](const QString &id, bool withAvatar) {
            const liste::Person *found = directory.person(id);
            if (!found)
                return QJsonValue();
            QJsonObject json = found->ref();
            if (withAvatar) {
                json.insert(QStringLiteral("avatarUrl"), found->avatarUrl);
                json.insert(QStringLiteral("isWoman"), found->isWoman);
            }
            return QJsonValue(json);
        };
        // "remainder" comes from the order's figures and "kalanTaksitTutari" from the open
        // instalments added up above, so they are separate results. A purchase that stores no
        // product count is shown with 1.
        QJsonObject row{
            {QStringLiteral("objectId"), order.objectId},
            {QStringLiteral("tarih"), liste::isoText(moment)},
            {QStringLiteral("customer"),
             person(f.value(QStringLiteral("userId")).toString(), true)},
            {QStringLiteral("createdUser"),
             person(f.value(QStringLiteral("staffId")).toString(), false)},
            {QStringLiteral("type"), f.value(QStringLiteral("type")).toString()},
            {QStringLiteral("orderPrice"), moneyToWire(figures.totalKurus)},
            {QStringLiteral("productCount"), f.value(QStringLiteral("productCount")).toInt(1)},
            {QStringLiteral("paidTotal"), moneyToWire(figures.paidKurus)},
            {QStringLiteral("remainder"), moneyToWire(figures.remainderKurus())},
            {QStringLiteral("discount"),
             moneyToWire(ts::storedKurus(order, QStringLiteral("indirim")))},
            {QStringLiteral("vadeTarih"),
             nextDue.isValid() ? QJsonValue(liste::isoText(nextDue)) : QJsonValue()},
            {QStringLiteral("kalanTaksitTutari"), moneyToWire(open)},
            {QStringLiteral("taksitSayisi"), int(ofOrder.size())},
            {QStringLiteral("totalTax"),
             moneyToWire(ts::storedKurus(order, QStringLiteral("kdv")))},
        };
        // Adds the full purchase price, whatever has been paid or is still open.
        sum += figures.totalKurus;
        rows.append({row, liste::isoText(moment), order.objectId});
    }
    return liste::pageReply(std::move(rows), args, sum);
}

// Binds the shared handlers to their paths. Each list of orders or cancelled payments has its own
// permission, while the four accrual routes share one guard, so whoever may see the errors may
// also resend them.
void registerFinansListeRaporRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("finans/masraflar"), expenses,
                     Guard::permission(ts::kModule, QStringLiteral("masraflar"), ts::kAuthError));
    setup.routes.add("GET", QStringLiteral("finans/satislar"), sales,
                     Guard::permission(ts::kModule, QStringLiteral("satislar"), ts::kAuthError));
    setup.routes.add(
        "GET", QStringLiteral("finans/iptal-gelir-giderler"), cancelledPayments,
        Guard::permission(ts::kModule, QStringLiteral("iptalGelirGiderGoruntule"), ts::kAuthError));
    setup.routes.add(
        "GET", QStringLiteral("finans/iptal-siparisler"), cancelledOrders,
        Guard::permission(ts::kModule, QStringLiteral("iptalSiparislerGoruntule"), ts::kAuthError));
    const Guard accrual = Guard::permission(ts::kModule, kAccrualPermission, ts::kAuthError);
    setup.routes.add(
        "GET", QStringLiteral("finans/tahakkuk-hatalari"),
        [](const RequestContext &context) { return accrualErrors(context, kAccrualError); },
        accrual);
    // Same handler as the route before, bound to the collection error; the two lists differ only
    // in the field they test.
    setup.routes.add(
        "GET", QStringLiteral("finans/tahakkuk-tahsilat-hatalari"),
        [](const RequestContext &context) {
            return accrualErrors(context, kCollectionAccrualError);
        },
        accrual);
    // The error key and the route text must be changed as a pair: the first decides which error is
    // cleared, the second goes with the idempotency key.
    setup.routes.add(
        "POST", QStringLiteral("finans/tahakkuk-yeniden-gonder"),
        [](const RequestContext &context) {
            return resendAccrual(context, kAccrualError,
                                 QStringLiteral("POST finans/tahakkuk-yeniden-gonder"));
        },
        accrual);
    setup.routes.add(
        "POST", QStringLiteral("finans/tahakkuk-tahsilat-yeniden-gonder"),
        [](const RequestContext &context) {
            return resendAccrual(context, kCollectionAccrualError,
                                 QStringLiteral("POST finans/tahakkuk-tahsilat-yeniden-gonder"));
        },
        accrual);
    // Added only when test control is switched on; otherwise the club's routes alone are
    // registered and errors cannot be planted through this action.
    if (setup.testControl)
        setup.registerTestControlAction(QStringLiteral("finans-tahakkuk"), "POST", controlAccrual);
}

// Nothing here uses this constant by name; it pairs the route group's name with the function that
// adds its routes.
const RouteFile registered{"finans-liste-rapor", &registerFinansListeRaporRoutes};

} // namespace
} // namespace standin
