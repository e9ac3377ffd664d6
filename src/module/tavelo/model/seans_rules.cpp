/*
 * Reads session records and participants from JSON and decides what the calendar, the session
 * card, the detail view and the creation form show, allow or send. Dates go through readMoment or
 * its quick path readLocalText and come out as local time; groupCalendar does this for a whole
 * reply and rewrites other date forms to the local text, so later reads of those records take the
 * quick path. Participant states and groups rest on flagSet, which accepts only the boolean true,
 * and on startsLater. On creation, olusturRefusal has to pass before olusturBody, which checks
 * nothing itself. No function keeps state between calls beyond constant tables.
 */
#include "module/tavelo/model/seans_rules.h"

#include <QThreadPool>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

namespace tavelo {

namespace {
// readStretch multiplies by this and groupCalendar divides by it, so both must use the same
// factor. It measures wall-clock time, so a day on which the clocks change still has its own full
// block of numbers.
constexpr qint64 kMsecsPerDay = 86'400'000;
}

const core::ValueKeys &sessionTypeKeys()
{
    static const core::ValueKeys keys{QStringLiteral("tavelo: session type"),
                                      {{QStringLiteral("lesson"), QStringLiteral("ders")},
                                       {QStringLiteral("routine"), QStringLiteral("rutin")}}};
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Dates

QString isoLocal(const QDateTime &moment)
{
    // The conversion comes first because the text carries no zone. The result has the 23
    // characters readLocalText accepts, so it reads back without the general parser.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

namespace {

// The value of `count` ASCII digits, or -1 at the first other character. The caller must have
// checked the length, since at() needs a valid index.
int digits(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The local text the pages write ("2025-03-14T09:00:00.000", also without milliseconds), read
// without the general parser: a busy month holds thousands of them.
std::optional<std::pair<QDate, QTime>> readLocalText(QStringView text)
{
    // The two lengths are those of the text without and with milliseconds. A zone mark changes the
    // length (a Z after the seconds makes 20), so such texts fail here and go to the general
    // parser, which converts them; fields read here are taken as local already.
    if ((text.size() != 19 && text.size() != 23) || text.at(4) != u'-' || text.at(7) != u'-' ||
        text.at(10) != u'T' || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    if (text.size() == 23 && text.at(19) != u'.')
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    const int msec = text.size() == 23 ? digits(text, 20, 3) : 0;
    // A letter among the digits makes the text unreadable, never a year -1.
    if (std::min({year, month, day, hour, minute, second, msec}) < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    // Digits alone can still spell no date (2025-02-30) or no time (an hour of 25).
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair{date, time};
}

} // namespace

// Takes a text or an object with an "iso" text; a number, null or a missing field ends as an empty
// text and gives none. A text with a zone is converted: "2025-03-14T06:00:00Z" reads 09:00 where
// local time is three hours ahead of UTC.
std::optional<QDateTime> readMoment(const QJsonValue &value)
{
    if (value.isString()) {
        if (const auto local = readLocalText(value.toString()))
            return QDateTime(local->first, local->second);
    }
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isObject())
        text = value.toObject().value(QStringLiteral("iso")).toString();
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toLocalTime();
}

QString gunKisaAdi(int weekday)
{
    static const char *const names[] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
    // Guards the index below, which must stay within 0 to 6.
    if (weekday < 1 || weekday > 7)
        return QStringLiteral("?");
    return QString::fromUtf8(names[weekday - 1]);
}

// ---------------------------------------------------------------------------------------------
// Occurrence identity

SeansKimlik kimlikOf(const QJsonObject &record)
{
    SeansKimlik kimlik;
    const QString id = record.value(QStringLiteral("id")).toString();
    const QString weekly = record.value(QStringLiteral("weeklySeansId")).toString();
    if (!weekly.isEmpty())
        kimlik.weeklyId = weekly;
    // An id equal to the weekly id names no record of its own, so only weeklyId is set: "a" with
    // weekly "a" gives weeklyId alone, "b" with weekly "a" gives both, "b" without a weekly one
    // gives id alone.
    if (!id.isEmpty() && id != weekly)
        kimlik.id = id;
    // Stays empty when the start cannot be read.
    kimlik.day = startOf(record);
    return kimlik;
}

// ---------------------------------------------------------------------------------------------
// Calendar and day columns

std::optional<QDateTime> startOf(const QJsonObject &record)
{
    return readMoment(record.value(QStringLiteral("startDate")));
}

QList<QJsonObject> sortedByStart(QList<QJsonObject> sessions)
{
    // Each start is read once: a busy month sorts thousands of records.
    QList<std::pair<std::optional<QDateTime>, qsizetype>> keys;
    keys.reserve(sessions.size());
    for (qsizetype i = 0; i < sessions.size(); ++i)
        keys.append({startOf(sessions.at(i)), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        // Readable starts come before unreadable ones. Two unreadable ones must compare false both
        // ways, as the sort requires of equals, and so they keep their order.
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return *a.first < *b.first;
    });
    QList<QJsonObject> sorted;
    sorted.reserve(sessions.size());
    // Each index occurs once among the keys, so no record is moved out twice.
    for (const auto &key : keys)
        sorted.append(std::move(sessions[key.second]));
    return sorted;
}

namespace {

// The records of one stretch of a calendar reply with the local start of each readable one as
// a number of milliseconds (ordered as the local texts are).
struct ReadStretch
{
    // A half-open range of positions in the reply: `from` is included, `to` is not.
    qsizetype from = 0;
    qsizetype to = 0;
    // `readable` and `starts` grow together: index i means the same record in both, and
    // groupCalendar finds records by it.
    QList<QJsonObject> readable;
    QList<qint64> starts;
    QList<QJsonObject> unreadable;
};

// Only reads `results` and writes only to its own stretch, which is what lets several stretches
// run at the same time.
void readStretch(const QJsonArray &results, ReadStretch &stretch)
{
    const QString startKey = QStringLiteral("startDate");
    stretch.readable.reserve(stretch.to - stretch.from);
    stretch.starts.reserve(stretch.to - stretch.from);
    for (qsizetype i = stretch.from; i < stretch.to; ++i) {
        const QJsonValue value = results.at(i);
        // An entry that is not an object is dropped and appears nowhere in the result.
        if (!value.isObject())
            continue;
        QJsonObject record = value.toObject();
        // A date that is not a text gives an empty string here, fails the length test and goes on
        // to readMoment, which also knows the object form.
        auto local = readLocalText(record.value(startKey).toString());
        if (!local) {
            const auto moment = readMoment(record.value(startKey));
            if (!moment) {
                stretch.unreadable.append(std::move(record));
                continue;
            }
            // Rewritten so that every record in `readable` carries the local text, whatever form
            // was sent.
            record.insert(startKey, isoLocal(*moment));
            local = std::pair{moment->date(), moment->time()};
        }
        // The Julian day takes the high part and the time the low part: 09:00 adds 32,400,000 to
        // its day's multiple of 86,400,000. Ordering the numbers orders the starts, and dividing
        // gives the day back.
        stretch.starts.append(local->first.toJulianDay() * kMsecsPerDay +
                              local->second.msecsSinceStartOfDay());
        stretch.readable.append(std::move(record));
    }
}

} // namespace

CalendarDays groupCalendar(const QJsonArray &results, QThreadPool *pool)
{
    // Read in stretches, side by side when a pool is given: a busy month holds thousands.
    constexpr qsizetype kStretch = 1024;
    QList<ReadStretch> stretches;
    for (qsizetype from = 0; from < results.size(); from += kStretch)
        stretches.append({from, std::min(from + kStretch, results.size()), {}, {}, {}});
    const auto read = [&results](ReadStretch &stretch) { readStretch(results, stretch); };
    // blockingMap returns only when all stretches are done, so the references captured by `read`
    // stay valid and the keys below see finished lists. A single stretch gains nothing from the
    // pool and is read in place.
    if (pool && stretches.size() > 1)
        QtConcurrent::blockingMap(pool, stretches, read);
    else
        std::for_each(stretches.begin(), stretches.end(), read);

    // Sorted by start, the position breaking ties so that equal starts keep their order.
    QList<std::pair<qint64, std::pair<qsizetype, qsizetype>>> keys;
    keys.reserve(results.size());
    for (qsizetype s = 0; s < stretches.size(); ++s) {
        for (qsizetype i = 0; i < stretches.at(s).starts.size(); ++i)
            keys.append({stretches.at(s).starts.at(i), {s, i}});
    }
    std::sort(keys.begin(), keys.end());
    // The keys come day by day: each day is a run of them, filled side by side.
    struct DayRun
    {
        qsizetype from;
        qsizetype to;
        QList<QJsonObject> *records;
    };
    CalendarDays days;
    // Sized before the fill so that each run writes to slots that already exist; appending from
    // several threads would not be possible.
    days.sessions.resize(keys.size());
    QList<DayRun> runs;
    for (qsizetype from = 0; from < keys.size();) {
        // Integer division drops the time of day, so all starts of one date share this number.
        const qint64 number = keys.at(from).first / kMsecsPerDay;
        qsizetype to = from + 1;
        while (to < keys.size() && keys.at(to).first / kMsecsPerDay == number)
            ++to;
        // The address is kept while further days are inserted, so byDay needs a container whose
        // insertions leave existing values in place. Inserting here, before the fill, also keeps
        // the threads from changing the map itself.
        runs.append({from, to, &days.byDay[QDate::fromJulianDay(number)]});
        from = to;
    }
    // data() detaches a shared list, so the raw pointers to this list and the stretches' lists are
    // taken once, before any thread starts; the fill then touches elements only.
    QJsonObject *sessions = days.sessions.data();
    QList<QJsonObject *> readable;
    for (ReadStretch &stretch : stretches)
        readable.append(stretch.readable.data());
    const auto fill = [&keys, &readable, sessions](const DayRun &run) {
        run.records->reserve(run.to - run.from);
        for (qsizetype i = run.from; i < run.to; ++i) {
            // Runs do not overlap and each key names a different record, so no element is touched
            // by two threads.
            const auto &[stretch, index] = keys.at(i).second;
            QJsonObject &record = readable.at(stretch)[index];
            // The copy for the day must come before the move into `sessions`; the other way round
            // the day would receive a moved-from object.
            run.records->append(record);
            sessions[i] = std::move(record);
        }
    };
    if (pool && runs.size() > 1)
        QtConcurrent::blockingMap(pool, runs, fill);
    else
        std::for_each(runs.begin(), runs.end(), fill);
    // Records with an unreadable start follow the sorted ones in `sessions` and are in no day.
    // Appending may reallocate the list, so it waits until the raw pointer is no longer used.
    for (const ReadStretch &stretch : std::as_const(stretches))
        days.sessions.append(stretch.unreadable);
    return days;
}

QList<QJsonObject> lessonsOfDay(const QList<QJsonObject> &sessions, const QDate &day)
{
    QList<QJsonObject> result;
    for (const QJsonObject &record : sessions) {
        const auto start = startOf(record);
        // The date compared is the local one; a record without a readable start belongs to no day.
        if (start && start->date() == day)
            result.append(record);
    }
    return sortedByStart(std::move(result));
}

// Both ends of each test are included, so 11:59 is still "sabah" and 12:00 is "ogle". What no test
// takes, 21 to 23 and 0 to 5, is "gece".
QString timeBucket(int hour)
{
    if (hour >= 6 && hour <= 11)
        return QStringLiteral("sabah");
    if (hour >= 12 && hour <= 16)
        return QStringLiteral("ogle");
    if (hour >= 17 && hour <= 20)
        return QStringLiteral("aksam");
    return QStringLiteral("gece");
}

QList<TimeBucket> timeBuckets()
{
    // The labels name the hour at which a bucket ends, so "06-12" matches the test up to 11 in
    // timeBucket. The keys must agree with timeBucket and with the known names in `filtered`.
    return {{QStringLiteral("sabah"), QStringLiteral("06-12")},
            {QStringLiteral("ogle"), QStringLiteral("12-17")},
            {QStringLiteral("aksam"), QStringLiteral("17-21")},
            {QStringLiteral("gece"), QStringLiteral("21-06")}};
}

std::optional<int> startHourOf(const QJsonObject &record)
{
    const auto start = startOf(record);
    return start ? std::optional<int>(start->time().hour()) : std::nullopt;
}

QList<QJsonObject> filtered(const QList<QJsonObject> &day, const DayFilter &filter)
{
    return filtered(day, filter, startHourOf);
}

QList<QJsonObject> filtered(const QList<QJsonObject> &day, const DayFilter &filter,
                            const HourOf &hourOf)
{
    if (!filter.active())
        return day;
    static const QStringList known{QStringLiteral("sabah"), QStringLiteral("ogle"),
                                   QStringLiteral("aksam"), QStringLiteral("gece")};
    // An empty wanted value sets no condition; otherwise the text must match exactly, and a record
    // without the field does not pass.
    const auto differs = [](const QJsonObject &record, const char *key, const QString &wanted) {
        return !wanted.isEmpty() && record.value(QLatin1String(key)).toString() != wanted;
    };
    QList<QJsonObject> result;
    for (const QJsonObject &record : day) {
        if (differs(record, "coachName", filter.coach) ||
            differs(record, "studioName", filter.studio) ||
            differs(record, "hizmetName", filter.service))
            continue;
        // A range name outside the four is ignored rather than hiding everything. With a known
        // one, a record whose hour cannot be told is left out, and so is every record when no hour
        // reader is given.
        if (!filter.timeRange.isEmpty() && known.contains(filter.timeRange)) {
            const std::optional<int> hour = hourOf ? hourOf(record) : std::nullopt;
            if (!hour || timeBucket(*hour) != filter.timeRange)
                continue;
        }
        result.append(record);
    }
    return result;
}

QStringList distinctValues(const QList<QJsonObject> &day, const QString &key)
{
    QStringList values;
    for (const QJsonObject &record : day) {
        const QString value = record.value(key).toString();
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    // QString's operator< compares UTF-16 code units, as the filter chips are ordered.
    std::sort(values.begin(), values.end());
    return values;
}

// ---------------------------------------------------------------------------------------------
// Session card

int cardCount(const QJsonObject &record)
{
    // A numeric count wins, even 0; the participants are counted only when it is missing or not a
    // number.
    const QJsonValue count = record.value(QStringLiteral("katilimciSayisi"));
    if (count.isDouble())
        return count.toInt();
    return int(record.value(QStringLiteral("participants")).toArray().size());
}

int cardCapacity(const QJsonObject &record)
{
    // A missing capacity is 0, which leaves no room in hasRoom.
    return record.value(QStringLiteral("kontenjan")).toInt(0);
}

bool hasRoom(const QJsonObject &record)
{
    return cardCount(record) < cardCapacity(record);
}

QString participantName(const QJsonObject &participant)
{
    // An empty name counts as missing and passes the choice on to the next field.
    const QString customer = participant.value(QStringLiteral("customerName")).toString();
    if (!customer.isEmpty())
        return customer;
    const QString name = participant.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? QStringLiteral("İsimsiz Katılımcı") : name;
}

bool startsLater(const QJsonObject &participant, const std::optional<QDateTime> &occurrenceStart)
{
    const auto own = readMoment(participant.value(QStringLiteral("startDate")));
    // A start equal to the occurrence's is not later, and when either date is missing the
    // participant counts as started.
    return own && occurrenceStart && *own > *occurrenceStart;
}

bool flagSet(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isBool() && value.toBool();
}

// The lenient counterpart of flagSet: besides true it accepts the number 1, the text "1" and
// "true" in any letter case. A 2 or "yes" is off.
bool flagOn(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1.0;
    if (value.isString()) {
        const QString text = value.toString();
        return text == QLatin1String("1") ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

bool flagOn(const QJsonObject &object, const QString &key)
{
    return flagOn(object.value(key));
}

QString participantLevel(const QJsonObject &participant,
                         const std::optional<QDateTime> &occurrenceStart, bool freeSession)
{
    // Tested before the free session, so a demo or not yet started participant is "low" there too.
    if (startsLater(participant, occurrenceStart) || flagSet(participant, QStringLiteral("isDemo")))
        return QStringLiteral("low");
    if (freeSession)
        return QStringLiteral("none");
    const QString level = participant.value(QStringLiteral("warningLevel")).toString();
    // A missing level is shown as the worst case, not as none.
    return level.isEmpty() ? QStringLiteral("depleted") : level;
}

CardRow cardRow(const QJsonObject &participant)
{
    // The order is the priority: a participant both confirmed and excused gets the Confirmed row.
    if (flagSet(participant, QStringLiteral("onaylandi")))
        return CardRow::Confirmed;
    if (flagSet(participant, QStringLiteral("mazeretli")))
        return CardRow::Excused;
    if (flagSet(participant, QStringLiteral("bugunHakYak")))
        return CardRow::Burnt;
    return CardRow::Credit;
}

RemainingCredit remainingCredit(const QJsonObject &participant)
{
    const QJsonValue value = participant.value(QStringLiteral("simulatedRemainingCredits"));
    const bool unlimitedPackage = flagSet(
        participant.value(QStringLiteral("usedPacket")).toObject(), QStringLiteral("unlimited"));
    // A finite number wins even over an unlimited package: 5 gives 5 credits left. Null with an
    // unlimited package, or an infinite number, gives unlimited; null without such a package gives
    // 0 credits.
    if (value.isDouble() && !std::isinf(value.toDouble()))
        return {false, value.toDouble()};
    // JSON carries no infinity: the server sends null for an unlimited package.
    return {unlimitedPackage || value.isDouble(), 0};
}

// ---------------------------------------------------------------------------------------------
// Session detail

DetailGroups detailGroups(const QJsonArray &participants)
{
    DetailGroups groups;
    for (const QJsonValue &value : participants) {
        const QJsonObject p = value.toObject();
        const bool mazeretli = flagSet(p, QStringLiteral("mazeretli"));
        const bool hakYak = flagSet(p, QStringLiteral("bugunHakYak"));
        const bool yokSay = flagSet(p, QStringLiteral("bugunYokSay"));
        // The three marks are tested independently, so a participant with two of them is in two
        // groups.
        if (mazeretli)
            groups.mazeretli.append(p);
        if (hakYak)
            groups.hakYakilan.append(p);
        if (yokSay)
            groups.yokSayilan.append(p);
        // Any mark keeps the participant out of the groups below, of which exactly one takes each
        // of the rest; a demo participant from the routine goes to `demo`.
        if (mazeretli || hakYak || yokSay)
            continue;
        if (flagSet(p, QStringLiteral("isDemo")))
            groups.demo.append(p);
        else if (flagSet(p, QStringLiteral("isFromRoutine")))
            groups.rutin.append(p);
        else
            groups.normal.append(p);
    }
    return groups;
}

int bosKoltuk(int capacity, int count)
{
    // The upper bound is kept at 0 or more because std::clamp requires it not to lie below the
    // lower one. 12 members on 10 seats leave 0, not -2.
    return std::clamp(capacity - count, 0, std::max(capacity, 0));
}

Occupancy occupancy(int capacity, int count)
{
    Occupancy result;
    // A capacity below 1 counts as full, which also avoids dividing by zero.
    result.ratio = capacity < 1 ? 1.0 : std::clamp(double(count) / capacity, 0.0, 1.0);
    // Rounds halves up: 1 of 8 is 12.5 and shows 13.
    result.percent = int(std::floor(result.ratio * 100 + 0.5));
    // Taken from the raw numbers, since the ratio stops at 1: 12 of 10 is 100 percent and
    // overfull, 10 of 10 is 100 percent and not.
    result.overfull = count > capacity;
    return result;
}

int sureDakika(const QString &start, const QString &end)
{
    const auto from = readMoment(start);
    const auto to = readMoment(end);
    if (!from || !to)
        return 0;
    // Whole minutes, cut towards zero: 09:00:00 to 09:45:59 gives 45. An end before the start
    // gives a negative number.
    return int(from->secsTo(*to) / 60);
}

QString formatDate(const QString &text, bool timeOnly)
{
    const auto moment = readMoment(text);
    // What cannot be read is shown as it came, also when only the time was asked for.
    if (!moment)
        return text;
    const QString time = moment->toString(QStringLiteral("HH:mm"));
    if (timeOnly)
        return time;
    return moment->toString(QStringLiteral("dd.MM.")) + QString::number(moment->date().year()) +
           QLatin1Char(' ') + time;
}

// ---------------------------------------------------------------------------------------------
// Participant card and session actions

ParticipantState participantState(const QJsonObject &p,
                                  const std::optional<QDateTime> &occurrenceStart)
{
    // Tested first, so a participant who has not started yet stays PreRegistered whatever marks
    // are set.
    if (startsLater(p, occurrenceStart))
        return ParticipantState::PreRegistered;
    if (flagSet(p, QStringLiteral("onaylandi")) || flagSet(p, QStringLiteral("mazeretli")) ||
        flagSet(p, QStringLiteral("bugunYokSay")) || flagSet(p, QStringLiteral("bugunHakYak")))
        return ParticipantState::Settled;
    // Reached only without a mark: a confirmed demo participant is Settled, not Demo.
    if (flagSet(p, QStringLiteral("isDemo")))
        return ParticipantState::Demo;
    return ParticipantState::Open;
}

ParticipantControls participantControls(const QJsonObject &p,
                                        const std::optional<QDateTime> &occurrenceStart,
                                        bool freeSession)
{
    // Controls are switched on in steps, and each early return leaves the later ones at their
    // defaults: none for a pre-registered participant, at most `remove` for a settled or demo one.
    ParticipantControls controls;
    const ParticipantState state = participantState(p, occurrenceStart);
    if (state == ParticipantState::PreRegistered)
        return controls;
    // Set before the next return so that settled and demo participants can be removed too; those
    // who come from the routine cannot be removed here.
    controls.remove = !flagSet(p, QStringLiteral("isFromRoutine"));
    if (state != ParticipantState::Open)
        return controls;
    controls.katildiYap = controls.mazeretEkle = controls.bugunYokSay = true;
    // A free session offers every other action of an open participant but no burning of a credit.
    controls.hakYak = !freeSession;
    controls.packageArea = !flagSet(p, QStringLiteral("usedCreditStatus"));
    return controls;
}

ActionControls actionControls(const SessionState &state)
{
    ActionControls controls;
    // Set before the cancelled test, so the routine's settings stay reachable from a cancelled
    // session.
    controls.rutinAyari = state.hasWeekly;
    if (state.cancelled)
        return controls;
    controls.islemler = true;
    controls.cancel = true;
    // A closed session keeps the menu and the cancel action set above; the code, the approvals and
    // the editing below need an open one.
    if (state.closed)
        return controls;
    controls.qr = true;
    controls.approvals = true;
    controls.edit = true;
    controls.addButtons = state.count < state.capacity;
    return controls;
}

// ---------------------------------------------------------------------------------------------
// Creation and editing

std::optional<int> parseCapacity(const QString &text)
{
    bool ok = false;
    // The whole trimmed text must be an integer: " 12 " reads 12, while "12 a", "12.5" and "0"
    // give none.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

// Keeps at most one time per date and the list in date order. On false the list is unchanged, so
// the earlier entry of that date stays.
bool addZaman(QList<SeansZaman> &times, SeansZaman zaman)
{
    for (const SeansZaman &existing : times) {
        if (existing.date == zaman.date)
            return false;
    }
    times.append(zaman);
    std::stable_sort(times.begin(), times.end(),
                     [](const SeansZaman &a, const SeansZaman &b) { return a.date < b.date; });
    return true;
}

// Gives the key of the first reason that applies, or none when the input may be sent; the order of
// the tests decides which reason shows when several apply.
std::optional<QString> olusturRefusal(const SeansOlusturInput &input)
{
    if (input.zamanlar.isEmpty())
        return QStringLiteral("zaman_bilgisi_eksik");
    for (const SeansZaman &zaman : input.zamanlar) {
        // Both limits are allowed: 5 and 180 pass, 4 and 181 do not.
        if (zaman.sure < 5 || zaman.sure > 180)
            return QStringLiteral("zaman_bilgisi_eksik");
    }
    if (input.odaId.isEmpty())
        return QStringLiteral("oda_secin");
    // Personal training is decided here by its one customer, so whatever the capacity field holds
    // is not looked at.
    if (input.isPt)
        return input.customerId.isEmpty()
                   ? std::optional<QString>(QStringLiteral("katilimci_ekleyin"))
                   : std::nullopt;
    const auto capacity = parseCapacity(input.kontenjan);
    if (!capacity)
        return QStringLiteral("kontenjan_gecersiz");
    // Exactly as many members as seats pass: 12 for a capacity of 12 is fine, 13 is refused.
    if (input.customerIds.size() > *capacity)
        return QStringLiteral("kontenjan_asildi");
    return std::nullopt;
}

core::OrderedJsonObject olusturBody(const SeansOlusturInput &input)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), input.branchId);
    body.insert(QStringLiteral("coachId"), input.coachId);
    body.insert(QStringLiteral("kategoriId"), input.kategoriId);
    body.insert(QStringLiteral("hizmetId"), input.hizmetId);
    body.insert(QStringLiteral("odaId"), input.odaId);
    body.insert(QStringLiteral("isPt"), input.isPt);
    body.insert(QStringLiteral("isFree"), input.isFree);
    body.insert(QStringLiteral("title"), input.title.trimmed());
    body.insert(QStringLiteral("description"), input.description.trimmed());
    // The body carries either the single customer or the capacity with the member list, never
    // both.
    if (input.isPt) {
        body.insert(QStringLiteral("customerId"), input.customerId);
    } else {
        // The 0 stands in only when the capacity text is invalid, which olusturRefusal turns down
        // beforehand.
        body.insert(QStringLiteral("kontenjan"), parseCapacity(input.kontenjan).value_or(0));
        body.insert(QStringLiteral("customerIds"), QJsonArray::fromStringList(input.customerIds));
    }
    QJsonArray zamanlar;
    for (const SeansZaman &zaman : input.zamanlar) {
        // Only the hour and the minute are taken, so seconds go out as zero: 14 March 2025 at
        // 09:00 is sent as "2025-03-14T09:00:00.000", local time without a zone.
        const QDateTime start(zaman.date, QTime(zaman.start.hour(), zaman.start.minute()));
        zamanlar.append(QJsonObject{{QStringLiteral("baslangic"), isoLocal(start)},
                                    {QStringLiteral("sure"), zaman.sure}});
    }
    body.insert(QStringLiteral("zamanlar"), zamanlar);
    return body;
}

std::optional<int> editCapacity(bool isPt, const QString &typed, int loaded)
{
    // Personal training keeps its loaded capacity and ignores the typed text, so an unreadable
    // text cannot block the edit there.
    if (isPt)
        return loaded;
    return parseCapacity(typed);
}

} // namespace tavelo
