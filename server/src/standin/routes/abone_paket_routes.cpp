// Module path "stravon-panel/abone": the operations on one member package ("GymUserPackets")
// after its sale: movements, freeze and unfreeze with the freeze rights, dates, opening price,
// session count, description, package group, transfer to another member, family members and
// cancellation. The sale itself lives in abone_routes.cpp.
//
// Every change runs in one WriteTransaction (through idempotency::runIdempotent, so a request
// carrying "x-idempotency-key" changes once however often it is sent) and writes one movement
// record ("GymUserPacketHareket": "type", "direction" "in"/"out"/"bilgi", "creditCount",
// "message", "createdusername", worded by abone::movementWording) beside its change;
// "paket-hareketleri" lists them newest first. Every refusal is checked
// before the first write: a refused request leaves nothing behind.
//
// Freezes are records of their own ("GymUserPacketDondurma"); the package keeps a copy of its
// current or latest freeze under "dondurma". A dated freeze moves the package's end by its days,
// an open-ended one by the days it lasted once it is broken off.
//
// Seeded packages, freezes and movements are dated relative to the day they were seeded
// ("...DaysFromSeed"); every reply carries the resolved ISO texts.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace standin {
namespace abone_paket {
namespace {

// Takes one sold package through a common path: a handler loads it, lets its closed or frozen
// state decide whether to go on, checks the values sent, then stores the changes, writes the
// movement and replies. The loaded package is a snapshot that a handler's own update does not
// alter, which is how a movement can still quote the old values. Freezing and unfreezing are a
// pair: the first stores a freeze copy, a day total and a later end, and the second reads these
// back to settle them. Nothing is kept in memory between requests; the state is in the store.
const QString kModule = QStringLiteral("abonelik");
const QString kAuthError = QStringLiteral("auth_error");

const QString kUserClass = QStringLiteral("_User");
const QString kUserPackClass = QStringLiteral("GymUserPackets");
// A reference and not a copy, so the class name keeps its one definition in abone. A copy made
// during start-up could read a constant of another translation unit before that constant is
// constructed.
const QString &kMoveClass = abone::kMovementClass;
const QString kFreezeClass = QStringLiteral("GymUserPacketDondurma");
const QString kGroupClass = QStringLiteral("AbonelikPacketGroup");
const QString kOrderClass = QStringLiteral("Siparis");
const QString kInstalmentClass = QStringLiteral("Taksit");

// A day here is a fixed 24 hours (86,400,000 ms) and not a calendar day. The freeze arithmetic
// counts in this unit, while updateDates counts by the calendar.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
// Counted after trimming, in UTF-16 units as QString::size() gives them. The refusal in
// textBadDescription spells out the same 2000, so the two have to change together.
constexpr int kMaxDescription = 2000;

using abone::Movement;

// ---- refusals (each 400, nothing written) ----------------------------------------------------

QString textClosed()
{
    return QStringLiteral(
        "Bu paket iptal edilmiş, devredilmiş ya da yükseltilmiş; işlem yapılamaz.");
}
QString textFrozen()
{
    // Thrown by pkOpen for the changes that a frozen package does not accept; the freeze has to be
    // broken off or run out first.
    return QStringLiteral("Paket dondurulmuş durumda; bu işlem yapılamaz.");
}
QString textFreezeDates()
{
    return QStringLiteral("Geçerli bir dondurma başlangıç ve bitiş tarihi seçin.");
}
QString textFreezeEndBeforeStart()
{
    return QStringLiteral("Dondurma bitişi başlangıcından sonra olmalıdır.");
}
QString textFreezeOverlap()
{
    return QStringLiteral("Bu tarihlerde paketin başka bir dondurması var.");
}
QString textNoFreezeCount()
{
    return QStringLiteral("Paketin dondurma hakkı kalmadı.");
}
QString textNoFreezeDays()
{
    // Compares the days asked for with what is left of the day allowance. With 30 days allowed and
    // 25 used, a freeze of 5 days passes and one of 6 gets this refusal.
    return QStringLiteral("Dondurma günü, kalan dondurma günü hakkından fazla olamaz.");
}
QString textNotFrozen()
{
    return QStringLiteral("Paket dondurulmuş değil.");
}
QString textRightsNotWhole()
{
    // One text for every way a right can fail pkWhole: missing, negative, fractional, not a
    // number, or above 999999999.
    return QStringLiteral("Dondurma hakları sıfır ya da pozitif tam sayı olmalıdır.");
}
QString textRightsUnderUse()
{
    return QStringLiteral("Dondurma hakları kullanılmış olandan az olamaz.");
}
QString textDates()
{
    return texts::periodMissing();
}
QString textEndBeforeStart()
{
    return texts::endNotAfterStart();
}
QString textBadPrice()
{
    return QStringLiteral("Fiyat boş olamaz; sıfır ya da en çok iki ondalık basamaklı pozitif bir "
                          "sayı olmalıdır.");
}
QString textBadSessions()
{
    return QStringLiteral("Seans hakkı sıfır ya da pozitif tam sayı olmalıdır.");
}
QString textNotSessionBased()
{
    return QStringLiteral("Bu paket seans ile kullanılmıyor.");
}
QString textBadDescription()
{
    return QStringLiteral("Açıklama en çok 2000 karakter olabilir.");
}
QString textNoGroup()
{
    return texts::packageGroupNotFound();
}
QString textNoMember()
{
    return texts::memberNotFound();
}
QString textTransferToHolder()
{
    return QStringLiteral("Paket, sahibi olan üyeye devredilemez.");
}
QString textTransferCredits()
{
    // Also the answer for a package without sessions when the request leaves the count out or
    // sends more than zero, because the remaining count is then taken as zero.
    return QStringLiteral(
        "Devredilecek seans, sıfır ile kalan seans arasında bir tam sayı olmalıdır.");
}
QString textNotFamily()
{
    return QStringLiteral("Bu paket bir aile paketi değil.");
}
QString textFamilyHolder()
{
    return QStringLiteral("Paket sahibi aile üyesi olarak eklenemez.");
}
QString textFamilyAlready()
{
    return QStringLiteral("Üye bu aile paketinde zaten var.");
}
QString textFamilyFull()
{
    return QStringLiteral("Aile paketinin kişi sınırı dolu.");
}

// ---- reading records -------------------------------------------------------------------------

std::optional<Record> pkLive(const RequestContext &context, const QString &className,
                             const QString &id)
{
    // The id comes from the request, so its form is checked before the store is asked. A malformed
    // id, an unknown one and a removed record all give none, and a caller cannot tell them apart.
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record || abone::isRemoved(*record))
        return std::nullopt;
    return record;
}

// A moment of the wire: an ISO date-time, or a date alone ("yyyy-MM-dd"), which means the
// start of that day, or its last second with `endOfDay`.
std::optional<QDateTime> pkMoment(const QJsonValue &value, bool endOfDay = false)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // Ten characters is the length of "2025-03-10", which is how a date alone is told from a
    // date-time. A ten-character text that is no valid date gives none at once and is not tried as
    // a date-time.
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        // The day is taken in the server's local time zone. Ending at 23:59:59 lets a period of a
        // single day pass the checks that the end comes after the start: 10 March to 10 March runs
        // from 00:00:00 to 23:59:59.
        return QDateTime(day, endOfDay ? QTime(23, 59, 59) : QTime(0, 0));
    }
    return tahsilat::isoMoment(QJsonValue(text));
}

// Whole 24-hour periods from `from` to `to`, truncated toward zero.
qint64 pkDays(const QDateTime &from, const QDateTime &to)
{
    // Integer division drops the unfinished day: 1 March 00:00:00 to 10 March 23:59:59 is 9 days
    // and 23:59:59, so 9. A negative span is cut toward zero as well, so twelve hours backwards
    // gives 0 and not -1.
    return from.msecsTo(to) / kDayMs;
}

qint64 pkInt(const QJsonObject &object, const QString &key)
{
    // Counts may be stored as numbers or as texts. A missing key, a text that does not parse and a
    // number with a fraction all read as 0, so a caller cannot tell "absent" from zero; where that
    // matters, as with the family capacity, the key is tested first.
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString().trimmed().toLongLong();
    return value.toInteger(0);
}

bool pkFlag(const QJsonObject &object, const QString &key)
{
    // Only a JSON true counts. A missing key, a number or the text "true" reads as false.
    return object.value(key).toBool(false);
}

// Cancelled, deleted, transferred or replaced by an upgrade.
bool pkClosed(const QJsonObject &pack)
{
    // For the upgrade the mere presence of "newUserPacket" decides, whatever its value, whereas
    // the three flags must be true. A closed package is final for this module: pkOpen turns down
    // every change to it, also those allowed on a frozen one.
    return pkFlag(pack, QStringLiteral("cancel")) || pkFlag(pack, QStringLiteral("remove")) ||
           pkFlag(pack, QStringLiteral("devredildi")) ||
           pack.contains(QStringLiteral("newUserPacket"));
}

// The frozen test the client shares: a freeze that has not begun yet counts as well.
bool pkFrozen(const QJsonObject &pack, const QDateTime &now)
{
    // A closed package is never reported as frozen, so callers that need to know the difference
    // have to ask pkClosed first, as pkOpen does.
    if (pkClosed(pack))
        return false;
    const QJsonObject freeze = pack.value(QStringLiteral("dondurma")).toObject();
    if (freeze.isEmpty() || pkFlag(freeze, QStringLiteral("cancel")))
        return false;
    // An open-ended freeze is decided before any date is looked at. It holds until it is broken
    // off, even when the stored end of the package has passed, because that end is moved only when
    // the freeze is broken.
    if (pkFlag(freeze, QStringLiteral("unlimited")))
        return true;
    const auto packEnd = pkMoment(pack.value(QStringLiteral("expiryDate")));
    const auto freezeEnd = pkMoment(freeze.value(QStringLiteral("expiryDate")));
    // A dated freeze stops counting once its own end or the package's end has passed, without any
    // write; "dondurulmus" may therefore still be true in the record. A date that cannot be read
    // does not end the freeze.
    if ((packEnd && now > *packEnd) || (freezeEnd && now > *freezeEnd))
        return false;
    return true;
}

//! The package as a change sees it: its record and its fields with the dates resolved.
struct Pack
{
    // The fields as stored. The transfer copies these and not the resolved ones, so it starts from
    // what the record really holds.
    Record record;
    // The same package through abone::presented, with relative seed dates turned into ISO texts.
    // Date checks and arithmetic must read this form, since a seeded record may hold day offsets
    // instead of dates.
    QJsonObject json;
    QString id() const { return record.objectId; }
    QString name() const
    {
        // The package's own name wins; the name inside its embedded catalogue package is used when
        // the own name is missing or empty. No catalogue record is read for it.
        const QString own = json.value(QStringLiteral("packName")).toString();
        return own.isEmpty() ? json.value(QStringLiteral("gymPacket"))
                                   .toObject()
                                   .value(QStringLiteral("name"))
                                   .toString()
                             : own;
    }
    QString holder() const { return json.value(QStringLiteral("userId")).toString(); }
};

Pack pkFind(const RequestContext &context, const QString &id)
{
    // The entry for readers: it throws a 404 for a package that cannot be found or is removed, and
    // otherwise accepts closed and frozen ones, so the history and the freezes of a cancelled
    // package stay readable. Changes go through pkOpen instead.
    const std::optional<Record> record = pkLive(context, kUserPackClass, id);
    if (!record)
        throw Refusal(404, texts::recordNotFound());
    return {*record, abone::presented(*record)};
}

// A package open to a change; `whileFrozen` for the changes offered on a frozen package too.
Pack pkOpen(const RequestContext &context, const QString &id, bool whileFrozen)
{
    // The closed test comes first and is not waived by `whileFrozen`. The package returned is a
    // snapshot: later updates of the record do not show in it, so old values can still be taken
    // from it after pkUpdate.
    Pack pack = pkFind(context, id);
    if (pkClosed(pack.json))
        throw Refusal(400, textClosed());
    if (!whileFrozen && pkFrozen(pack.json, QDateTime::currentDateTime()))
        throw Refusal(400, textFrozen());
    return pack;
}

QString pkDay(const QDateTime &moment)
{
    // Movement texts name the day as the server's local calendar sees it. Without the conversion a
    // moment held in UTC, such as 21:00 on 9 March, would be printed as the 9th where the local
    // day is already the 10th.
    return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString pkLira(qint64 kurus)
{
    return tahsilat::liraText(kurus);
}

void pkMovement(const RequestContext &context, const QString &userPackId, Movement kind,
                qint64 creditCount, const QStringList &arguments = {})
{
    abone::writeMovement(context, userPackId, kind, creditCount, arguments);
}

void pkUpdate(const RequestContext &context, const Pack &pack, const QJsonObject &changes)
{
    // The changes hold just the fields to be set. The Pack passed in is used for its id alone and
    // stays as it was read.
    context.store->update(context.accountNo, kUserPackClass, pack.id(), changes);
}

// The package as it stands after the change, in the reply of every change.
Reply pkDone(const RequestContext &context, const QString &id)
{
    // Read again from the store instead of being put together from the snapshot and the changes,
    // so the reply shows what was really written. The dates are resolved once more on the way out.
    const std::optional<Record> stored = context.store->get(context.accountNo, kUserPackClass, id);
    return ok(stored ? abone::presented(*stored) : QJsonObject{});
}

Reply pkChange(const RequestContext &context, const QString &route,
               const std::function<Reply(const WriteTransaction &)> &write)
{
    // The key is read from the request and handed on with a name for the operation. The callback
    // holds all the reading, checking and writing of the change, so that it runs inside the one
    // transaction; work done outside it would not be covered.
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(context, key, route, write);
}

// A whole number of at least zero, as a JSON number or a text ("12", " 12 "); none otherwise.
std::optional<qint64> pkWhole(const QJsonValue &value)
{
    // Nine digits match the 999999999 allowed for JSON numbers below, so both forms accept the
    // same range and toLongLong cannot overflow. \z demands the real end of the text, where $
    // would also accept a closing line break.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}\\z"));
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        return text.toLongLong();
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The range is tested before the conversion, because converting a double that does not fit
        // in a qint64 is undefined. The comparison then rejects fractions: 12.0 becomes 12 and is
        // equal, 12.5 becomes 12 and is not.
        if (number < 0 || number > 999999999 || number != static_cast<double>(qint64(number)))
            return std::nullopt;
        return qint64(number);
    }
    return std::nullopt;
}

// ---- movements -------------------------------------------------------------------------------

// GET paket-hareketleri/:id: {"results": the movements, newest first}.
Reply movements(const RequestContext &context)
{
    // Loaded for the check that the package exists; its state does not matter, so the history
    // stays available after a cancellation or a transfer.
    const Pack pack = pkFind(context, context.param(QStringLiteral("id")));
    struct Entry
    {
        // Kept as a date-time beside the JSON so that sorting compares moments. Texts would sort
        // correctly only if they all had the same format and time zone.
        QDateTime at;
        QJsonObject json;
    };
    QList<Entry> entries;
    for (const Record &record :
         abone::listAll(context, kMoveClass, {{QStringLiteral("userPackId"), pack.id()}})) {
        const QJsonObject fields = abone::withSeedDates(record.fields, record.createdAt);
        // The moment of the event is the "at" field where it can be read, otherwise the time the
        // record was created. The reply gives this same moment as "createdAt", so the order shown
        // agrees with the dates shown.
        const QDateTime at =
            pkMoment(fields.value(QStringLiteral("at"))).value_or(record.createdAt);
        entries.append(
            {at,
             {{QStringLiteral("objectId"), record.objectId},
              {QStringLiteral("type"), fields.value(QStringLiteral("type"))},
              {QStringLiteral("direction"), fields.value(QStringLiteral("direction"))},
              {QStringLiteral("creditCount"), fields.value(QStringLiteral("creditCount"))},
              {QStringLiteral("message"), fields.value(QStringLiteral("message"))},
              {QStringLiteral("createdusername"), fields.value(QStringLiteral("createdusername"))},
              {QStringLiteral("createdAt"), tahsilat::isoText(at)}}});
    }
    // Newest first; movements of one moment newest written first (the list is in write order).
    std::reverse(entries.begin(), entries.end());
    // The sort has to be stable, as it relies on the reversal just before. Written A, B, C with A
    // and B at one moment and C later, the list is reversed to C, B, A and stays so; an unstable
    // sort could swap A and B.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.at > b.at; });
    QJsonArray results;
    for (const Entry &entry : entries)
        results.append(entry.json);
    return okList(results);
}

// ---- cancellation ----------------------------------------------------------------------------

// DELETE paket-iptal/:id: the package cancelled with the debit of its sale and its open
// instalments; collections taken stay as the member's credit (they are payments of their own).
Reply cancelPack(const RequestContext &context)
{
    return pkChange(context, QStringLiteral("DELETE paket-iptal"), [&](const WriteTransaction &tx) {
        // A frozen package is refused here, so a freeze has to be broken off before the package
        // can be cancelled. A second cancellation is refused too, because the first one leaves the
        // package closed.
        const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
        RecordStore &store = *context.store;
        const QString &tenant = context.accountNo;
        const QString now = tahsilat::isoText(QDateTime::currentDateTimeUtc());

        // Only the debits: an older sale booked its collections under the package's source too,
        // and those stay.
        int cancelled = 0;
        for (const ledger::Posting &posting :
             ledger::listBySource(store, tenant, ledger::sourceOf(kUserPackClass, pack.id()))) {
            // Debits already cancelled are passed over, which keeps the count for the movement to
            // those this request cancels.
            if (posting.cancelled || posting.direction != ledger::Direction::Debit)
                continue;
            store.update(tenant, ledger::kPostingClass, posting.objectId,
                         {{QStringLiteral("cancelled"), true}});
            ++cancelled;
        }
        Q_UNUSED(tx)
        // Open instalments: unpaid ones cancelled, a part-paid one closed at what was paid.
        for (const Record &instalment : abone::listAll(
                 context, kInstalmentClass, {{QStringLiteral("userPackId"), pack.id()}})) {
            if (tahsilat::isCancelled(instalment))
                continue;
            const tahsilat::InstalmentFigures figures = tahsilat::instalmentFigures(instalment);
            // Nothing open means nothing to give up, so a fully paid instalment keeps its amount
            // and is not marked.
            if (figures.openKurus() <= 0)
                continue;
            if (figures.paidKurus <= 0) {
                store.update(tenant, kInstalmentClass, instalment.objectId,
                             {{QStringLiteral("cancel"), true},
                              {QStringLiteral("cancelledBy"), context.caller.objectId}});
            } else {
                // The amount is lowered to what was paid and the rest is kept apart. An instalment
                // of 1000 lira with 400 paid becomes "tutar" 400 and "iptalEdilenKalan" 600, so
                // the payment still has an instalment of its own size to belong to.
                store.update(
                    tenant, kInstalmentClass, instalment.objectId,
                    {{QStringLiteral("tutar"), moneyToWire(figures.paidKurus)},
                     {QStringLiteral("iptalEdilenKalan"), moneyToWire(figures.openKurus())}});
            }
        }
        const QString orderId = pack.json.value(QStringLiteral("orderId")).toString();
        // The order is looked up first because the id on the package may be missing or name an
        // order that is not in the store; the package is cancelled all the same.
        if (!orderId.isEmpty() && store.get(tenant, kOrderClass, orderId))
            store.update(tenant, kOrderClass, orderId, {{QStringLiteral("cancel"), true}});

        pkUpdate(context, pack,
                 {{QStringLiteral("cancel"), true},
                  {QStringLiteral("status"), QStringLiteral("iptal")},
                  {QStringLiteral("cancelDate"), now},
                  {QStringLiteral("cancelledBy"), context.caller.objectId}});
        // The number handed to the wording is the count of cancelled debits, not of instalments.
        // The credit count is 0, as no sessions are booked in or out.
        pkMovement(context, pack.id(), Movement::Cancelled, 0, {QString::number(cancelled)});
        return pkDone(context, pack.id());
    });
}

// ---- freeze ----------------------------------------------------------------------------------

QJsonObject pkFreezeJson(const Record &record)
{
    return abone::presented(record);
}

// GET get-user-packet-freeze-info/:id: {"pack", "freezeList" newest first}.
Reply freezeInfo(const RequestContext &context)
{
    // Open to closed packages as well, since it only reads.
    const Pack pack = pkFind(context, context.param(QStringLiteral("id")));
    QList<Record> freezes =
        abone::listAll(context, kFreezeClass, {{QStringLiteral("userPackId"), pack.id()}});
    // Puts later written freezes first among those created at the same moment; the stable sort
    // that follows keeps that order.
    std::reverse(freezes.begin(), freezes.end());
    std::stable_sort(freezes.begin(), freezes.end(),
                     [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; });
    QJsonArray list;
    for (const Record &freeze : freezes)
        list.append(pkFreezeJson(freeze));
    QJsonObject json = pack.json;
    json.insert(QStringLiteral("__className"), kUserPackClass);
    return ok({{QStringLiteral("pack"), json}, {QStringLiteral("freezeList"), list}});
}

// The span a freeze holds: from its start to its end, its break or (open-ended) forever.
struct Span
{
    QDateTime from;
    // None stands for no end at all. It must not be used for an end that is merely unknown,
    // because pkOverlap then treats the span as reaching over everything later.
    std::optional<QDateTime> to;
};

std::optional<Span> pkSpanOf(const QJsonObject &freeze)
{
    // A freeze without a readable start gives no span, and the overlap check then passes over it.
    const auto from = pkMoment(freeze.value(QStringLiteral("startDate")));
    if (!from)
        return std::nullopt;
    Span span{*from, pkMoment(freeze.value(QStringLiteral("expiryDate")))};
    // An end stored on an open-ended freeze is ignored; the flag decides.
    if (pkFlag(freeze, QStringLiteral("unlimited")))
        span.to.reset();
    if (pkFlag(freeze, QStringLiteral("cancel"))) {
        const auto broken = pkMoment(freeze.value(QStringLiteral("cancelDate")));
        // A broken freeze holds its days only up to the break: planned for 1 to 10 March and
        // broken on the 4th, it ends on the 4th and the 5th is free again. A break after the
        // planned end changes nothing. Without a readable break date the planned end stays, and an
        // open-ended freeze shrinks to its starting moment.
        span.to = broken && (!span.to || *broken < *span.to) ? *broken : span.to.value_or(*from);
    }
    return span;
}

bool pkOverlap(const Span &a, const Span &b)
{
    // Both ends belong to the span, so spans that share a single moment overlap. A freeze given by
    // dates as 1 to 10 March ends at 23:59:59, so the next may start on 11 March at 00:00 but not
    // on the 10th. A missing end passes its test against any start.
    const bool aStartsBeforeBEnds = !b.to || a.from <= *b.to;
    const bool bStartsBeforeAEnds = !a.to || b.from <= *a.to;
    return aStartsBeforeBEnds && bStartsBeforeAEnds;
}

// POST paket-dondur/:id {"unlimited", "startDate", "expiryDate", "message", "useCounter"}.
Reply freeze(const RequestContext &context)
{
    return pkChange(context, QStringLiteral("POST paket-dondur"), [&](const WriteTransaction &) {
        // A package that already counts as frozen is refused here, including one whose freeze lies
        // in the future. The overlap check below is therefore about freezes that have ended or
        // were broken off.
        const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
        const QJsonObject &body = context.body;
        const bool unlimited = body.value(QStringLiteral("unlimited")).toBool(false);
        const bool useCounter = body.value(QStringLiteral("useCounter")).toBool(false);
        const auto start = pkMoment(body.value(QStringLiteral("startDate")));
        const auto end = pkMoment(body.value(QStringLiteral("expiryDate")), true);
        // An open-ended freeze needs a start alone; an end sent along with it is ignored from here
        // on. The test also guards the dereferences of both dates that follow.
        if (!start || (!unlimited && !end))
            throw Refusal(400, textFreezeDates());
        if (!unlimited && *end <= *start)
            throw Refusal(400, textFreezeEndBeforeStart());
        const Span wanted{*start, unlimited ? std::nullopt : end};
        for (const Record &other :
             abone::listAll(context, kFreezeClass, {{QStringLiteral("userPackId"), pack.id()}})) {
            const auto span = pkSpanOf(abone::presented(other));
            if (span && pkOverlap(wanted, *span))
                throw Refusal(400, textFreezeOverlap());
        }
        // An open-ended freeze counts zero days for now, as its length is unknown; unfreeze books
        // them when it ends. A freeze from 1 to 10 March, sent as dates, counts 9 by the rule of
        // pkDays.
        const qint64 days = unlimited ? 0 : pkDays(*start, *end);
        const qint64 usedCount = pkInt(pack.json, QStringLiteral("dondurmaSayisi"));
        const qint64 usedDays = pkInt(pack.json, QStringLiteral("dondurulanToplamGun"));
        if (useCounter) {
            // One more freeze must fit: with 3 allowed and 2 used it passes, with 3 used it does
            // not. Without "useCounter" neither right is checked or used up. For an open-ended
            // freeze the day check looks only at what has been used so far.
            if (usedCount + 1 > pkInt(pack.json, QStringLiteral("dondurmaHakkiSayisi")))
                throw Refusal(400, textNoFreezeCount());
            if (usedDays + days > pkInt(pack.json, QStringLiteral("dondurmaHakkiGunSayisi")))
                throw Refusal(400, textNoFreezeDays());
        }
        // Read before the freeze record is created, so that a message which is turned down cannot
        // leave a freeze without its package change.
        const QString message =
            optionalText(body, QStringLiteral("message"), {.maxLength = textlimit::kNote})
                .value_or(QString());

        QJsonObject freezeFields{{QStringLiteral("userPackId"), pack.id()},
                                 {QStringLiteral("unlimited"), unlimited},
                                 {QStringLiteral("startDate"), tahsilat::isoText(*start)},
                                 {QStringLiteral("message"), message},
                                 {QStringLiteral("useCounter"), useCounter},
                                 {QStringLiteral("cancel"), false},
                                 {QStringLiteral("kendiDondurdu"), false},
                                 {QStringLiteral("kendiBozdu"), false},
                                 {QStringLiteral("dondurulanGunSayisi"), days},
                                 {QStringLiteral("createdById"), context.caller.objectId}};
        // The end is left out altogether on an open-ended freeze, so readers find no date that
        // could be taken for a real one.
        if (!unlimited)
            freezeFields.insert(QStringLiteral("expiryDate"), tahsilat::isoText(*end));
        const Record stored = context.store->create(context.accountNo, kFreezeClass, freezeFields);

        // The copy is made from the stored record so that it carries the "objectId"; unfreeze
        // finds the freeze record by it. The copy is also what pkFrozen reads, so the package can
        // be judged without loading its freezes.
        QJsonObject changes{{QStringLiteral("dondurma"), pkFreezeJson(stored)},
                            {QStringLiteral("dondurulmus"), true}};
        if (useCounter) {
            changes.insert(QStringLiteral("dondurmaSayisi"), usedCount + 1);
            changes.insert(QStringLiteral("dondurulanToplamGun"), usedDays + days);
        }
        // A dated freeze moves the end of the package by its days.
        const auto packEnd = pkMoment(pack.json.value(QStringLiteral("expiryDate")));
        // A package end of 31 March becomes 9 April with a freeze of 9 days, at the same time of
        // day. A package without a readable end gets none, and an open-ended freeze leaves the end
        // alone until it is broken off.
        if (!unlimited && packEnd)
            changes.insert(QStringLiteral("expiryDate"), tahsilat::isoText(packEnd->addDays(days)));
        pkUpdate(context, pack, changes);
        if (unlimited)
            pkMovement(context, pack.id(), Movement::FrozenOpenEnded, 0, {pkDay(*start)});
        else
            pkMovement(context, pack.id(), Movement::Frozen, days,
                       {pkDay(*start), pkDay(*end), QString::number(days)});
        return pkDone(context, pack.id());
    });
}

// POST paket-dondurma-boz/:id: ends the current freeze now. The days not used go back to the
// rights and come off the package's end; an open-ended freeze adds the days it lasted.
Reply unfreeze(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("POST paket-dondurma-boz"), [&](const WriteTransaction &) {
            // Has to accept a frozen package, which is the very state this change needs; a closed
            // one is still refused.
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), true);
            const QDateTime now = QDateTime::currentDateTime();
            // Covers a package that was never frozen, a freeze already broken off and a dated
            // freeze that has run out. For the last, the days were booked when it began and there
            // is nothing left to settle.
            if (!pkFrozen(pack.json, now))
                throw Refusal(400, textNotFrozen());
            QJsonObject current = pack.json.value(QStringLiteral("dondurma")).toObject();
            const bool unlimited = pkFlag(current, QStringLiteral("unlimited"));
            const auto start = pkMoment(current.value(QStringLiteral("startDate")));
            const auto end = pkMoment(current.value(QStringLiteral("expiryDate")));
            // Must give the same number that freeze booked, so it is worked out by pkDays from the
            // stored start and end. Any other way of counting would leave a difference on the
            // package's end and on the used days.
            const qint64 planned = !unlimited && start && end ? pkDays(*start, *end) : 0;
            // A freeze that has not begun yet has lasted 0 days, so breaking it off gives back its
            // whole plan.
            const qint64 lasted = start && *start < now ? pkDays(*start, now) : 0;
            // A dated freeze cannot keep more days than were planned, however late the break
            // comes. Planned 9 days from 1 March 00:00 and broken off on 4 March at noon, it
            // lasted 3 and keeps 3.
            const qint64 kept = unlimited ? lasted : std::min(lasted, planned);
            const QString nowText = tahsilat::isoText(now);

            const QJsonObject breakFields{{QStringLiteral("cancel"), true},
                                          {QStringLiteral("cancelDate"), nowText},
                                          {QStringLiteral("dondurulanGunSayisi"), kept}};
            const QString freezeId = current.value(QStringLiteral("objectId")).toString();
            bool counted = current.value(QStringLiteral("useCounter")).toBool(true);
            if (!freezeId.isEmpty()) {
                if (const auto record =
                        context.store->get(context.accountNo, kFreezeClass, freezeId)) {
                    // The freeze record decides whether the rights were charged; the copy on the
                    // package is the fallback when the record cannot be found. A missing
                    // "useCounter" means charged in both.
                    counted = record->fields.value(QStringLiteral("useCounter")).toBool(true);
                    context.store->update(context.accountNo, kFreezeClass, freezeId, breakFields);
                }
            }
            // The same break fields go into the package's copy. pkFrozen reads only that copy, so
            // with the record alone changed the package would still count as frozen.
            for (auto it = breakFields.begin(); it != breakFields.end(); ++it)
                current.insert(it.key(), it.value());

            QJsonObject changes{{QStringLiteral("dondurma"), current},
                                {QStringLiteral("dondurulmus"), false}};
            // The plan was added when a dated freeze began, so only the difference is applied: 3
            // kept of 9 planned is -6, and the end comes six days back. An open-ended freeze added
            // nothing before, so its 3 days are added in full.
            const qint64 shift = unlimited ? kept : kept - planned;
            if (counted) {
                // The used days move by the same shift: 9 booked less 6 leaves 3. The floor of
                // zero covers a stored total smaller than the days to be taken off. The number of
                // freezes used is not lowered; a broken freeze still counts as one.
                changes.insert(
                    QStringLiteral("dondurulanToplamGun"),
                    std::max<qint64>(0, pkInt(pack.json, QStringLiteral("dondurulanToplamGun")) +
                                            shift));
            }
            if (const auto packEnd = pkMoment(pack.json.value(QStringLiteral("expiryDate"))))
                changes.insert(QStringLiteral("expiryDate"),
                               tahsilat::isoText(packEnd->addDays(shift)));
            pkUpdate(context, pack, changes);
            pkMovement(context, pack.id(), Movement::Unfrozen, kept, {QString::number(kept)});
            return pkDone(context, pack.id());
        });
}

// PATCH dondurma-hakki-guncelle/:id {"dondurmaSayisiDefa", "dondurmaSayisiGun"}.
Reply freezeRights(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH dondurma-hakki-guncelle"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), true);
            const auto count = pkWhole(context.body.value(QStringLiteral("dondurmaSayisiDefa")));
            const auto days = pkWhole(context.body.value(QStringLiteral("dondurmaSayisiGun")));
            if (!count || !days)
                throw Refusal(400, textRightsNotWhole());
            // A right may be set to exactly what is used, which leaves nothing more to freeze, but
            // not below it. With 2 freezes and 12 days used, 2 and 12 pass while 1 and 12 do not.
            // Both values have to be sent even if one stays the same.
            if (*count < pkInt(pack.json, QStringLiteral("dondurmaSayisi")) ||
                *days < pkInt(pack.json, QStringLiteral("dondurulanToplamGun")))
                throw Refusal(400, textRightsUnderUse());
            pkUpdate(context, pack,
                     {{QStringLiteral("dondurmaHakkiSayisi"), *count},
                      {QStringLiteral("dondurmaHakkiGunSayisi"), *days}});
            // The first two values come from the snapshot and are therefore the old rights,
            // although the record has already been changed.
            pkMovement(context, pack.id(), Movement::FreezeRights, 0,
                       {QString::number(pkInt(pack.json, QStringLiteral("dondurmaHakkiSayisi"))),
                        QString::number(pkInt(pack.json, QStringLiteral("dondurmaHakkiGunSayisi"))),
                        QString::number(*count), QString::number(*days)});
            return pkDone(context, pack.id());
        });
}

// ---- dates and single values -----------------------------------------------------------------

// PATCH update-user-packet-date/:id {"startDate", "expiryDate"}.
Reply updateDates(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH update-user-packet-date"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
            const auto start = pkMoment(context.body.value(QStringLiteral("startDate")));
            const auto end = pkMoment(context.body.value(QStringLiteral("expiryDate")), true);
            if (!start || !end)
                throw Refusal(400, textDates());
            // With dates alone a single day is a valid period, since its end is 23:59:59. Neither
            // date is compared with today, so a period that lies wholly in the past is accepted.
            if (*end <= *start)
                throw Refusal(400, textEndBeforeStart());
            const auto oldStart = pkMoment(pack.json.value(QStringLiteral("startDate")));
            const auto oldEnd = pkMoment(pack.json.value(QStringLiteral("expiryDate")));
            pkUpdate(context, pack,
                     {{QStringLiteral("startDate"), tahsilat::isoText(*start)},
                      {QStringLiteral("expiryDate"), tahsilat::isoText(*end)}});
            // With either old date unreadable the movement shows a dash instead of half a period.
            const QString was = oldStart && oldEnd
                                    ? pkDay(*oldStart) + QStringLiteral(" - ") + pkDay(*oldEnd)
                                    : QStringLiteral("-");
            // Days gained or lost count by the calendar between the old end and the new one.
            const qint64 moved =
                oldEnd ? oldEnd->toLocalTime().date().daysTo(end->toLocalTime().date()) : 0;
            const Movement kind = moved > 0   ? Movement::TimeAdded
                                  : moved < 0 ? Movement::TimeRemoved
                                              : Movement::TimeUpdated;
            // The direction is carried by the kind of movement, so the number itself is passed
            // without a sign.
            pkMovement(context, pack.id(), kind, std::abs(moved),
                       {was, pkDay(*start), pkDay(*end), QString::number(std::abs(moved))});
            return pkDone(context, pack.id());
        });
}

// PATCH ilk-satis-fiyat-guncelle/:id {"fiyat"}: the opening price; zero allowed.
Reply updatePrice(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH ilk-satis-fiyat-guncelle"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
            const QJsonValue sent = context.body.value(QStringLiteral("fiyat"));
            // A blank text is refused before the amount is read, so clearing the field in a form
            // is not mistaken for a price of zero. Zero has to be sent as such.
            if (sent.isString() && sent.toString().trimmed().isEmpty())
                throw Refusal(400, textBadPrice());
            const qint64 kurus = requireMoney(context.body, QStringLiteral("fiyat"),
                                              {.minKurus = 0, .refusal = textBadPrice()});
            qint64 oldKurus = 0;
            // The old price is needed for the movement text alone. A stored value that cannot be
            // read counts as zero here instead of blocking the correction, and the lower limit is
            // negative so that a stored negative price is still quoted as it is.
            try {
                oldKurus =
                    optionalMoney(pack.json, QStringLiteral("price"), {.minKurus = -kMaxMoneyKurus})
                        .value_or(0);
            } catch (const Refusal &) {
                oldKurus = 0;
            }
            // Only the price kept on the package changes; this handler does not touch the debit or
            // the instalments of the sale.
            pkUpdate(context, pack, {{QStringLiteral("price"), moneyToWire(kurus)}});
            pkMovement(context, pack.id(), Movement::Price, 0, {pkLira(oldKurus), pkLira(kurus)});
            return pkDone(context, pack.id());
        });
}

// PATCH seans-hakki-guncelle/:id {"seansHakki"}: the sessions left of a session package.
Reply updateSessions(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH seans-hakki-guncelle"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
            // Checked before the number, so a package used without sessions gets its own refusal
            // whatever was sent.
            if (!pkFlag(pack.json, QStringLiteral("isCreditable")))
                throw Refusal(400, textNotSessionBased());
            const auto count = pkWhole(context.body.value(QStringLiteral("seansHakki")));
            if (!count)
                throw Refusal(400, textBadSessions());
            const qint64 before = pkInt(pack.json, QStringLiteral("creditCount"));
            pkUpdate(context, pack, {{QStringLiteral("creditCount"), *count}});
            // The value sent replaces the old count and is not added to it. From 8 to 12 is
            // recorded as 4 added, from 8 to 5 as 3 removed, and 8 again as set with a difference
            // of 0.
            const Movement kind = *count > before   ? Movement::CreditAdded
                                  : *count < before ? Movement::CreditRemoved
                                                    : Movement::CreditSet;
            pkMovement(context, pack.id(), kind, std::abs(*count - before),
                       {QString::number(before), QString::number(*count),
                        QString::number(std::abs(*count - before))});
            return pkDone(context, pack.id());
        });
}

// PATCH paket-aciklama-guncelle/:id {"description"}: also on a frozen package.
Reply updateDescription(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH paket-aciklama-guncelle"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), true);
            const QJsonValue sent = context.body.value(QStringLiteral("description"));
            // Null and a missing key are let through and clear the description, since toString()
            // gives an empty text for both. Other types, such as a number, are refused rather than
            // silently clearing it.
            if (!sent.isString() && !sent.isNull() && !sent.isUndefined())
                throw Refusal(400, textBadDescription());
            const QString text = sent.toString().trimmed();
            if (text.size() > kMaxDescription)
                throw Refusal(400, textBadDescription());
            pkUpdate(context, pack, {{QStringLiteral("description"), text}});
            // Clearing has a movement kind of its own, so the history does not show a new
            // description with no text in it.
            if (text.isEmpty())
                pkMovement(context, pack.id(), Movement::DescriptionCleared, 0);
            else
                pkMovement(context, pack.id(), Movement::Description, 0, {text});
            return pkDone(context, pack.id());
        });
}

// PATCH paket-grubu-guncelle/:id {"grupId"}.
Reply updateGroup(const RequestContext &context)
{
    return pkChange(
        context, QStringLiteral("PATCH paket-grubu-guncelle"), [&](const WriteTransaction &) {
            const Pack pack = pkOpen(context, context.param(QStringLiteral("id")), false);
            // The group must exist and not be removed. It is refused with 400 and not 404, which
            // keeps 404 for the package named in the path.
            const std::optional<Record> group = pkLive(
                context, kGroupClass, context.body.value(QStringLiteral("grupId")).toString());
            if (!group)
                throw Refusal(400, textNoGroup());
            pkUpdate(context, pack, {{QStringLiteral("packetGroupId"), group->objectId}});
            pkMovement(context, pack.id(), Movement::Group, 0,
                       {group->fields.value(QStringLiteral("name")).toString()});
            return pkDone(context, pack.id());
        });
}

// ---- transfer --------------------------------------------------------------------------------

Record pkMember(const RequestContext &context, const QString &id)
{
    const std::optional<Record> member = pkLive(context, kUserClass, id);
    // Staff are kept in the same class as members, so they have to be ruled out here. Staff, an
    // unknown id and a removed member get the same refusal.
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        throw Refusal(400, textNoMember());
    return *member;
}

// GET paket-devir-sorgula/:id/:targetUserId: {"targetPackets": the target's open packages}.
Reply transferQuery(const RequestContext &context)
{
    {
        const Pack pack = pkFind(context, context.param(QStringLiteral("id")));
        const Record target = pkMember(context, context.param(QStringLiteral("targetUserId")));
        // Returned instead of thrown because this query runs outside pkChange and has no
        // transaction to undo.
        if (target.objectId == pack.holder())
            return error(400, textTransferToHolder());
        QJsonArray packets;
        for (const Record &record : abone::listAll(context, kUserPackClass,
                                                   {{QStringLiteral("userId"), target.objectId}})) {
            const QJsonObject json = abone::presented(record);
            // Expired and frozen packages stay in the list; only removed and closed ones are left
            // out. No date is looked at.
            if (abone::isRemoved(record) || pkClosed(json))
                continue;
            const Pack other{record, json};
            packets.append(QJsonObject{
                {QStringLiteral("objectId"), record.objectId},
                {QStringLiteral("packName"), other.name()},
                {QStringLiteral("startDate"), json.value(QStringLiteral("startDate"))},
                {QStringLiteral("expiryDate"), json.value(QStringLiteral("expiryDate"))},
                {QStringLiteral("isCreditable"), pkFlag(json, QStringLiteral("isCreditable"))}});
        }
        return ok({{QStringLiteral("targetPackets"), packets}});
    }
}

// POST paket-devret {"userPackId", "targetUserId", "startDate", "expiryDate", "creditCount"}:
// the rest of the package goes to the target member as a package of its own; the source is
// marked "devredildi".
Reply transfer(const RequestContext &context)
{
    return pkChange(context, QStringLiteral("POST paket-devret"), [&](const WriteTransaction &) {
        const QJsonObject &body = context.body;
        const Pack pack =
            pkOpen(context, body.value(QStringLiteral("userPackId")).toString(), false);
        const Record target =
            pkMember(context, body.value(QStringLiteral("targetUserId")).toString());
        if (target.objectId == pack.holder())
            throw Refusal(400, textTransferToHolder());
        const bool creditable = pkFlag(pack.json, QStringLiteral("isCreditable"));
        // A package without sessions has nothing left to hand over, whatever number its record
        // holds. The request must then still send a "creditCount" of 0, because a missing one is
        // refused below.
        const qint64 left = creditable ? pkInt(pack.json, QStringLiteral("creditCount")) : 0;
        const auto credits = pkWhole(body.value(QStringLiteral("creditCount")));
        // Handing over zero or only a part is allowed. With 8 left and 5 sent, the target starts
        // with 5 and the source keeps 3.
        if (!credits || *credits > left)
            throw Refusal(400, textTransferCredits());
        const auto start = pkMoment(body.value(QStringLiteral("startDate")));
        const auto end = pkMoment(body.value(QStringLiteral("expiryDate")), true);
        if (!start || !end)
            throw Refusal(400, textDates());
        if (*end <= *start)
            throw Refusal(400, textEndBeforeStart());

        // Starts from all stored fields, so the branch, the catalogue package, the name and fields
        // unknown to this code come along. Cancelled, removed and upgraded packages were already
        // refused by pkOpen, so those marks need no reset here.
        QJsonObject created = pack.record.fields;
        // These belong to the source alone. Were "orderId" copied, cancelling the new package
        // would cancel the order of the original sale; a copied "dondurma" would tie it to a
        // freeze of the source. The two seed offsets go because the new dates are given outright.
        for (const char *key :
             {"startDaysFromSeed", "expiryDaysFromSeed", "orderId", "sanalPos", "oldUserPacket",
              "dondurma", "sozlesmeOnayId", "cancelDate", "aileSourceUserPackId"})
            created.remove(QLatin1String(key));
        // What must differ from the source is set over the copy. The price is zero because the
        // sale stays with the source, and the used freeze counters start at zero because the
        // rights are reduced by the used part instead.
        const QJsonObject changes{
            {QStringLiteral("userId"), target.objectId},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("__className"), kUserClass},
                                                 {QStringLiteral("objectId"), target.objectId}}},
            {QStringLiteral("status"), QStringLiteral("aktif")},
            {QStringLiteral("startDate"), tahsilat::isoText(*start)},
            {QStringLiteral("expiryDate"), tahsilat::isoText(*end)},
            {QStringLiteral("creditCount"), creditable ? *credits : 0},
            {QStringLiteral("startCreditCount"), creditable ? *credits : 0},
            {QStringLiteral("price"), 0},
            {QStringLiteral("devredildi"), false},
            {QStringLiteral("dondurulmus"), false},
            {QStringLiteral("dondurmaSayisi"), 0},
            {QStringLiteral("dondurulanToplamGun"), 0},
            {QStringLiteral("ailePaketi"), false},
            {QStringLiteral("aileKatilanKullaniciSayisi"), 0},
            {QStringLiteral("aileClient"), false},
            {QStringLiteral("isHediye"), false},
            {QStringLiteral("activemeetingcount"), 0},
            {QStringLiteral("devralinanUserPackId"), pack.id()},
            {QStringLiteral("devralinanUserId"), pack.holder()}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            created.insert(it.key(), it.value());
        // What the source had of freeze rights goes with it, less what was used.
        created.insert(QStringLiteral("dondurmaHakkiSayisi"),
                       std::max<qint64>(0, pkInt(pack.json, QStringLiteral("dondurmaHakkiSayisi")) -
                                               pkInt(pack.json, QStringLiteral("dondurmaSayisi"))));
        // With 30 days allowed and 10 used, the target gets 20 and a used total of zero. Leaving
        // the rights whole would give back days already used; the floor of zero covers more days
        // used than allowed, which open-ended freezes can cause.
        created.insert(
            QStringLiteral("dondurmaHakkiGunSayisi"),
            std::max<qint64>(0, pkInt(pack.json, QStringLiteral("dondurmaHakkiGunSayisi")) -
                                    pkInt(pack.json, QStringLiteral("dondurulanToplamGun"))));
        // The new package comes first because the source has to record its id.
        const Record stored = context.store->create(context.accountNo, kUserPackClass, created);

        // The mark closes the source for pkOpen, so it cannot be transferred or changed a second
        // time. Each package holds the id of the other and of the other's member, so a transfer
        // can be followed in both directions.
        pkUpdate(context, pack,
                 {{QStringLiteral("devredildi"), true},
                  {QStringLiteral("status"), QStringLiteral("devredildi")},
                  {QStringLiteral("creditCount"), left - *credits},
                  {QStringLiteral("devredilenUserPackId"), stored.objectId},
                  {QStringLiteral("devredilenUserId"), target.objectId}});
        const QString targetName = target.fields.value(QStringLiteral("nameSurname")).toString();
        // The former holder may be missing or removed by now. The name is then empty and the
        // transfer still goes through.
        const QString holderName = pkLive(context, kUserClass, pack.holder())
                                       .value_or(Record{})
                                       .fields.value(QStringLiteral("nameSurname"))
                                       .toString();
        const QString span = pkDay(*start) + QStringLiteral(" - ") + pkDay(*end);
        const QString terms =
            creditable ? QStringLiteral("%1, %2 seans").arg(span).arg(*credits) : span;
        const qint64 moved = creditable ? *credits : 0;
        // Two movements, one in the history of each package: the source names who received it, the
        // new package who gave it. Both carry the same session count and terms.
        pkMovement(context, pack.id(), Movement::TransferredOut, moved, {targetName, terms});
        pkMovement(context, stored.objectId, Movement::TransferredIn, moved, {holderName, terms});
        // Read again, since the snapshot still shows the source as it was before the transfer.
        QJsonObject reply =
            abone::presented(*context.store->get(context.accountNo, kUserPackClass, pack.id()));
        return ok({{QStringLiteral("userPacket"), reply},
                   {QStringLiteral("targetUserPacket"), abone::presented(stored)},
                   {QStringLiteral("objectId"), stored.objectId}});
    });
}

// ---- family ----------------------------------------------------------------------------------

// POST aile-ekle {"sourceUserPackId", "targetUserId"}: the member gets a share of the family
// package ("aileClient"), which runs on the package's dates.
Reply addFamily(const RequestContext &context)
{
    return pkChange(context, QStringLiteral("POST aile-ekle"), [&](const WriteTransaction &) {
        const QJsonObject &body = context.body;
        const Pack pack =
            pkOpen(context, body.value(QStringLiteral("sourceUserPackId")).toString(), false);
        const QJsonObject catalogue = pack.json.value(QStringLiteral("gymPacket")).toObject();
        // The mark may sit on the package itself or on the catalogue package embedded in it;
        // either is enough.
        const bool family = pkFlag(pack.json, QStringLiteral("ailePaketi")) ||
                            pkFlag(catalogue, QStringLiteral("ailePaketi"));
        // A share is no family package in its own right, so nobody can be added through it;
        // members are added to the holder's package.
        if (!family || pkFlag(pack.json, QStringLiteral("aileClient")))
            throw Refusal(400, textNotFamily());
        const Record target =
            pkMember(context, body.value(QStringLiteral("targetUserId")).toString());
        if (target.objectId == pack.holder())
            throw Refusal(400, textFamilyHolder());
        for (const Record &share : abone::listAll(
                 context, kUserPackClass, {{QStringLiteral("aileSourceUserPackId"), pack.id()}})) {
            // A removed or cancelled share does not count, so a member whose share was cancelled
            // can be added again.
            if (!abone::isRemoved(share) && !pkFlag(share.fields, QStringLiteral("cancel")) &&
                share.fields.value(QStringLiteral("userId")).toString() == target.objectId)
                throw Refusal(400, textFamilyAlready());
        }
        // A capacity on the package wins over the catalogue's, even when it is 0, which is why the
        // key is tested and not the value.
        const qint64 capacity = pack.json.contains(QStringLiteral("aileKullaniciSayisi"))
                                    ? pkInt(pack.json, QStringLiteral("aileKullaniciSayisi"))
                                    : pkInt(catalogue, QStringLiteral("aileKullaniciSayisi"));
        const qint64 joined = pkInt(pack.json, QStringLiteral("aileKatilanKullaniciSayisi"));
        // The counter goes up by one for every share added here, so the holder is not part of it.
        // With a capacity of 4, a fourth member is accepted at 3 joined and a fifth is refused.
        if (joined >= capacity)
            throw Refusal(400, textFamilyFull());

        // Built field by field and not copied like a transfer, so nothing of the holder's
        // sessions, price, freeze rights or freezes reaches the share. The dates are taken as they
        // stand at this moment. "aileSourceUserPackId" is the link by which the duplicate check
        // above finds the share.
        const QJsonObject share{
            {QStringLiteral("userId"), target.objectId},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("__className"), kUserClass},
                                                 {QStringLiteral("objectId"), target.objectId}}},
            {QStringLiteral("branchId"), pack.json.value(QStringLiteral("branchId"))},
            {QStringLiteral("gymPacket"), catalogue},
            {QStringLiteral("packName"), pack.name()},
            {QStringLiteral("status"), QStringLiteral("aktif")},
            {QStringLiteral("startDate"), pack.json.value(QStringLiteral("startDate"))},
            {QStringLiteral("expiryDate"), pack.json.value(QStringLiteral("expiryDate"))},
            {QStringLiteral("isCreditable"), pkFlag(pack.json, QStringLiteral("isCreditable"))},
            {QStringLiteral("creditCount"), 0},
            {QStringLiteral("startCreditCount"), 0},
            {QStringLiteral("price"), 0},
            {QStringLiteral("description"), QString()},
            {QStringLiteral("cancel"), false},
            {QStringLiteral("remove"), false},
            {QStringLiteral("devredildi"), false},
            {QStringLiteral("dondurulmus"), false},
            {QStringLiteral("dondurmaHakkiSayisi"), 0},
            {QStringLiteral("dondurmaHakkiGunSayisi"), 0},
            {QStringLiteral("dondurmaSayisi"), 0},
            {QStringLiteral("dondurulanToplamGun"), 0},
            {QStringLiteral("ailePaketi"), false},
            {QStringLiteral("aileKullaniciSayisi"), 0},
            {QStringLiteral("aileKatilanKullaniciSayisi"), 0},
            {QStringLiteral("aileClient"), true},
            {QStringLiteral("aileSourceUserPackId"), pack.id()},
            {QStringLiteral("isHediye"), false},
            {QStringLiteral("activemeetingcount"), 0}};
        // The share and the raised counter belong together; the transaction around them keeps one
        // from being stored without the other.
        const Record stored = context.store->create(context.accountNo, kUserPackClass, share);
        pkUpdate(context, pack, {{QStringLiteral("aileKatilanKullaniciSayisi"), joined + 1}});
        const QString targetName = target.fields.value(QStringLiteral("nameSurname")).toString();
        pkMovement(context, pack.id(), Movement::FamilyHolder, 0,
                   {targetName, QString::number(joined + 1), QString::number(capacity)});
        pkMovement(context, stored.objectId, Movement::FamilyJoined, 0);
        return ok(
            {{QStringLiteral("objectId"), stored.objectId},
             {QStringLiteral("userPacket"), abone::presented(*context.store->get(
                                                context.accountNo, kUserPackClass, pack.id()))}});
    });
}

void registerAbonePaketRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abone/");
    const auto allowed = [](const char *code) {
        // A helper for the routes that need a named right; it gives them all the same module and
        // the same error code when access is refused.
        return Guard::permission(kModule, QString::fromLatin1(code), kAuthError);
    };
    // The history is open to all staff, unlike the rest of these routes, which ask for a
    // permission of their own.
    routes.add("GET", base + QStringLiteral("paket-hareketleri/:id"), movements, Guard::staff());
    routes.add("DELETE", base + QStringLiteral("paket-iptal/:id"), cancelPack,
               allowed("st_user_paket_remove"));
    routes.add("GET", base + QStringLiteral("get-user-packet-freeze-info/:id"), freezeInfo,
               allowed("dondurma"));
    routes.add("POST", base + QStringLiteral("paket-dondur/:id"), freeze, allowed("dondurma"));
    routes.add("POST", base + QStringLiteral("paket-dondurma-boz/:id"), unfreeze,
               allowed("dondurma"));
    routes.add("PATCH", base + QStringLiteral("dondurma-hakki-guncelle/:id"), freezeRights,
               allowed("dondurma"));
    routes.add("PATCH", base + QStringLiteral("update-user-packet-date/:id"), updateDates,
               allowed("packUpdateTime"));
    routes.add("PATCH", base + QStringLiteral("ilk-satis-fiyat-guncelle/:id"), updatePrice,
               allowed("profilPaketAcilisFiyatiGuncelleme"));
    routes.add("PATCH", base + QStringLiteral("seans-hakki-guncelle/:id"), updateSessions,
               allowed("profilPaketSeansAdediGuncelleme"));
    routes.add("PATCH", base + QStringLiteral("paket-aciklama-guncelle/:id"), updateDescription,
               allowed("profilPaketAciklamaGuncelleme"));
    routes.add("PATCH", base + QStringLiteral("paket-grubu-guncelle/:id"), updateGroup,
               allowed("profilPaketGrubuGuncelleme"));
    // The names after the colons are the ones the handlers pass to context.param, so a rename has
    // to be made in both places. The transfer and family posts carry their package ids in the body
    // instead.
    routes.add("GET", base + QStringLiteral("paket-devir-sorgula/:id/:targetUserId"), transferQuery,
               allowed("paketDevretme"));
    routes.add("POST", base + QStringLiteral("paket-devret"), transfer, allowed("paketDevretme"));
    routes.add("POST", base + QStringLiteral("aile-ekle"), addFamily,
               allowed("profilPaketUyeEkleme"));
}

// Constructed at start-up as a namespace-scope object; no code in this module calls the
// registration function directly.
const RouteFile registered{"abone_paket", &registerAbonePaketRoutes};

} // namespace
} // namespace abone_paket
} // namespace standin
