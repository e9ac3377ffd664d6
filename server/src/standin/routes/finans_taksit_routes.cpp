// Module path "finans/taksit": one instalment as the instalment page reads, edits and cancels
// it, a new instalment of an order and an instalment of a member's existing debt
// ("bakiye-vadelendir"). The records are described in finans_tahsilat_shared.h. An instalment
// only schedules part of a member's debt: it moves nothing in the ledger.
//
// Changes run in one WriteTransaction with their idempotency key (idempotency.h).
//
// Two reports ("st_vadeli_alacaklar"): "vadeli-alacaklar", the instalments not cancelled that
// still owe something and fall due within "startDate" and "expiryDate", by due date
// ("orderBy"), a removed one ("remove") listed with "isRemove"; and
// "vadesi-gecen-vadeli-alacaklar", those whose due moment has passed, oldest first, with their
// "ertelemeSayisi". "sum" is what the listed instalments still owe ("kalanTutar").

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_liste_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

namespace standin {
namespace {

namespace ts = tahsilat;

// Used by both instalmentInfo and changeableInstalment, so reading and changing an unknown
// instalment answer with the same 404 text.
const QString kNotFound = texts::instalmentNotFound();

// GET info/:id: {"taksit" (with its "customer"), "logs", "odemeler" (the payments that paid
// it, cancelled ones included), "baglantilar" (the order it belongs to)}.
Reply instalmentInfo(const RequestContext &context)
{
    // Being cancelled is not tested here, unlike in changeableInstalment, so the page can still
    // show an instalment that can no longer be changed.
    const std::optional<Record> instalment =
        ts::liveRecord(context, ts::kInstalmentClass, context.param(QStringLiteral("id")));
    if (!instalment)
        return error(404, kNotFound);
    QJsonObject taksit = ts::instalmentJson(*instalment);
    // The "customer" key is added only when the member record is found; otherwise "taksit" goes
    // out without it and the rest of the reply is unaffected.
    const QString memberId = instalment->fields.value(QStringLiteral("userId")).toString();
    if (const auto member = ts::liveRecord(context, ts::kUserClass, memberId))
        taksit.insert(QStringLiteral("customer"), member->toJson());

    QJsonArray payments;
    // The link records tie payments to instalments. They are selected by "taksitId" alone, so
    // cancelled links come along too and are told apart by the "cancel" value of their row.
    for (const Record &link : ts::listAll(context, ts::kLinkClass,
                                          {{QStringLiteral("taksitId"), instalment->objectId}})) {
        const QString paymentId = link.fields.value(QStringLiteral("paymentId")).toString();
        // A link whose payment cannot be found gives no row, because nearly everything shown below
        // is taken from the payment.
        const auto payment = context.store->get(context.accountNo, ts::kPaymentClass, paymentId);
        if (!payment)
            continue;
        const QJsonObject shown = ts::paymentJson(context, *payment);
        // A row carries two amounts: "baglananTutar" is what this link books on the instalment,
        // "amount" is the payment's own "meblag". If a link of 20000 kurus belongs to a payment of
        // 500 lira, the row shows 200 lira booked out of 500. "cancel" is true when either the
        // link or the payment itself is cancelled.
        QJsonObject row{
            {QStringLiteral("__className"), ts::kLinkClass},
            {QStringLiteral("objectId"), link.objectId},
            {QStringLiteral("paymentId"), paymentId},
            {QStringLiteral("baglananTutar"),
             moneyToWire(link.fields.value(QStringLiteral("amountKurus")).toInteger())},
            {QStringLiteral("amount"), shown.value(QStringLiteral("meblag"))},
            {QStringLiteral("base_date"), shown.value(QStringLiteral("tarih"))},
            {QStringLiteral("source"), payment->fields.value(QStringLiteral("sourceType"))},
            {QStringLiteral("note"), shown.value(QStringLiteral("note"))},
            {QStringLiteral("cancel"), ts::isCancelled(link) || ts::isCancelled(*payment)},
            {QStringLiteral("cancelMessage"), shown.value(QStringLiteral("cancelMessage"))},
        };
        // The "kasa" object is passed on only when it has a name, so a row without the key means
        // there is no named one to show.
        if (shown.value(QStringLiteral("kasa")).toObject().contains(QStringLiteral("name")))
            row.insert(QStringLiteral("kasa"), shown.value(QStringLiteral("kasa")));
        payments.append(row);
    }

    QJsonArray orders;
    // An instalment made by writeBalanceInstalment is given no order as its origin, so for it this
    // lookup finds nothing and "baglantilar" stays an empty array.
    const QString orderId = instalment->fields.value(QStringLiteral("orderId")).toString();
    if (const auto order = ts::liveRecord(context, ts::kOrderClass, orderId)) {
        const ts::InstalmentFigures figures = ts::instalmentFigures(*instalment);
        const ts::OrderFigures orderFigures = ts::orderFigures(context, *order);
        QString items = order->fields.value(QStringLiteral("title")).toString();
        // The order's own title comes first; the pack name is looked up only when the title is
        // empty. When neither is there, "items" goes out as an empty string.
        if (items.isEmpty()) {
            if (const auto pack = context.store->get(
                    context.accountNo, ts::kUserPackClass,
                    order->fields.value(QStringLiteral("userPackId")).toString()))
                items = pack->fields.value(QStringLiteral("packName")).toString();
        }
        // The figures come from two levels: "toplam", "odenen" and "kalan" describe this
        // instalment, while "orderRemainder" is the remainder of the whole order. The array holds
        // at most this one entry.
        orders.append(QJsonObject{
            {QStringLiteral("__className"), ts::kOrderClass},
            {QStringLiteral("objectId"), order->objectId},
            {QStringLiteral("orderId"), order->objectId},
            {QStringLiteral("items"), items},
            {QStringLiteral("toplam"), moneyToWire(figures.totalKurus)},
            {QStringLiteral("odenen"), moneyToWire(figures.paidKurus)},
            {QStringLiteral("kalan"), moneyToWire(figures.openKurus())},
            {QStringLiteral("orderRemainder"), moneyToWire(orderFigures.remainderKurus())},
        });
    }
    return ok({{QStringLiteral("taksit"), taksit},
               {QStringLiteral("logs"), ts::logsOf(context, instalment->objectId)},
               {QStringLiteral("odemeler"), payments},
               {QStringLiteral("baglantilar"), orders}});
}

// Loads the instalment named by ":id" for a change, or throws the Refusal that ends the request.
// Edit and delete both call it inside their transaction, so their further checks and their write
// start from a record read in that same transaction.
Record changeableInstalment(const RequestContext &context)
{
    const std::optional<Record> instalment =
        ts::liveRecord(context, ts::kInstalmentClass, context.param(QStringLiteral("id")));
    if (!instalment)
        throw Refusal(404, kNotFound);
    // A cancelled instalment takes no more changes. A second delete, if it gets as far as this
    // check, therefore ends here with a 400 and does not write "cancelledBy" again.
    if (ts::isCancelled(*instalment))
        throw Refusal(400, QStringLiteral("Taksit iptal edilmiş."));
    // The branch stands on the record and not in the request, so this check can only come after
    // the record is loaded.
    Guard::requireBranch(context, instalment->fields.value(QStringLiteral("branchId")).toString());
    return *instalment;
}

// PATCH edit/:id {"tutar", "aciklama", "tarih"}: the amount (not below what is paid), the
// description and the due day (another day needs "tarihDuzenler" and counts as a postponement,
// "ertelemeSayisi").
Reply writeInstalmentEdit(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const Record instalment = changeableInstalment(context);
    const ts::InstalmentFigures figures = ts::instalmentFigures(instalment);
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("tutar"), texts::instalmentAmountNotPositive());
    // The paid amount itself is still allowed: with 30000 kurus paid, a new amount of 30000 passes
    // and 29999 is refused.
    if (amount < figures.paidKurus)
        throw Refusal(400, QStringLiteral("Taksit tutarı ödenen tutarın (%1) altına düşürülemez.")
                               .arg(ts::liraText(figures.paidKurus)));
    // "tarih" has to be sent with every edit, even one that leaves the due date alone, since a
    // missing or unreadable value is refused. To keep the date, the caller sends back the present
    // moment unchanged.
    const std::optional<QDateTime> due = ts::isoMoment(body.value(QStringLiteral("tarih")));
    if (!due)
        throw Refusal(400, texts::instalmentDueDateMissing());

    // The description is replaced on every edit: a body without "aciklama" stores an empty string
    // and does not keep the old text. "description" is written as null in the same update.
    QJsonObject changes{
        {QStringLiteral("tutar"), moneyToWire(amount)},
        {QStringLiteral("aciklama"), body.value(QStringLiteral("aciklama")).toString().trimmed()},
        {QStringLiteral("description"), QJsonValue()},
    };
    QString message = QStringLiteral("Taksit güncellendi: %1.").arg(ts::liraText(amount));
    // The two moments are compared to the millisecond, so moving the due time from 10:00 to 11:00
    // on one day also takes this branch. An instalment without a valid due date counts as changed
    // too. The extra right is asked for only here, and because the check throws before the update,
    // a refused date change leaves the amount and description unwritten as well.
    if (!figures.due.isValid() || due->toMSecsSinceEpoch() != figures.due.toMSecsSinceEpoch()) {
        ts::requireGranted(context, ts::kDateEdit);
        changes.insert(QStringLiteral("vadeTarih"), ts::isoText(*due));
        // Set to null in the same update that stores "vadeTarih", so after a date change the
        // record does not carry both.
        changes.insert(QStringLiteral("dueDaysFromSeed"), QJsonValue());
        // A missing counter is read as 0, so the first change of date stores 1 and the next one 2.
        // Edits that keep the date leave the counter as it is.
        changes.insert(QStringLiteral("ertelemeSayisi"),
                       instalment.fields.value(QStringLiteral("ertelemeSayisi")).toInt(0) + 1);
        message += QStringLiteral(" Vade %1 olarak değişti.")
                       .arg(due->toLocalTime().toString(QStringLiteral("dd-MM-yyyy")));
    }
    // All changes go in as one update, followed by the log line. The reply reads the record again,
    // because the local copy still holds the values from before the update.
    context.store->update(context.accountNo, ts::kInstalmentClass, instalment.objectId, changes);
    ts::writeLog(context, instalment.objectId, message);
    return ok({{QStringLiteral("taksit"),
                ts::instalmentJson(*context.store->get(context.accountNo, ts::kInstalmentClass,
                                                       instalment.objectId))}});
}

// Passes the request's key and a fixed label for this route to runIdempotent and leaves the work
// to writeInstalmentEdit, so its checks, update and log line all run under one transaction.
Reply editInstalment(const RequestContext &context)
{
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("PATCH finans/taksit/edit"),
        [&](const WriteTransaction &) { return writeInstalmentEdit(context); });
}

// DELETE delete/:id: cancels the instalment (it stays readable with "cancel" true). One with
// payments booked on it is refused: its payments are cancelled first, so no collection is
// left pointing at an instalment that no longer counts.
Reply deleteInstalment(const RequestContext &context)
{
    // The load, the payment check, the update and the log line all sit in this callback, so the
    // check and the cancellation it permits belong to one transaction.
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("DELETE finans/taksit/delete"),
        [&](const WriteTransaction &) {
            const Record instalment = changeableInstalment(context);
            // Either sign of payment is enough to refuse: a live link, or a paid figure above
            // zero. The second test also stops an instalment that counts as paid in part although
            // no live link points at it.
            if (!ts::liveLinks(context, QStringLiteral("taksitId"), instalment.objectId)
                     .isEmpty() ||
                ts::instalmentFigures(instalment).paidKurus > 0)
                throw Refusal(400, QStringLiteral("Ödemesi olan taksit silinemez; önce ödemeleri "
                                                  "iptal edin."));
            // The record is marked, not removed, and keeps who cancelled it. From then on
            // receivables leaves it out and changeableInstalment refuses it.
            context.store->update(context.accountNo, ts::kInstalmentClass, instalment.objectId,
                                  {{QStringLiteral("cancel"), true},
                                   {QStringLiteral("cancelledBy"), context.caller.objectId}});
            ts::writeLog(context, instalment.objectId, QStringLiteral("Taksit iptal edildi."));
            return ok({{QStringLiteral("objectId"), instalment.objectId}});
        });
}

// POST siparise-taksit-olustur/:orderId {"branch", "meblag", "vadeTarih", "aciklama"}: one more
// instalment of the order's member, at most what the order still has open beyond its live
// instalments, due today or later.
Reply writeOrderInstalment(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // The accounting lookup is a fallback, tried only when the first class has no such id; an
    // order found here first is treated as a member's order.
    std::optional<Record> order =
        ts::liveRecord(context, ts::kOrderClass, context.param(QStringLiteral("orderId")));
    // An accounting order takes instalments of its customer too.
    if (!order)
        order = muhasebe::mhCollectableOrder(context, context.param(QStringLiteral("orderId")));
    // An unknown order and a cancelled one get the same 404, so the caller cannot tell them apart
    // from the status.
    if (!order || ts::isCancelled(*order))
        throw Refusal(404, texts::orderNotFound());
    // The class of the record found decides three things below: which function works out the open
    // amount, which field names the member ("customerId" or "userId"), and whether "userPackId" is
    // stored with the origin.
    const bool accounting = order->className == muhasebe::kSiparis;
    const std::optional<Record> branch =
        ts::liveRecord(context, ts::kBranchClass, body.value(QStringLiteral("branch")).toString());
    if (!branch)
        throw Refusal(400, texts::branchNotFound());
    // The branch is the one chosen in the body, and it is also the one stored on the new
    // instalment, so the caller's right is checked against that branch.
    Guard::requireBranch(context, branch->objectId);
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("meblag"), texts::instalmentAmountNotPositive());
    const std::optional<QDateTime> due = ts::isoMoment(body.value(QStringLiteral("vadeTarih")));
    if (!due)
        throw Refusal(400, texts::instalmentDueDateMissing());
    // Whole local days are compared, not moments: at 15:00 a due time of 09:00 the same day is
    // still accepted, while any time yesterday is refused.
    if (due->toLocalTime().date() < QDate::currentDate())
        throw Refusal(400, texts::dueDateInPast());
    // Live instalments are already taken off this figure. If 1000 lira of the order is open and
    // 700 is scheduled, 300 is left: 300 passes and 300.01 is refused. With nothing left, every
    // request is refused, since the amount is above zero by now.
    const qint64 open = accounting ? muhasebe::mhOrderFigures(context, *order).unscheduledKurus()
                                   : ts::orderFigures(context, *order).unscheduledKurus();
    if (amount > open)
        throw Refusal(400, QStringLiteral("Taksit tutarı siparişin açık tutarını (%1) aşamaz.")
                               .arg(ts::liraText(open)));

    // The origin ties the instalment to its order through "orderId"; the pack reference is added
    // only for a member's order.
    const Record created = context.store->create(
        context.accountNo, ts::kInstalmentClass,
        ts::openInstalmentFields(
            {.branchId = branch->objectId,
             .memberId =
                 order->fields
                     .value(accounting ? QStringLiteral("customerId") : QStringLiteral("userId"))
                     .toString(),
             .amountKurus = amount,
             .due = *due,
             .description = body.value(QStringLiteral("aciklama")).toString().trimmed(),
             .staffId = context.caller.objectId,
             .origin = accounting
                           ? QJsonObject{{QStringLiteral("orderId"), order->objectId}}
                           : QJsonObject{{QStringLiteral("orderId"), order->objectId},
                                         {QStringLiteral("userPackId"),
                                          order->fields.value(QStringLiteral("userPackId"))}}}));
    // The log line is filed under the new instalment's id, the same id by which instalmentInfo
    // collects its "logs".
    ts::writeLog(context, created.objectId,
                 QStringLiteral("Siparişe taksit eklendi: %1.").arg(ts::liraText(amount)));
    return ok({{QStringLiteral("objectId"), created.objectId},
               {QStringLiteral("taksit"), ts::instalmentJson(created)}});
}

// Runs writeOrderInstalment under the request's key, so the open amount is worked out in the same
// transaction that creates the instalment.
Reply addOrderInstalment(const RequestContext &context)
{
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("POST finans/taksit/siparise-taksit-olustur"),
        [&](const WriteTransaction &) { return writeOrderInstalment(context); });
}

// POST bakiye-vadelendir/:userId {"branch", "meblag", "vadeTarih", "aciklama"}: one instalment
// of the member's existing debt (the ledger's debits less credits), at most that debt, due today
// or later, in a branch of the club. No new debt is posted.
Reply writeBalanceInstalment(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const std::optional<Record> member =
        ts::liveRecord(context, ts::kUserClass, context.param(QStringLiteral("userId")));
    // A staff record is answered like an unknown member. A record without "isStaff" counts as a
    // member, because the default is false.
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        throw Refusal(404, texts::memberNotFound());
    const std::optional<Record> branch =
        ts::liveRecord(context, ts::kBranchClass, body.value(QStringLiteral("branch")).toString());
    if (!branch)
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, branch->objectId);
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("meblag"), texts::instalmentAmountNotPositive());
    const std::optional<QDateTime> due = ts::isoMoment(body.value(QStringLiteral("vadeTarih")));
    if (!due)
        throw Refusal(400, texts::instalmentDueDateMissing());
    if (due->toLocalTime().date() < QDate::currentDate())
        throw Refusal(400, texts::dueDateInPast());
    // Positive means the member owes: debits of 1000 lira and credits of 400 give a debt of 600,
    // and an instalment of up to 600 is accepted.
    const qint64 debt =
        ledger::memberDebtKurus(*context.store, context.accountNo, member->objectId);
    // Tested before the upper limit, so a member with a zero or credit balance gets the message
    // about having no debt and not one quoting a zero or negative limit.
    if (debt <= 0)
        throw Refusal(400, QStringLiteral("Yalnızca borç bakiyesi vadelendirilebilir."));
    if (amount > debt)
        throw Refusal(
            400, QStringLiteral("Taksit tutarı mevcut borcu (%1) aşamaz.").arg(ts::liraText(debt)));

    // The origin holds "kaynak" with the value "bakiye" in place of an order id, which is how this
    // instalment differs from those made by writeOrderInstalment.
    const Record created = context.store->create(
        context.accountNo, ts::kInstalmentClass,
        ts::openInstalmentFields(
            {.branchId = branch->objectId,
             .memberId = member->objectId,
             .amountKurus = amount,
             .due = *due,
             .description = body.value(QStringLiteral("aciklama")).toString().trimmed(),
             .staffId = context.caller.objectId,
             .origin = {{QStringLiteral("kaynak"), QStringLiteral("bakiye")}}}));
    ts::writeLog(context, created.objectId,
                 QStringLiteral("Bakiye vadelendirildi: %1.").arg(ts::liraText(amount)));
    // The reply is built straight from the record that create returned; unlike in
    // writeInstalmentEdit, nothing has been updated since, so no second read is needed.
    return ok({{QStringLiteral("objectId"), created.objectId},
               {QStringLiteral("taksit"), ts::instalmentJson(created)}});
}

// Runs writeBalanceInstalment under the request's key, with a label of its own that differs from
// the one for order instalments.
Reply addBalanceInstalment(const RequestContext &context)
{
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("POST finans/taksit/bakiye-vadelendir"),
        [&](const WriteTransaction &) { return writeBalanceInstalment(context); });
}

// The instalments a report lists, with the row of each.
Reply receivables(const RequestContext &context, bool overdueOnly)
{
    // Only the dated report reads a period from the request; the overdue one is bounded by the
    // present moment instead.
    liste::ListArgs args = overdueOnly ? liste::readList(context) : liste::readDatedList(context);
    // The overdue report is fixed to ascending order, so the sort direction is not read from the
    // request there.
    args.ascending = overdueOnly ? true : liste::readAscending(context);
    const liste::Directory directory(context);
    // Taken once before the loop, so every instalment is measured against the same moment however
    // long the loop runs.
    const QDateTime now = QDateTime::currentDateTime();
    QList<liste::Row> rows;
    qint64 open = 0;
    for (const Record &instalment : liste::allOf(context, ts::kInstalmentClass)) {
        if (ts::isCancelled(instalment))
            continue;
        const bool removed = instalment.fields.value(QStringLiteral("remove")).toBool(false);
        // A removed instalment drops out of the overdue report only. The dated one keeps it and
        // marks it with "isRemove" further down.
        if (overdueOnly && removed)
            continue;
        const ts::InstalmentFigures figures = ts::instalmentFigures(instalment);
        // Instalments paid in full are skipped, so each one that is listed adds a positive amount
        // to the sum.
        if (figures.openKurus() <= 0)
            continue;
        const QString branchId = instalment.fields.value(QStringLiteral("branchId")).toString();
        if (!args.inBranch(branchId))
            continue;
        // The overdue test goes by the moment, not the day: an instalment due at 09:00 is listed
        // at 10:00 the same day, while one due exactly now is not yet. Without a valid due date an
        // instalment cannot be overdue; in the dated report that case is left to inPeriod.
        if (overdueOnly ? !(figures.due.isValid() && figures.due < now)
                        : !args.inPeriod(figures.due))
            continue;
        const QString memberId = instalment.fields.value(QStringLiteral("userId")).toString();
        // The member may be missing from the directory, which gives a null pointer. The row is
        // still listed, with an empty name and an empty avatar object, so its amount stays in the
        // sum.
        const liste::Person *member = directory.person(memberId);
        QJsonObject row{
            {QStringLiteral("objectId"), instalment.objectId},
            {QStringLiteral("vadeTarih"),
             figures.due.isValid() ? QJsonValue(liste::isoText(figures.due)) : QJsonValue()},
            {QStringLiteral("uname"), member ? member->name : QString()},
            {QStringLiteral("avatar"), member ? member->avatar() : QJsonObject()},
            {QStringLiteral("branch"), directory.branch(branchId)},
            {QStringLiteral("tutar"), moneyToWire(figures.totalKurus)},
            {QStringLiteral("paymentTotal"), moneyToWire(figures.paidKurus)},
            {QStringLiteral("kalanTutar"), moneyToWire(figures.openKurus())},
        };
        // The key is left out altogether when the instalment names no member; an empty id is not
        // sent.
        if (!memberId.isEmpty())
            row.insert(QStringLiteral("userId"), memberId);
        if (overdueOnly)
            row.insert(QStringLiteral("ertelemeSayisi"),
                       instalment.fields.value(QStringLiteral("ertelemeSayisi")).toInt(0));
        else
            row.insert(QStringLiteral("isRemove"), removed);
        // Added up for every instalment that passes the filters, before pageReply receives the
        // rows. Two listed instalments with 200 and 150 lira open give a sum of 350.
        open += figures.openKurus();
        // Beside its JSON, a row carries the due moment as text, empty when there is no valid
        // date, and the instalment's id.
        rows.append({row, figures.due.isValid() ? liste::isoText(figures.due) : QString(),
                     instalment.objectId});
    }
    return liste::pageReply(std::move(rows), args, open);
}

// Ties each path to its handler and the right it needs. The info page opens with any one of
// several rights, while each change asks for one particular right, and both ways of creating an
// instalment share the same one. These guards do not cover the branch: the changing handlers check
// it themselves, once the record or the body has told them which branch it is.
void registerFinansTaksitRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("finans/taksit/");
    routes.add("GET", base + QStringLiteral("info/:id"), instalmentInfo,
               Guard::anyPermission(ts::kModule, ts::kInstalmentPageRights, ts::kAuthError));
    routes.add("PATCH", base + QStringLiteral("edit/:id"), editInstalment,
               Guard::permission(ts::kModule, ts::kEditInstalment, ts::kAuthError));
    routes.add("DELETE", base + QStringLiteral("delete/:id"), deleteInstalment,
               Guard::permission(ts::kModule, ts::kCancelInstalment, ts::kAuthError));
    routes.add("POST", base + QStringLiteral("siparise-taksit-olustur/:orderId"),
               addOrderInstalment,
               Guard::permission(ts::kModule, ts::kCreateInstalment, ts::kAuthError));
    routes.add("POST", base + QStringLiteral("bakiye-vadelendir/:userId"), addBalanceInstalment,
               Guard::permission(ts::kModule, ts::kCreateInstalment, ts::kAuthError));
    // One right covers both reports. They are registered through small lambdas because receivables
    // takes a second argument, which selects the overdue form.
    const QString reports = QStringLiteral("st_vadeli_alacaklar");
    routes.add(
        "GET", base + QStringLiteral("vadeli-alacaklar"),
        [](const RequestContext &context) { return receivables(context, false); },
        Guard::permission(ts::kModule, reports, ts::kAuthError));
    routes.add(
        "GET", base + QStringLiteral("vadesi-gecen-vadeli-alacaklar"),
        [](const RequestContext &context) { return receivables(context, true); },
        Guard::permission(ts::kModule, reports, ts::kAuthError));
}

// Initialised when the program starts, this object hands over the registration function under its
// key. Nothing else here refers to that function, so without this line none of the routes above
// would be added.
const RouteFile registered{"finans-taksit", &registerFinansTaksitRoutes};

} // namespace
} // namespace standin
