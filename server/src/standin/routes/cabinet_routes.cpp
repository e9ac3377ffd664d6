// The simulated locker panels, module path "cabinet": the panels and doors of the door board,
// the door commands (open, empty, assign), rentals with their fee and the command logs.
//
// The panels are hardware the server drives: every command changes the door record, writes a
// line of the command log ("CabinetKomut") and pushes the door's state as "cabinetUpdate" to the
// club's WebSocket connections. The test control "cabinet-panel-take" plays a member taking a
// locker at the panel itself.
//
// A rental needs a rentable door that is neither occupied nor under a running rental, an expiry
// not before today and a price of 0 or more. Its fee is a debit posting of the member; when it
// is collected, the payment goes into the register (cash) or the account (card, transfer) of its
// source, and a body that names the other source's register or account is refused. Everything
// is written in one transaction behind the request's idempotency key.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/cabinet_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace standin {
namespace cabinet {
namespace {

//! A successful answer whose message the client shows.
Reply okWithMessage(const QJsonObject &result, const QString &message)
{
    // The message goes into the body of the finished reply, not into `result`, so it cannot
    // collide with the caller's own fields before ok has built the answer.
    Reply reply = ok(result);
    reply.body.insert(QStringLiteral("message"), message);
    return reply;
}

// The server's local time, down to the millisecond, in the form that assignDoor and controlTake
// store as "provisionDate". Qt writes a local time in this format without a zone.
QString nowText()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

// ---- the door board ---------------------------------------------------------------------------

Reply panels(const RequestContext &context)
{
    // A converted v1 panel lives on as a v3 panel and its locks have moved there, so it is left
    // out of the first list; otherwise the board would show it twice, once without doors.
    QJsonArray v1;
    QJsonArray v3;
    for (const Record &panel : cbAll(context, kV1Class)) {
        if (!panel.fields.value(QStringLiteral("converted")).toBool(false))
            v1.append(cbPanelJson(panel));
    }
    for (const Record &panel : cbAll(context, kV3Class))
        v3.append(cbPanelJson(panel));
    return ok(QJsonObject{{QStringLiteral("v1"), v1}, {QStringLiteral("v3"), v3}});
}

QList<Record> sortedLocks(const RequestContext &context, const QString &panelId)
{
    QList<Record> locks = cbAll(context, kLockClass, {{QStringLiteral("panelId"), panelId}});
    // Compared as numbers, so door "2" comes before door "10". Doors with equal or unreadable
    // numbers keep the order the store gave them.
    std::stable_sort(locks.begin(), locks.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toString().toInt() <
               b.fields.value(QStringLiteral("sira")).toString().toInt();
    });
    return locks;
}

Reply doors(const RequestContext &context)
{
    // The panel is looked up first, so an id that cbPanel refuses does not end as an empty door
    // list. The doors are then taken by the found record's id.
    const Record panel = cbPanel(context, context.param(QStringLiteral("id")));
    QJsonArray items;
    for (const Record &lock : sortedLocks(context, panel.objectId))
        items.append(cbLockJson(context, lock));
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), items.size()}});
}

// ---- door commands ------------------------------------------------------------------------------

//! Applies `change` to the door, logs `command` and pushes the new state once committed.
Reply doorCommand(const RequestContext &context, const QString &lockId, const QString &command,
                  const QString &userId, const QString &message,
                  const std::function<QJsonObject(const Record &)> &change)
{
    const Record lock = cbLock(context, lockId);
    // Starts as the door as read, so a command that changes no field still has a state to log and
    // to push.
    Record changed = lock;
    const Reply reply = cbChange(context, QStringLiteral("POST cabinet ") + command, [&] {
        // `change` runs inside the write, so whatever it writes itself belongs to the same change
        // as the door; endRental marks its rental this way. It returns only the fields to alter,
        // and an empty object means the door record stays as it is.
        const QJsonObject fields = change(lock);
        if (!fields.isEmpty())
            changed = *context.store->update(context.accountNo, kLockClass, lock.objectId, fields);
        // Logged after the update, so the line is made from the door's new state, and inside the
        // same block, so a failed change leaves the block before its log line is written.
        cbLog(context, changed, command, userId);
        return okWithMessage(QJsonObject{{QStringLiteral("objectId"), lock.objectId}}, message);
    });
    // The push waits until cbChange has returned. A refusal thrown inside leaves the method before
    // this line, so no client hears of a state that was not stored.
    cbPush(context, changed);
    return reply;
}

// Opening a door alters nothing in its record: the empty object makes doorCommand skip the update,
// while the command is still logged and pushed. The empty member id means that the log line names
// nobody.
Reply openDoor(const RequestContext &context)
{
    return doorCommand(context, context.param(QStringLiteral("id")), QStringLiteral("kapak_ac"), {},
                       QStringLiteral("Kapak açma komutu panele iletildi."),
                       [](const Record &) { return QJsonObject(); });
}

Reply emptyDoor(const RequestContext &context)
{
    return doorCommand(context, context.param(QStringLiteral("id")), QStringLiteral("dolap_bosalt"),
                       {}, QStringLiteral("Dolap boşaltıldı."), [](const Record &) {
                           // Takes back exactly the three fields that assignDoor and controlTake
                           // set. The rental fields are left alone, so a rented door that is
                           // emptied stays rented; endRental is the way to end that.
                           return QJsonObject{{QStringLiteral("isFull"), false},
                                              {QStringLiteral("customerId"), QJsonValue()},
                                              {QStringLiteral("provisionDate"), QJsonValue()}};
                       });
}

Reply assignDoor(const RequestContext &context)
{
    const QString customerId =
        requireId(context.body, QStringLiteral("customerId"), texts::customerMissing());
    // The member is checked before the door is read, so an unknown member gives 404 even when the
    // door could not be assigned either.
    if (!cbGet(context, kUserClass, customerId))
        throw Refusal(404, texts::customerNotFound());
    const Record lock = cbLock(context, context.param(QStringLiteral("id")));
    if (lock.fields.value(QStringLiteral("broken")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu dolap arızalı olarak işaretli."));
    // An occupied door has to be emptied first; assigning over it would replace the present
    // holder's "customerId" without a command in the log that says so.
    if (lock.fields.value(QStringLiteral("isFull")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu dolap dolu; önce boşaltın."));
    // The door read above served the checks only; doorCommand reads it again by its id and writes
    // to that record.
    return doorCommand(context, lock.objectId, QStringLiteral("musteriye_tanimla"), customerId,
                       QStringLiteral("Dolap müşteriye tanımlandı."), [&](const Record &) {
                           // The flag, the holder and the time are set together, since emptyDoor
                           // clears them together. requireRentable looks only at "isFull", so a
                           // holder without the flag would not keep the door from being rented.
                           return QJsonObject{{QStringLiteral("isFull"), true},
                                              {QStringLiteral("customerId"), customerId},
                                              {QStringLiteral("provisionDate"), nowText()}};
                       });
}

Reply endRental(const RequestContext &context)
{
    const QString lockId =
        requireId(context.body, QStringLiteral("kilitId"), texts::lockerMissing());
    const Record lock = cbLock(context, lockId);
    // Only the flag counts here, not the expiry date. The flag stays set when a rental runs out,
    // so an expired rental can still be ended.
    if (!lock.fields.value(QStringLiteral("isRented")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu dolabın kiralaması yok."));
    // The rental's id is taken from the door before the command clears it, because the lambda
    // needs it to find the rental record.
    const QString rentId = lock.fields.value(QStringLiteral("rentId")).toString();
    // The renter goes along as the command's member, so the log line names the person whose rental
    // ended.
    return doorCommand(context, lockId, QStringLiteral("kiralama_iptal"),
                       lock.fields.value(QStringLiteral("rentUserId")).toString(),
                       QStringLiteral("Dolap kiralaması sonlandırıldı."), [&](const Record &) {
                           // The rental record is kept and marked as cancelled. If the door names
                           // no rental, or one that is not found, this step is skipped and the
                           // door is freed all the same. Nothing is posted here, so the fee and a
                           // payment booked at the start stay as they are.
                           if (!rentId.isEmpty() && cbGet(context, kRentalClass, rentId))
                               context.store->update(context.accountNo, kRentalClass, rentId,
                                                     {{QStringLiteral("cancelled"), true}});
                           // All five rental fields are reset together, while "isFull" and
                           // "customerId" are not touched: a locker still in use stays occupied
                           // after its rental ends.
                           return QJsonObject{{QStringLiteral("isRented"), false},
                                              {QStringLiteral("rentId"), QJsonValue()},
                                              {QStringLiteral("rentUserId"), QJsonValue()},
                                              {QStringLiteral("rentStartDate"), QJsonValue()},
                                              {QStringLiteral("rentExpiryDate"), QJsonValue()}};
                       });
}

// ---- rentals ------------------------------------------------------------------------------------

QJsonArray wireList(const RequestContext &context, const QString &className, const QString &branch)
{
    QJsonArray list;
    for (const Record &record : cbAll(context, className)) {
        const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
        // A record whose "remove" field is true is left out of the choices though it is still in
        // the store.
        if (record.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        // A record without a branch is offered to every branch. For branch "b1" the owners "" and
        // "b1" are listed and "b2" is not.
        if (owner.isEmpty() || owner == branch)
            list.append(record.toJson());
    }
    return list;
}

//! A door that can be rented now: rentable, not broken, not occupied, no running rental.
void requireRentable(const Record &lock)
{
    // The checks go from what the door is to what happens with it, and the first that fails gives
    // the message: a door that is both broken and occupied is reported as not rentable, not as
    // occupied.
    const QJsonObject &fields = lock.fields;
    if (!fields.value(QStringLiteral("isRentable")).toBool(false) ||
        fields.value(QStringLiteral("broken")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu dolap kiralanamaz."));
    if (fields.value(QStringLiteral("isFull")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu dolap dolu; kiralanamaz."));
    // The flag alone does not block the door, because nothing clears it when the time runs out. A
    // door whose rental ended yesterday still says "isRented" and passes here; rentChecked then
    // writes the new rental over the old fields.
    if (fields.value(QStringLiteral("isRented")).toBool(false)) {
        const QDateTime expiry = QDateTime::fromString(
            fields.value(QStringLiteral("rentExpiryDate")).toString(), Qt::ISODate);
        // An expiry that cannot be read counts as still running, so a door with damaged or missing
        // dates is refused and not rented a second time.
        if (!expiry.isValid() || expiry >= QDateTime::currentDateTime())
            throw Refusal(409, QStringLiteral("Bu dolabın süren bir kiralaması var."));
    }
}

// Rentals use a single product, the first one the store gives; further records of the class are
// ignored. A club without one gets 409 from prepareRental, the only caller.
Record rentalProduct(const RequestContext &context)
{
    const QList<Record> products = cbAll(context, kProductClass);
    if (products.isEmpty())
        throw Refusal(409, QStringLiteral("Dolap kiralama ürünü tanımlı değil."));
    return products.first();
}

Reply prepareRental(const RequestContext &context)
{
    const QString lockId =
        context.query.queryItemValue(QStringLiteral("kilitId"), QUrl::FullyDecoded);
    const Record lock = cbLock(context, lockId);
    // The same check that rentChecked makes, so the form does not open for a door that would be
    // refused. It reserves nothing: another request may take the door in the meantime, which is
    // why the check is made again when renting.
    requireRentable(lock);
    const QString branch = cbBranchOf(context, lock);
    QJsonObject product = rentalProduct(context).toJson();
    // The class name is added to the JSON copy for the answer only; the stored product does not
    // change.
    product.insert(QStringLiteral("__className"), QStringLiteral("Urun"));
    return ok(QJsonObject{
        {QStringLiteral("product"), product},
        {QStringLiteral("kasalar"), wireList(context, tahsilat::kRegisterClass, branch)},
        {QStringLiteral("bankalar"), wireList(context, tahsilat::kBankClass, branch)},
        {QStringLiteral("hesaplar"), wireList(context, tahsilat::kAccountClass, branch)}});
}

// Whether the body really names something: absent, null and "" count as not sent, while any other
// value, 0 and false included, counts as sent. A form may therefore send the field of the unused
// source empty without being refused.
bool present(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    return !value.isUndefined() && !value.isNull() &&
           !(value.isString() && value.toString().isEmpty());
}

// Makes all the checks first and then all the writes, inside the transaction its caller opened.
// `changed` is filled only when the door has been written, which tells rent whether there is
// something to push.
Reply rentChecked(const RequestContext &context, const WriteTransaction &transaction,
                  std::optional<Record> &changed)
{
    const QJsonObject &body = context.body;
    const Record lock =
        cbLock(context, requireId(body, QStringLiteral("kilitId"), texts::lockerMissing()));
    const QString userId = requireId(body, QStringLiteral("userId"), texts::customerMissing());
    if (!cbGet(context, kUserClass, userId))
        throw Refusal(404, texts::customerNotFound());
    // This has to run inside the transaction with the writes below: of two requests for one door,
    // the later one must see the flag the first one set.
    requireRentable(lock);
    const QDateTime expiry =
        QDateTime::fromString(body.value(QStringLiteral("expiryDate")).toString(), Qt::ISODate);
    // A missing expiry, a null and a text that is no ISO date all end up as an invalid date and
    // are refused here.
    if (!expiry.isValid())
        throw Refusal(400, QStringLiteral("Kiralama bitiş tarihi seçilmelidir."));
    // Days are compared, not moments, so an expiry at any hour of today is accepted and one of
    // yesterday is refused.
    if (expiry.date() < QDate::currentDate())
        throw Refusal(400, QStringLiteral("Kiralama bitiş tarihi bugünden önce olamaz."));
    const qint64 priceKurus =
        requireMoney(body, QStringLiteral("price"),
                     {.minKurus = 0,
                      .refusal = QStringLiteral("Kiralama bedeli 0 ya da daha büyük olmalıdır.")});
    // A rental for 0 is never collected, whatever the body says, as there is nothing to pay. With
    // price 0 and "tahsilEdildi" true the code goes to the else branch below, where a sent
    // "kasaId" is refused.
    const bool collected =
        priceKurus > 0 && body.value(QStringLiteral("tahsilEdildi")).toBool(false);
    const QString branch = cbBranchOf(context, lock);
    std::optional<tahsilat::Source> source;
    if (collected) {
        // The source is read only for a collected rental, so one that stays open needs no payment
        // fields at all.
        source = tahsilat::readSource(context, body, branch);
        const bool cash = source->type == QLatin1String("nakit");
        // The field of the other source must be empty: a "nakit" payment that also sends "hesapId"
        // is refused, and so is any other type that sends "kasaId". Otherwise the body would name
        // two places for one payment.
        if (present(body, cash ? QStringLiteral("hesapId") : QStringLiteral("kasaId")))
            throw Refusal(400,
                          QStringLiteral("Ödeme kaynağı dışındaki kasa ya da hesap gönderilemez."));
    } else if (present(body, QStringLiteral("kasaId")) ||
               present(body, QStringLiteral("hesapId"))) {
        throw Refusal(400,
                      QStringLiteral("Tahsil edilmeyen kiralamada kasa ya da hesap gönderilemez."));
    }

    {
        {
            // One moment is used for the posting, the payment, the rental's start and the door, so
            // the records of one rental agree to the millisecond.
            const QDateTime now = QDateTime::currentDateTime();
            // The id is made ahead of the record, because the posting and the payment refer to the
            // rental and are written before it. The create below must be given the same id, or
            // both would point at nothing.
            const QString rentalId = RecordStore::newObjectId();
            QString paymentId;
            // The fee is debited whether or not it is collected now. Uncollected, it stays open on
            // the member's side; collected, the payment booked next stands against it. A free
            // rental gets no posting.
            if (priceKurus > 0) {
                ledger::append(
                    *context.store, transaction, context.accountNo,
                    ledger::posting(ledger::Direction::Debit, QStringLiteral("dolap_kiralama"),
                                    priceKurus,
                                    {.memberId = userId,
                                     .branchId = branch,
                                     .date = now,
                                     .source = ledger::sourceOf(kRentalClass, rentalId)}));
            }
            // `source` is filled under the same condition above, so it holds a value whenever this
            // block runs. The two conditions have to change together.
            if (collected) {
                tahsilat::PaymentBooking booking;
                booking.memberId = userId;
                booking.branchId = branch;
                booking.source = *source;
                // Both amounts are the rental's price, because the booking is made in the main
                // currency and nothing is converted.
                booking.mainKurus = priceKurus;
                booking.entryKurus = priceKurus;
                // A club without a main currency still gets its payment booked; the booking's
                // currency id is then left at its default.
                if (const auto currency = tahsilat::mainCurrency(context))
                    booking.currencyId = currency->objectId;
                booking.moment = now;
                booking.aciklama = QStringLiteral("Dolap kiralama");
                booking.extra = {{QStringLiteral("kiralamaId"), rentalId}};
                // The link runs both ways: the payment carries the rental's id in "kiralamaId",
                // and the rental stores this id in "paymentId". Without a collection the text
                // stays empty in the record and in the answer.
                paymentId = tahsilat::bookPayment(context, transaction, booking).objectId;
            }
            context.store->create(context.accountNo, kRentalClass,
                                  {{QStringLiteral("kilitId"), lock.objectId},
                                   {QStringLiteral("userId"), userId},
                                   {QStringLiteral("priceKurus"), priceKurus},
                                   {QStringLiteral("startDate"), now.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("expiryDate"), expiry.toString(Qt::ISODate)},
                                   {QStringLiteral("tahsilEdildi"), collected},
                                   {QStringLiteral("paymentId"), paymentId},
                                   {QStringLiteral("cancelled"), false}},
                                  rentalId);
            // Replaces whatever an expired rental left in these five fields. The earlier rental's
            // own record is not touched, and from here on the door names only the new one.
            changed = context.store->update(
                context.accountNo, kLockClass, lock.objectId,
                {{QStringLiteral("isRented"), true},
                 {QStringLiteral("rentId"), rentalId},
                 {QStringLiteral("rentUserId"), userId},
                 {QStringLiteral("rentStartDate"), now.toString(Qt::ISODateWithMs)},
                 {QStringLiteral("rentExpiryDate"), expiry.toString(Qt::ISODate)}});
            // The log line is written in the same transaction, so a rented door and its
            // "dolap_kirala" line are stored together or not at all.
            cbLog(context, *changed, QStringLiteral("dolap_kirala"), userId);
            return okWithMessage(QJsonObject{{QStringLiteral("objectId"), rentalId},
                                             {QStringLiteral("paymentId"), paymentId}},
                                 QStringLiteral("Dolap kiralandı."));
        }
    }
}

Reply rent(const RequestContext &context)
{
    // Every check runs inside the idempotent write: a repeat of a booked request gets the first
    // answer even though the door is rented by now, and a refusal leaves nothing behind.
    std::optional<Record> changed;
    const Reply reply = idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST cabinet dolap-kirala"),
        [&](const WriteTransaction &transaction) {
            return rentChecked(context, transaction, changed);
        });
    // Empty when a repeated request was answered without running the block, so clients are not
    // told twice about one rental. The push stands after the write, as the door's state must be
    // stored before others hear of it.
    if (changed)
        cbPush(context, *changed);
    return reply;
}

// ---- command logs -------------------------------------------------------------------------------

QJsonArray logPage(const RequestContext &context, QList<Record> lines, qint64 &total)
{
    const QUrlQuery &query = context.query;
    // A bound that is missing or cannot be read gives an invalid time, which sets no limit on its
    // side; with only a start, the list runs up to the newest line.
    const QDateTime start = QDateTime::fromString(
        query.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), Qt::ISODate);
    const QDateTime end = QDateTime::fromString(
        query.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), Qt::ISODate);
    QList<Record> kept;
    for (const Record &line : lines) {
        const QDateTime at =
            QDateTime::fromString(line.fields.value(QStringLiteral("at")).toString(), Qt::ISODate);
        // Both bounds are inclusive: a line exactly at the start or the end is kept. A line whose
        // own time cannot be read is kept too, as it cannot be shown to lie outside.
        if (start.isValid() && at.isValid() && at < start)
            continue;
        if (end.isValid() && at.isValid() && at > end)
            continue;
        kept.append(line);
    }
    // Newest first. The times are compared as text, which gives their true order because ISO texts
    // run from the year down to the smaller units; this holds as long as all lines use the same
    // form. Lines of the same time keep their order.
    std::stable_sort(kept.begin(), kept.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("at")).toString() >
               b.fields.value(QStringLiteral("at")).toString();
    });
    // Counted after the date filter and before the paging: if 45 lines are kept and a page holds
    // 20, the total is 45, so the client can tell how many pages there are.
    total = kept.size();
    const QueryPage page = queryPage(query);
    QJsonArray items;
    // Only the lines of the asked page are turned into JSON, so the member lookup below runs once
    // per shown line and not for the whole log.
    for (qsizetype i = page.begin(kept.size()); i < page.end(kept.size()); ++i) {
        const Record &line = kept.at(int(i));
        QJsonObject json = line.toJson();
        // The command's own time, which a seeded line carries from before the seeding.
        json.insert(QStringLiteral("createdAt"), line.fields.value(QStringLiteral("at")));
        const auto user =
            cbGet(context, kUserClass, line.fields.value(QStringLiteral("customerId")).toString());
        // A line without a known member, such as that of an opened door, goes out without these
        // three keys; the client has to expect them to be absent. They come from the member's
        // present record, not from the time of the command.
        if (user) {
            json.insert(QStringLiteral("uname"),
                        user->fields.value(QStringLiteral("nameSurname")).toString());
            json.insert(QStringLiteral("cusavatarurl"),
                        user->fields.value(QStringLiteral("avatarUrl")).toString());
            json.insert(QStringLiteral("iswoman"),
                        user->fields.value(QStringLiteral("isWoman")).toBool(false));
        }
        items.append(json);
    }
    return items;
}

Reply commandLog(const RequestContext &context)
{
    QList<Record> lines = cbAll(context, kLogClass);
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    // An empty branch and the text "null" both mean all branches. The filter comes before logPage,
    // so the total counts the chosen branch's lines only.
    if (!branch.isEmpty() && branch != u"null") {
        lines.removeIf([&branch](const Record &line) {
            return line.fields.value(QStringLiteral("branchId")).toString() != branch;
        });
    }
    qint64 total = 0;
    const QJsonArray items = logPage(context, lines, total);
    return ok(QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), total}});
}

Reply memberCommandLog(const RequestContext &context)
{
    // The member is not looked up here, so an id without any log lines gives an empty list and a
    // total of 0.
    const QString member = context.param(QStringLiteral("id"));
    qint64 total = 0;
    const QJsonArray items = logPage(
        context, cbAll(context, kLogClass, {{QStringLiteral("customerId"), member}}), total);
    return ok(QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), total}});
}

// ---- test control
// ---------------------------------------------------------------------------------

//! {"accountNo", "kilitId", "userId"}: the member takes the locker at the panel; the door is
//! changed, logged and pushed as a command of the club would be.
Reply controlTake(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const QString lockId = body.value(QStringLiteral("kilitId")).toString();
    const QString userId = body.value(QStringLiteral("userId")).toString();
    // This call does not come through a club route, so the store is asked directly, with the
    // account number that requireClub gave.
    const auto lock = server.store().get(accountNo, kLockClass, lockId);
    if (!lock)
        throw Refusal(404, texts::lockerNotFound());
    if (!server.store().get(accountNo, kUserClass, userId))
        throw Refusal(404, texts::customerNotFound());
    // cbLog, cbPush and cbPushValue expect a request's context, so one is made up with the store,
    // the club and the server. Body, query and parameters stay at their defaults: a helper that
    // reads them would find nothing here.
    RequestContext context;
    context.store = &server.store();
    context.accountNo = accountNo;
    context.server = &server;
    Record changed;
    {
        // The door and its log line are one transaction, which has to be committed by hand. The
        // inner block ends its life before the push, so nothing is sent while the write is still
        // open.
        WriteTransaction transaction(server.store());
        // The same three fields as in assignDoor, but without its checks for a broken or occupied
        // door: the present holder is simply replaced.
        changed = *server.store().update(accountNo, kLockClass, lockId,
                                         {{QStringLiteral("isFull"), true},
                                          {QStringLiteral("customerId"), userId},
                                          {QStringLiteral("provisionDate"), nowText()}});
        cbLog(context, changed, QStringLiteral("panelden_alindi"), userId);
        transaction.commit();
    }
    cbPush(context, changed);
    // Answers with cbPushValue for the same door record that was just pushed.
    return ok(cbPushValue(context, changed));
}

void registerCabinetRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // Shortens the guards below to their permission code within kModule. The routes fall into four
    // groups: "home" for the board, "dolapIslemleri" for door commands, "dolapKiralama" for
    // rentals and "komutListeleri" for the logs. A new route needs the code of its group.
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("GET", QStringLiteral("cabinet/paneller"), panels, allowed("home"));
    routes.add("GET", QStringLiteral("cabinet/panel-kapaklari/:id"), doors, allowed("home"));
    routes.add("POST", QStringLiteral("cabinet/kapak-musteriye-tanimla/:id"), assignDoor,
               allowed("dolapIslemleri"));
    routes.add("POST", QStringLiteral("cabinet/kapak-ac/:id"), openDoor, allowed("dolapIslemleri"));
    routes.add("POST", QStringLiteral("cabinet/kapak-bosalt/:id"), emptyDoor,
               allowed("dolapIslemleri"));
    routes.add("POST", QStringLiteral("cabinet/dolap-kiralama-iptal"), endRental,
               allowed("dolapKiralama"));
    routes.add("GET", QStringLiteral("cabinet/dolap-kirala-hazirla"), prepareRental,
               allowed("dolapKiralama"));
    routes.add("POST", QStringLiteral("cabinet/dolap-kirala"), rent, allowed("dolapKiralama"));
    routes.add("GET", QStringLiteral("cabinet/panel-komut-listesi"), commandLog,
               allowed("komutListeleri"));
    routes.add("GET", QStringLiteral("cabinet/panel-profil-komut-listesi/:id"), memberCommandLog,
               allowed("komutListeleri"));
    // Registered with the test control and not with the club's routes, so it takes the server and
    // a body that names the club in place of a request context.
    setup.registerTestControlAction(QStringLiteral("cabinet-panel-take"), "POST", controlTake);
}

// The functions above are reached only through this object, which passes on the address of
// registerCabinetRoutes under the name "cabinet".
const RouteFile registered{"cabinet", &registerCabinetRoutes};

} // namespace
} // namespace cabinet
} // namespace standin
