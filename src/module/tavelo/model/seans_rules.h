#pragma once

// The rules of the session pages as plain functions: occurrence identity, dates and calendar
// days, the day column's time buckets and filters, the card's participant rows and levels, the
// detail page's groups, counts and occupancy, which controls a participant and the action panel
// show, and the bodies of session creation and editing.

#include "core/i18n/value_keys.h"
#include "core/model/ordered_json.h"
#include "widget/calendar/calendar_geometry.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QThreadPool;

namespace tavelo {

// ---------------------------------------------------------------------------------------------
// Dates

//! Local time as ISO-8601 with milliseconds and no zone designator: 2025-03-14T09:00:00.000.
QString isoLocal(const QDateTime &moment);

//! A session's "type" ("lesson", "routine") as the detail shows it.
const core::ValueKeys &sessionTypeKeys();
//! An ISO-8601 date-time text (with or without a zone; a text without one is local time), a
//! server date record with "iso", or nothing when unreadable.
std::optional<QDateTime> readMoment(const QJsonValue &value);
//! The calendar's days of a range (the widget library's calendar view owns the rule).
using widget::calendarDays;
//! The short Turkish weekday name, 1 "Pzt" to 7 "Paz"; "?" otherwise.
QString gunKisaAdi(int weekday);

// ---------------------------------------------------------------------------------------------
// Occurrence identity

//! One occurrence as the session endpoints address it.
struct SeansKimlik
{
    std::optional<QString> id{};
    std::optional<QString> weeklyId{};
    std::optional<QDateTime> day{};

    //! The day as sent: local ISO text, or none.
    std::optional<QString> dayText() const
    {
        return day ? std::optional<QString>(isoLocal(*day)) : std::nullopt;
    }
    bool operator==(const SeansKimlik &) const = default;
};

//! The identity of a calendar record: its "id" is dropped when it equals "weeklySeansId" (an
//! occurrence without a record of its own); the day is the local start.
SeansKimlik kimlikOf(const QJsonObject &record);

// ---------------------------------------------------------------------------------------------
// Calendar and day columns

//! The local start of a calendar record, none when "startDate" is unreadable.
std::optional<QDateTime> startOf(const QJsonObject &record);
//! The records whose local start falls on `day`, earliest first; unreadable starts are left out.
QList<QJsonObject> lessonsOfDay(const QList<QJsonObject> &sessions, const QDate &day);
//! Every record by start, earliest first; unreadable starts go last in their order.
QList<QJsonObject> sortedByStart(QList<QJsonObject> sessions);

//! A calendar reply ready to show: every record by start (unreadable starts last) and the
//! records of each local day, earliest first. A start given with a zone is rewritten as local
//! text, so that each start is converted once. Pure: runs on a worker thread, and reads the
//! records side by side on `pool` when one is given.
struct CalendarDays
{
    QList<QJsonObject> sessions;
    QHash<QDate, QList<QJsonObject>> byDay;
};
CalendarDays groupCalendar(const QJsonArray &results, QThreadPool *pool = nullptr);

//! The time-of-day bucket of a local hour: "sabah" 6–11, "ogle" 12–16, "aksam" 17–20, "gece".
QString timeBucket(int hour);
//! The buckets in the order the filter shows them, with their chip labels.
struct TimeBucket
{
    QString key;
    QString label;
};
QList<TimeBucket> timeBuckets();

//! A day column's own filters; an empty text is no filter.
struct DayFilter
{
    QString coach{};
    QString studio{};
    QString timeRange{};
    //! The service ("hizmetName"), for the weekly classes.
    QString service{};

    bool active() const
    {
        return !coach.isEmpty() || !studio.isEmpty() || !timeRange.isEmpty() || !service.isEmpty();
    }
};
//! The hour a record's time-of-day filter reads; none fails every time filter.
using HourOf = std::function<std::optional<int>(const QJsonObject &)>;
//! The local hour of a calendar record's start.
std::optional<int> startHourOf(const QJsonObject &record);
//! The records of the day that pass the filter, in their order; the time of day by the local
//! start.
QList<QJsonObject> filtered(const QList<QJsonObject> &day, const DayFilter &filter);
//! The same with the time of day read by `hourOf`.
QList<QJsonObject> filtered(const QList<QJsonObject> &day, const DayFilter &filter,
                            const HourOf &hourOf);
//! The distinct non-empty values of `key` over the whole day, ascending by UTF-16 code units.
QStringList distinctValues(const QList<QJsonObject> &day, const QString &key);

// ---------------------------------------------------------------------------------------------
// Session card

int cardCount(const QJsonObject &record);
int cardCapacity(const QJsonObject &record);
//! "katilimci_sayisi" below capacity; an occurrence without capacity counts as full.
bool hasRoom(const QJsonObject &record);
QString participantName(const QJsonObject &participant);
//! The participant's own start lies after the occurrence's start (both local).
bool startsLater(const QJsonObject &participant, const std::optional<QDateTime> &occurrenceStart);
//! "low" (starts later or demo), "none" (free occurrence), else "warningLevel" or "depleted".
QString participantLevel(const QJsonObject &participant,
                         const std::optional<QDateTime> &occurrenceStart, bool freeSession);

//! Which row the card draws for a participant: the first rule that matches.
enum class CardRow { Confirmed, Excused, Burnt, Credit };
CardRow cardRow(const QJsonObject &participant);

//! The credits that remain after this occurrence: none for unlimited (a null or infinite value
//! with an unlimited package), else the number.
struct RemainingCredit
{
    bool unlimited = false;
    double value = 0;
};
RemainingCredit remainingCredit(const QJsonObject &participant);

// ---------------------------------------------------------------------------------------------
// Session detail

//! A flag counts as set only when it holds the boolean true.
bool flagSet(const QJsonObject &object, const QString &key);

//! A studio record's flag (rooms, categories, services) as the server sends it: on for the
//! boolean true, the number 1, or the text "1" or "true" in any letter case; anything else, a
//! missing value included, is off.
bool flagOn(const QJsonValue &value);
//! `flagOn` of the object's value under `key`.
bool flagOn(const QJsonObject &object, const QString &key);

//! The participant groups of the detail page, each in the reply's order.
struct DetailGroups
{
    QList<QJsonObject> mazeretli;
    QList<QJsonObject> hakYakilan;
    QList<QJsonObject> yokSayilan;
    QList<QJsonObject> demo;
    QList<QJsonObject> rutin;
    QList<QJsonObject> normal;

    int activeCount() const { return int(demo.size() + normal.size() + rutin.size()); }
    int passiveCount() const
    {
        return int(mazeretli.size() + hakYakilan.size() + yokSayilan.size());
    }
};
DetailGroups detailGroups(const QJsonArray &participants);

//! Capacity minus count, within 0 and capacity.
int bosKoltuk(int capacity, int count);
//! The occupancy bar: fill ratio, whole percent (half up), overfull.
struct Occupancy
{
    double ratio = 0;
    int percent = 0;
    bool overfull = false;
};
Occupancy occupancy(int capacity, int count);
//! Whole minutes from start to end; 0 when either is unreadable.
int sureDakika(const QString &start, const QString &end);
//! "dd.MM.yyyy HH:mm" (or "HH:mm" with `timeOnly`) in local time; the text itself when
//! unreadable.
QString formatDate(const QString &text, bool timeOnly = false);

// ---------------------------------------------------------------------------------------------
// Participant card and session actions

//! What decides a participant card's controls.
enum class ParticipantState { PreRegistered, Settled, Demo, Open };
ParticipantState participantState(const QJsonObject &participant,
                                  const std::optional<QDateTime> &occurrenceStart);

//! The controls a participant card shows, before permission keys.
struct ParticipantControls
{
    bool katildiYap = false;
    bool mazeretEkle = false;
    bool bugunYokSay = false;
    bool hakYak = false;
    bool remove = false;
    bool packageArea = false;
};
ParticipantControls participantControls(const QJsonObject &participant,
                                        const std::optional<QDateTime> &occurrenceStart,
                                        bool freeSession);

//! The session state the action panel reads.
struct SessionState
{
    bool cancelled = false;
    bool closed = false;
    int capacity = 0;
    int count = 0;
    bool hasWeekly = false;
};
//! The action panel's controls, before permission keys.
struct ActionControls
{
    bool qr = false;
    bool rutinAyari = false;
    bool islemler = false;
    bool approvals = false;
    bool addButtons = false;
    bool edit = false;
    bool cancel = false;
};
//! The add buttons show only while there is a free seat; an overfull session offers none.
ActionControls actionControls(const SessionState &state);

// ---------------------------------------------------------------------------------------------
// Creation and editing

//! A capacity typed by the user: a whole number of at least 1 ("12a", "1,5", "0" and blank
//! give none).
std::optional<int> parseCapacity(const QString &text);

//! One date of a new session.
struct SeansZaman
{
    QDate date;
    QTime start{9, 0};
    int sure = 60;
};
//! Adds a date unless that calendar day is already listed; keeps the list by date. Returns
//! whether it was added.
bool addZaman(QList<SeansZaman> &times, SeansZaman zaman);

//! What session creation saves.
struct SeansOlusturInput
{
    QString branchId;
    QString coachId;
    QString kategoriId;
    QString hizmetId;
    QString odaId;
    bool isPt = false;
    bool isFree = false;
    QString title;
    QString description;
    QString kontenjan;
    QString customerId;
    QStringList customerIds;
    QList<SeansZaman> zamanlar;
};
//! The translation key that refuses the save, or none: "oda_secin" without a room,
//! "katilimci_ekleyin" for personal training without a customer, "kontenjan_gecersiz" for a
//! group capacity that is not a whole number of at least 1, "kontenjan_asildi" with more
//! participants than capacity, "zaman_bilgisi_eksik" without dates or with a duration outside
//! 5–180.
std::optional<QString> olusturRefusal(const SeansOlusturInput &input);
//! The creation body in the server's key order.
core::OrderedJsonObject olusturBody(const SeansOlusturInput &input);

//! The capacity an edit sends: a group session's typed whole number of at least 1 (none
//! refuses), a personal-training session's loaded value.
std::optional<int> editCapacity(bool isPt, const QString &typed, int loaded);

} // namespace tavelo
