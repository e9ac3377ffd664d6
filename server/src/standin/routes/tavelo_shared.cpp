/*
 * Turns session records and weekly classes into one common form, the Occurrence with absolute
 * times, and answers the questions the routes ask about it. Records come in through listAll or
 * requireRecord; storedOccurrence and weeklyOn convert them, and occurrencesBetween and
 * findOccurrence merge both sources, with a stored record taking the place of the weekly slot it
 * came from. The results feed the room check and the calendar and detail replies. creditOutlook
 * decides separately which of a member's packages would pay on a given day. No state is kept
 * between calls, and only materialize writes to the store, so its callers open the transaction.
 */
#include "standin/routes/tavelo_shared.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QHash>
#include <algorithm>

namespace standin::tavelo {

namespace {

// Time, branch and state are filtered after loading. A limit low enough to cut a list would make
// sessions vanish from the room check and packages from the credit choice.
constexpr int kMaxRecords = 100000;

QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

// A seeded session's start and end: "dayFromSeed" days after the seeding at "saat", for "sure"
// minutes; a stored one's own texts.
std::pair<QDateTime, QDateTime> sessionTimes(const Record &record)
{
    const QJsonObject &f = record.fields;
    // The presence of the key decides, not its value, so it takes precedence over a "startDate" in
    // the same record.
    if (f.contains(QStringLiteral("dayFromSeed"))) {
        // Seeded on the 4th, with "dayFromSeed" 2, "saat" 18:30 and "sure" 45, a session runs on
        // the 6th from 18:30 to 19:15. A negative number lies before the seeding. The day is
        // counted from the local date of the creation.
        const QDate day = record.createdAt.toLocalTime().date().addDays(
            f.value(QStringLiteral("dayFromSeed")).toInteger());
        const QTime time =
            QTime::fromString(f.value(QStringLiteral("saat")).toString(), QStringLiteral("HH:mm"));
        // An unreadable or missing "saat" falls back to 09:00, and a missing "sure" below to 60
        // minutes, so a seeded session still gets a usable time.
        const QDateTime start(day, time.isValid() ? time : QTime(9, 0));
        return {start, start.addSecs(f.value(QStringLiteral("sure")).toInteger(60) * 60)};
    }
    const auto start = readLocal(f.value(QStringLiteral("startDate")).toString());
    const auto end = readLocal(f.value(QStringLiteral("expiryDate")).toString());
    // Unreadable texts become invalid moments instead of an error; occurrencesBetween then leaves
    // such a record out of its list.
    return {start.value_or(QDateTime()), end.value_or(QDateTime())};
}

// Seeded participants are dated relative to their seeding: "joinedAtDaysFromSeed" (added),
// "startDaysFromSeed" (takes part from that day).
QJsonArray datedParticipants(const QJsonArray &participants, const QDateTime &seeded)
{
    QJsonArray dated;
    for (const QJsonValue &value : participants) {
        QJsonObject p = value.toObject();
        // take() removes the offset while reading it, so the entry ends up with the absolute date
        // alone. Entries without offsets pass through unchanged, so dating a list twice does no
        // harm.
        const QString joined = QStringLiteral("joinedAtDaysFromSeed");
        if (p.contains(joined))
            p.insert(QStringLiteral("joinedAt"),
                     localText(seeded.addDays(p.take(joined).toInteger())));
        // The joining moment keeps the time of day of the seeding, while the start is set to local
        // midnight: seeded on the 4th at 15:20, an offset of 2 gives the 6th at 00:00, so the
        // whole first day counts.
        const QString start = QStringLiteral("startDaysFromSeed");
        if (p.contains(start))
            p.insert(
                QStringLiteral("startDate"),
                localText(QDateTime(seeded.toLocalTime().date().addDays(p.take(start).toInteger()),
                                    QTime(0, 0))));
        dated.append(p);
    }
    return dated;
}

Occurrence storedOccurrence(const Record &record)
{
    Occurrence occurrence;
    occurrence.record = record;
    // Only the copy in the occurrence gets the dated list; the stored record keeps its offsets
    // until a change writes the list back.
    occurrence.record.fields.insert(
        QStringLiteral("katilimcilar"),
        datedParticipants(record.fields.value(QStringLiteral("katilimcilar")).toArray(),
                          record.createdAt));
    // Tells materialize that a record exists and must not be created again, and lets detailReply
    // choose the type it reports.
    occurrence.stored = true;
    occurrence.weeklyId = record.fields.value(QStringLiteral("weeklyId")).toString();
    std::tie(occurrence.start, occurrence.end) = sessionTimes(record);
    return occurrence;
}

// The class's enrolment as participants of one of its occurrences.
QJsonArray routineParticipants(const Record &weekly)
{
    QJsonArray participants;
    for (const QJsonValue &value : datedParticipants(
             weekly.fields.value(QStringLiteral("katilimcilar")).toArray(), weekly.createdAt)) {
        QJsonObject participant = value.toObject();
        // Marks entries that come from the class's enrolment. The mark is copied along when the
        // occurrence gets its own record, and removeParticipant refuses entries that carry it.
        participant.insert(QStringLiteral("isFromRoutine"), true);
        participants.append(participant);
    }
    return participants;
}

Occurrence weeklyOccurrence(const Record &weekly, const QDateTime &start, const QDateTime &end)
{
    Occurrence occurrence;
    // Starts from the whole class record, so title, trainer, room and the like are inherited. The
    // object id is still that of the class, not of a session.
    occurrence.record = weekly;
    occurrence.record.className = kSeans;
    // The class calls its capacity "userLimit"; it is copied to the name sessions use, so code
    // reading an occurrence needs no second case.
    occurrence.record.fields.insert(QStringLiteral("kontenjan"),
                                    weekly.fields.value(QStringLiteral("userLimit")).toInt());
    occurrence.record.fields.insert(QStringLiteral("katilimcilar"), routineParticipants(weekly));
    occurrence.weeklyId = weekly.objectId;
    occurrence.start = start;
    occurrence.end = end;
    return occurrence;
}

// The occurrences of one weekly class on one day.
QList<Occurrence> weeklyOn(const Record &weekly, const QDate &day)
{
    QList<Occurrence> list;
    for (const QJsonValue &value : weekly.fields.value(QStringLiteral("rutinDays")).toArray()) {
        const QJsonObject slot = value.toObject();
        // "dayCode" follows QDate::dayOfWeek(), with 1 for Monday and 7 for Sunday. A slot without
        // a code reads as 0 and matches no day. Several slots on the same day each give an
        // occurrence.
        if (slot.value(QStringLiteral("dayCode")).toInt() != day.dayOfWeek())
            continue;
        const QDateTime start(day, QTime(slot.value(QStringLiteral("startHour")).toInt(),
                                         slot.value(QStringLiteral("startMinute")).toInt()));
        QDateTime end(day, QTime(slot.value(QStringLiteral("endHour")).toInt(),
                                 slot.value(QStringLiteral("endMinute")).toInt()));
        // A slot may run past midnight: 23:00 to 00:30 ends on the next day but belongs to the day
        // it starts on. Equal times give a full 24 hours.
        if (end <= start)
            end = end.addDays(1);
        list.append(weeklyOccurrence(weekly, start, end));
    }
    return list;
}

// Falls back to "uname" when no full name is stored, so the lists still show something to tell the
// member by.
QString memberName(const Record &member)
{
    const QString name = member.fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? member.fields.value(QStringLiteral("uname")).toString() : name;
}

// A member package's first and last day, seeded ones relative to their seeding.
std::pair<QDate, QDate> packageDays(const Record &pack)
{
    // An offset wins over a stored date, as with the sessions. With neither one readable the day
    // is invalid, and creditOutlook then treats the package as unusable.
    const auto day = [&pack](const QString &relative, const QString &key) {
        if (pack.fields.contains(relative))
            return pack.createdAt.toLocalTime().date().addDays(
                pack.fields.value(relative).toInteger());
        const auto moment = readLocal(pack.fields.value(key).toString());
        return moment ? moment->date() : QDate();
    };
    return {day(QStringLiteral("startDaysFromSeed"), QStringLiteral("startDate")),
            day(QStringLiteral("expiryDaysFromSeed"), QStringLiteral("expiryDate"))};
}

} // namespace

// The label is converted as UTF-8 because it holds Turkish letters such as "ö"; reading it as
// Latin-1 would garble the message. The code is plain ASCII and appears both in the check and in
// the refusal text.
Guard operation(const char *code, const char *what)
{
    return Guard::permission(
        kModule, QString::fromLatin1(code),
        texts::operationNotPermitted(QString::fromUtf8(what), QString::fromLatin1(code)));
}

Guard lessonsGuard()
{
    return operation("dersler", "Dersleri görme");
}

bool isTrainer(const RequestContext &context, const QString &id)
{
    // An id that is not in plain form is answered with false before the store is asked. Unlike
    // requireCoach, this function reports a non-trainer instead of throwing.
    if (!isPlainId(id))
        return false;
    const auto user = context.store->get(context.accountNo, users::kClassName, id);
    return user && user->fields.value(QStringLiteral("isCoach")).toBool();
}

// A match in the list "branchIds" or in the single "branchId" is enough. An empty branch would
// match trainers without a "branchId", which is why trainersOf tests for it first.
bool trainerWorksIn(const Record &trainer, const QString &branch)
{
    return trainer.fields.value(QStringLiteral("branchIds")).toArray().contains(branch) ||
           trainer.fields.value(QStringLiteral("branchId")).toString() == branch;
}

QJsonArray trainersOf(const RequestContext &context, const QString &branch)
{
    QJsonArray list;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!user.fields.value(QStringLiteral("isCoach")).toBool())
            continue;
        if (!branch.isEmpty() && !trainerWorksIn(user, branch))
            continue;
        // Only these fields leave the user record. Passing the whole record on would send the rest
        // of the account's data to whoever may open the form.
        list.append(QJsonObject{
            {QStringLiteral("__className"), users::kClassName},
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("nameSurname"),
             user.fields.value(QStringLiteral("nameSurname")).toString()},
            {QStringLiteral("avatarUrl"),
             user.fields.value(QStringLiteral("avatarUrl")).toString()},
            {QStringLiteral("isWoman"), user.fields.value(QStringLiteral("isWoman")).toBool()}});
    }
    return list;
}

// A record without a branch, or with "hepsi", serves each branch; otherwise the branch must be the
// same.
bool servesBranch(const Record &record, const QString &branch)
{
    const QString own = record.fields.value(QStringLiteral("branch")).toString();
    return own.isEmpty() || own == QLatin1String("hepsi") || own == branch;
}

QJsonArray categoriesFor(const RequestContext &context, const QString &type, const QString &branch)
{
    QJsonArray list;
    for (const Record &category : listAll(context, kKategori, {{QStringLiteral("type"), type}})) {
        // The type is matched by the query, but removal and branch have to be tested here: a
        // category valid everywhere would not equal the requested branch.
        if (category.fields.value(QStringLiteral("remove")).toBool())
            continue;
        if (!branch.isEmpty() && !servesBranch(category, branch))
            continue;
        list.append(category.toJson());
    }
    return list;
}

// The same dated list that the class's occurrences receive, but without the "isFromRoutine" mark.
QJsonArray enrolled(const Record &weekly)
{
    return datedParticipants(weekly.fields.value(QStringLiteral("katilimcilar")).toArray(),
                             weekly.createdAt);
}

// The text is local time without an offset, and readLocal reads it back as local.
// occurrencesBetween also uses it as part of a comparison key, so both sides of that comparison
// must be built with this function.
QString localText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> readLocal(const QString &text)
{
    // Tried with milliseconds first, then without. A text ending in "Z" or an offset is converted
    // to local time; one without is taken as local already. Empty or unreadable text gives no
    // value, and the caller decides what that means.
    QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toLocalTime();
}

QList<Occurrence> occurrencesBetween(const RequestContext &context, const QDateTime &from,
                                     const QDateTime &to)
{
    // The loop below visits each class on each day of the range, so the length of the range
    // decides the cost. Exactly one year is still accepted.
    if (to > from.addYears(1))
        throw Refusal(400, QStringLiteral("Tarih aralığı en fazla bir yıl olabilir."));
    QList<Occurrence> list;
    QSet<QString> storedWeekly;
    for (const Record &record : listAll(context, kSeans)) {
        Occurrence occurrence = storedOccurrence(record);
        // Noted before the range and without regard to the state of the record. A cancelled
        // occurrence must also hide its weekly slot, or the class would show it again as an open
        // session.
        if (!occurrence.weeklyId.isEmpty())
            storedWeekly.insert(occurrence.weeklyId + u'|' + localText(occurrence.start));
        // The range applies to the start alone and includes both ends. A session that began before
        // "from" and is still running is not in the list.
        if (occurrence.start.isValid() && occurrence.start >= from && occurrence.start <= to)
            list.append(std::move(occurrence));
    }
    const QList<Record> weeklies = listAll(context, kRutin);
    // An invalid first day skips the loop, so only the stored sessions remain to be considered.
    for (QDate day = from.date(); day.isValid() && day <= to.date(); day = day.addDays(1)) {
        for (const Record &weekly : weeklies) {
            // A cancelled, removed or paused class holds no sessions.
            if (weekly.fields.value(QStringLiteral("iptal")).toBool() ||
                weekly.fields.value(QStringLiteral("remove")).toBool() ||
                weekly.fields.value(QStringLiteral("onPause")).toBool())
                continue;
            for (Occurrence &occurrence : weeklyOn(weekly, day)) {
                // The key joins the class id and the start, so a record replaces its slot only
                // when both agree to the millisecond. materialize keeps this true by writing the
                // start of the slot it was given.
                if (occurrence.start < from || occurrence.start > to ||
                    storedWeekly.contains(weekly.objectId + u'|' + localText(occurrence.start)))
                    continue;
                list.append(std::move(occurrence));
            }
        }
    }
    // Sessions with the same start keep their order of insertion: stored ones first, then weekly
    // ones in the order of the classes. Cancelled sessions are in the list, so callers who do not
    // want them must skip them.
    std::stable_sort(list.begin(), list.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.start < b.start; });
    return list;
}

Occurrence findOccurrence(const RequestContext &context, const QJsonObject &keys)
{
    const QString id = keys.value(QStringLiteral("id")).toString().trimmed();
    const QString weeklyId = keys.value(QStringLiteral("weeklyId")).toString().trimmed();
    const QString dayText = keys.value(QStringLiteral("day")).toString().trimmed();
    const QString missing = QStringLiteral("Seans bulunamadı.");
    // A given "id" settles the lookup; "weeklyId" and "day" are then ignored, even if they name
    // another session.
    if (!id.isEmpty())
        return storedOccurrence(requireRecord(context, kSeans, id, missing));
    // Despite its name, "day" is the exact start of the occurrence. For a class held at 10:00 and
    // 18:00 on one day, the time in it tells the two apart.
    const auto day = readLocal(dayText);
    if (weeklyId.isEmpty() || !day)
        throw Refusal(400, QStringLiteral("Seans kimliği ya da haftalık ders ve gün gereklidir."));
    // Stored records are searched before the class itself. Otherwise a second change to the same
    // occurrence would start again from the class and create another record for it.
    for (const Record &record :
         listAll(context, kSeans, {{QStringLiteral("weeklyId"), weeklyId}})) {
        Occurrence occurrence = storedOccurrence(record);
        if (occurrence.start == *day)
            return occurrence;
    }
    const Record weekly = requireRecord(context, kRutin, weeklyId, missing);
    for (Occurrence &occurrence : weeklyOn(weekly, day->date())) {
        // The moment must equal the start of a slot the class really has on that day, so no record
        // can be made for an invented time.
        if (occurrence.start == *day)
            return occurrence;
    }
    throw Refusal(404, missing);
}

Record materialize(const RequestContext &context, const Occurrence &occurrence)
{
    if (occurrence.stored) {
        // A seeded session keeps its moment from now on.
        if (!occurrence.record.fields.contains(QStringLiteral("dayFromSeed")))
            return occurrence.record;
        // sessionTimes looks at "dayFromSeed" before "startDate", so the update that writes the
        // absolute times also sends null for the offset keys. The times come from the occurrence
        // and stay as they were.
        return *context.store->update(context.accountNo, kSeans, occurrence.record.objectId,
                                      {{QStringLiteral("startDate"), localText(occurrence.start)},
                                       {QStringLiteral("expiryDate"), localText(occurrence.end)},
                                       {QStringLiteral("dayFromSeed"), QJsonValue()},
                                       {QStringLiteral("saat"), QJsonValue()},
                                       {QStringLiteral("sure"), QJsonValue()}});
    }
    const QJsonObject &w = occurrence.record.fields;
    QJsonObject fields;
    // Only fields a session uses are copied; the class's "rutinDays" and "userLimit" stay behind.
    // A field the class lacks is undefined, and inserting that into a QJsonObject adds nothing.
    // The participants already carry absolute dates, which matters because offsets would count
    // from the new record's creation.
    for (const char *key : {"title", "description", "coachId", "studioId", "branch", "kategoriId",
                            "hizmetId", "isPt", "isFree", "kontenjan", "katilimcilar"})
        fields.insert(QLatin1String(key), w.value(QLatin1String(key)));
    // Together with the start this is the link by which findOccurrence and occurrencesBetween
    // recognise the record as this slot of the class.
    fields.insert(QStringLiteral("weeklyId"), occurrence.weeklyId);
    fields.insert(QStringLiteral("startDate"), localText(occurrence.start));
    fields.insert(QStringLiteral("expiryDate"), localText(occurrence.end));
    fields.insert(QStringLiteral("code"), RecordStore::newObjectId());
    // The returned record has a new id that the occurrence passed in does not know, so callers
    // must go on with the result.
    return context.store->create(context.accountNo, kSeans, fields);
}

// Gives the full records that match, without any test of their state; the narrower choice for
// categories is made in categoriesFor.
QJsonArray recordsOf(const RequestContext &context, const QString &className,
                     const QJsonObject &equals)
{
    QJsonArray list;
    for (const Record &record : listAll(context, className, equals))
        list.append(record.toJson());
    return list;
}

// Accepts a number or its text: 7, "7" and " 07 " all give 7, and 7.9 gives 7. Unreadable text
// such as "7a", or a missing value, gives 0.
int timePart(const QJsonObject &fields, const QString &key)
{
    const QJsonValue value = fields.value(key);
    if (value.isDouble())
        return int(value.toDouble());
    bool read = false;
    const int number = value.toString().trimmed().toInt(&read);
    return read ? number : 0;
}

Record requireRecord(const RequestContext &context, const QString &className, const QString &id,
                     const QString &missing)
{
    // A blank id is answered like an unknown one, with the caller's own message and without a
    // read.
    if (id.trimmed().isEmpty())
        throw Refusal(404, missing);
    const std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record)
        throw Refusal(404, missing);
    return *record;
}

// Members and trainers are kept in the same class, so a trainer's id passes here as well.
Record requireMember(const RequestContext &context, const QString &id)
{
    return requireRecord(context, users::kClassName, id, texts::memberNotFound());
}

// Meant for display: an empty id or a deleted record gives an empty text, so one missing room does
// not make a whole calendar fail.
QString nameOf(const RequestContext &context, const QString &className, const QString &id,
               const QString &field)
{
    if (id.isEmpty())
        return {};
    const std::optional<Record> record = context.store->get(context.accountNo, className, id);
    return record ? record->fields.value(field).toString() : QString();
}

QJsonObject creditOutlook(const RequestContext &context, const QString &userId, const QDate &day,
                          bool freeSession)
{
    QJsonArray available;
    std::optional<Record> used;
    QDate usedExpiry;
    for (const Record &pack :
         listAll(context, QStringLiteral("GymUserPackets"), {{QStringLiteral("userId"), userId}})) {
        const QJsonObject &f = pack.fields;
        if (f.value(QStringLiteral("cancel")).toBool() ||
            f.value(QStringLiteral("remove")).toBool() ||
            f.value(QStringLiteral("devredildi")).toBool() ||
            f.value(QStringLiteral("dondurulmus")).toBool())
            continue;
        const auto [first, last] = packageDays(pack);
        // First and last day both count, so a package ending today can still pay today, with
        // "remainingDays" 0. A package with an unreadable date is skipped.
        if (!first.isValid() || !last.isValid() || day < first || day > last)
            continue;
        const bool creditable = f.value(QStringLiteral("isCreditable")).toBool();
        const int credits = f.value(QStringLiteral("creditCount")).toInt();
        // A session package with nothing left is dropped entirely, so it appears neither in the
        // list nor as the paying package. Time packages are not judged by their count.
        if (creditable && credits <= 0)
            continue;
        available.append(QJsonObject{
            {QStringLiteral("packetId"), pack.objectId},
            {QStringLiteral("packetName"), f.value(QStringLiteral("packName")).toString()},
            {QStringLiteral("remainingDays"), day.daysTo(last)},
            {QStringLiteral("remainingCredit"), creditable ? credits : 0}});
        // A session package pays before a time package; of two alike, the one ending first.
        const bool usedCreditable =
            used && used->fields.value(QStringLiteral("isCreditable")).toBool();
        // Take a time package ending on the 10th, then session packages ending on the 30th and the
        // 20th: the second replaces the first because of its kind, the third replaces the second
        // because it ends earlier. With equal kind and end, the one found first stays.
        if (!used || (creditable && !usedCreditable) ||
            (creditable == usedCreditable && last < usedExpiry)) {
            used = pack;
            usedExpiry = last;
        }
    }
    // A free session can be attended without a package. The warning level below still reports
    // "depleted" then, since it describes the packages and not the session.
    QJsonObject outlook{{QStringLiteral("availablePackages"), available},
                        {QStringLiteral("canAttend"), freeSession || used.has_value()}};
    if (!used) {
        outlook.insert(QStringLiteral("warningLevel"), QStringLiteral("depleted"));
        outlook.insert(QStringLiteral("usedPacket"), QJsonValue());
        return outlook;
    }
    const bool creditable = used->fields.value(QStringLiteral("isCreditable")).toBool();
    const int before = used->fields.value(QStringLiteral("creditCount")).toInt();
    QJsonObject usedPacket{
        {QStringLiteral("packetId"), used->objectId},
        {QStringLiteral("packetName"), used->fields.value(QStringLiteral("packName")).toString()},
        {QStringLiteral("unlimited"), !creditable}};
    if (creditable) {
        usedPacket.insert(QStringLiteral("creditBefore"), before);
        // A forecast only; the count itself is lowered in useCredit. A count of 4 leaves 3 and
        // gives "none", 3 and 2 leave 2 and 1 and give "low", and the last right leaves 0 and
        // gives "critical".
        usedPacket.insert(QStringLiteral("creditAfter"), before - 1);
        outlook.insert(QStringLiteral("simulatedRemainingCredits"), before - 1);
        outlook.insert(QStringLiteral("warningLevel"), before - 1 >= 3 ? QStringLiteral("none")
                                                       : before - 1 >= 1
                                                           ? QStringLiteral("low")
                                                           : QStringLiteral("critical"));
    } else {
        // JSON has no infinity: an unlimited package sends null.
        outlook.insert(QStringLiteral("simulatedRemainingCredits"), QJsonValue());
        outlook.insert(QStringLiteral("warningLevel"), QStringLiteral("none"));
    }
    outlook.insert(QStringLiteral("usedPacket"), usedPacket);
    return outlook;
}

QJsonObject calendarRow(const RequestContext &context, const Occurrence &o)
{
    const QJsonObject &f = o.record.fields;
    const bool free = f.value(QStringLiteral("isFree")).toBool();
    QJsonArray participants;
    for (const QJsonValue &value : o.participants()) {
        const QJsonObject p = value.toObject();
        const QString userId = p.value(QStringLiteral("userId")).toString();
        const std::optional<Record> member =
            context.store->get(context.accountNo, users::kClassName, userId);
        // The credit outlook forms the base of the row, and the name and marks are added to it. It
        // is worked out per participant from the store, so long ranges with full sessions cost
        // many reads.
        QJsonObject row = creditOutlook(context, userId, o.start.date(), free);
        row.insert(QStringLiteral("customerName"), member ? memberName(*member) : QString());
        for (const char *key :
             {"isDemo", "onaylandi", "katildi", "mazeretli", "bugunHakYak", "startDate"}) {
            // Marks that were never set are left out rather than sent as false.
            if (p.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), p.value(QLatin1String(key)));
        }
        participants.append(row);
    }
    QJsonObject row{
        {QStringLiteral("id"), o.id()},
        {QStringLiteral("type"),
         o.weeklyId.isEmpty() ? QStringLiteral("lesson") : QStringLiteral("routine")},
        {QStringLiteral("startDate"), localText(o.start)},
        {QStringLiteral("endDate"), localText(o.end)},
        {QStringLiteral("coachName"),
         nameOf(context, users::kClassName, f.value(QStringLiteral("coachId")).toString(),
                QStringLiteral("nameSurname"))},
        {QStringLiteral("studioName"),
         nameOf(context, kOda, f.value(QStringLiteral("studioId")).toString(),
                QStringLiteral("studioName"))},
        {QStringLiteral("branchName"),
         nameOf(context, users::kBranchClass, f.value(QStringLiteral("branch")).toString(),
                QStringLiteral("branchName"))},
        {QStringLiteral("katilimciSayisi"), participants.size()},
        {QStringLiteral("kontenjan"), f.value(QStringLiteral("kontenjan")).toInt()},
        {QStringLiteral("closed"), o.flag(QStringLiteral("closed"))},
        {QStringLiteral("cancel"), o.flag(QStringLiteral("cancel"))},
        {QStringLiteral("ucretsizSeans"), free},
        {QStringLiteral("participants"), participants}};
    if (!o.weeklyId.isEmpty())
        row.insert(QStringLiteral("weeklySeansId"), o.weeklyId);
    const QString title = f.value(QStringLiteral("title")).toString();
    if (!title.isEmpty())
        row.insert(QStringLiteral("title"), title);
    return row;
}

QJsonObject detailReply(const RequestContext &context, const Occurrence &o)
{
    const QJsonObject &f = o.record.fields;
    const bool free = f.value(QStringLiteral("isFree")).toBool();
    QJsonArray participants;
    for (const QJsonValue &value : o.participants()) {
        // Here the participant's whole entry is the base, unlike in the calendar. If the member no
        // longer exists, the entry stays in the list without a name.
        QJsonObject p = value.toObject();
        const QString userId = p.value(QStringLiteral("userId")).toString();
        if (const auto member = context.store->get(context.accountNo, users::kClassName, userId)) {
            p.insert(QStringLiteral("nameSurname"), memberName(*member));
            p.insert(QStringLiteral("isWoman"),
                     member->fields.value(QStringLiteral("isWoman")).toBool());
        }
        const QJsonObject outlook = creditOutlook(context, userId, o.start.date(), free);
        p.insert(QStringLiteral("availablePackages"),
                 outlook.value(QStringLiteral("availablePackages")));
        participants.append(p);
    }
    const QString coachId = f.value(QStringLiteral("coachId")).toString();
    // "weekly" means the occurrence has no record yet; in that case "code" is null, because a
    // session receives its code only when the record is made. "routine" is an occurrence of a
    // class that already has its own record.
    return {
        {QStringLiteral("type"),
         o.stored ? (o.weeklyId.isEmpty() ? QStringLiteral("lesson") : QStringLiteral("routine"))
                  : QStringLiteral("weekly")},
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("cancel"), o.flag(QStringLiteral("cancel"))},
                     {QStringLiteral("closed"), o.flag(QStringLiteral("closed"))},
                     {QStringLiteral("autoClosed"), o.flag(QStringLiteral("autoClosed"))}}},
        {QStringLiteral("parseData"),
         QJsonObject{{QStringLiteral("cancelMessage"),
                      f.value(QStringLiteral("cancelMessage")).toString()}}},
        {QStringLiteral("weeklyId"), o.weeklyId.isEmpty() ? QJsonValue() : QJsonValue(o.weeklyId)},
        {QStringLiteral("code"), o.stored ? f.value(QStringLiteral("code")) : QJsonValue()},
        {QStringLiteral("kontenjan"), f.value(QStringLiteral("kontenjan")).toInt()},
        {QStringLiteral("katilimciSayisi"), participants.size()},
        {QStringLiteral("katilimcilar"), participants},
        {QStringLiteral("isUcretsiz"), free},
        {QStringLiteral("startDate"), localText(o.start)},
        {QStringLiteral("expiryDate"), localText(o.end)},
        {QStringLiteral("coachName"),
         nameOf(context, users::kClassName, coachId, QStringLiteral("nameSurname"))},
        {QStringLiteral("coachAvatarUrl"),
         nameOf(context, users::kClassName, coachId, QStringLiteral("avatarUrl"))},
        {QStringLiteral("branchName"),
         nameOf(context, users::kBranchClass, f.value(QStringLiteral("branch")).toString(),
                QStringLiteral("branchName"))},
        {QStringLiteral("studioName"),
         nameOf(context, kOda, f.value(QStringLiteral("studioId")).toString(),
                QStringLiteral("studioName"))},
        {QStringLiteral("hizmetAdi"),
         nameOf(context, kHizmet, f.value(QStringLiteral("hizmetId")).toString(),
                QStringLiteral("name"))},
        {QStringLiteral("kategoriAdi"),
         nameOf(context, kKategori, f.value(QStringLiteral("kategoriId")).toString(),
                QStringLiteral("name"))},
        {QStringLiteral("title"), f.value(QStringLiteral("title")).toString()},
        {QStringLiteral("description"), f.value(QStringLiteral("description")).toString()}};
}

bool roomTaken(const RequestContext &context, const QString &roomId, const QDateTime &start,
               const QDateTime &end, const QString &exceptId)
{
    const std::optional<Record> room = context.store->get(context.accountNo, kOda, roomId);
    // Only rooms flagged for one session at a time can be taken; others accept overlapping
    // sessions. An unknown room also gives false, so callers check first that the room exists.
    if (!room || !room->fields.value(QStringLiteral("ayniAndaTekSeans")).toBool())
        return false;
    // Starts a day early because the list is filtered by start. A class from 23:30 to 00:30 would
    // otherwise be missed when the room is wanted from 00:00.
    for (const Occurrence &o : occurrencesBetween(context, start.addDays(-1), end)) {
        if (o.flag(QStringLiteral("cancel")) || o.id() == exceptId ||
            o.record.fields.value(QStringLiteral("studioId")).toString() != roomId)
            continue;
        // Touching times do not collide: 10:00 to 11:00 and 11:00 to 12:00 can share the room,
        // while 10:30 to 11:30 overlaps both.
        if (o.start < end && start < o.end)
            return true;
    }
    return false;
}

} // namespace standin::tavelo
