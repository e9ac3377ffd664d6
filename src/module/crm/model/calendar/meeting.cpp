/*
 * Turns server records into calendar entries and typed dates and times into the span a save sends.
 * Moments are brought to local time as they are read, so the later formatting and comparing work
 * on the user's clock. For a save, `saveSpan` first builds both moments with the lenient
 * `combineDateAndTime` and then lets the strict `isSaveableTime` decide whether the texts may
 * count. The week and month ranges both end in `queryRange`, whose closed bounds match the
 * inclusive test in `meetingInRange`.
 */
#include "module/crm/model/calendar/meeting.h"

#include "widget/calendar/calendar_geometry.h"

#include <QRegularExpression>
#include <QStringList>

namespace crm {

namespace {

// A sign is accepted, so "-3" comes back as -3; the caller's clamp brings it into range.
int mtPart(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// An invalid QDateTime stands for every failure, so callers need a single isValid() test. In UTC+3
// a stored 06:00Z comes out as 09:00.
QDateTime mtParse(const QJsonValue &value)
{
    if (!value.isString())
        return {};
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

QString mtMinimal(const QDateTime &moment)
{
    const QTime time = moment.time();
    const QString hour = QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'));
    return time.minute() == 0
               ? hour
               : hour + QStringLiteral(":%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

// The match is exact and case-sensitive: "Arama" would get the blue of the default.
QColor meetingTypeColor(const QString &type)
{
    if (type == u"gorusme")
        return QColor(0xE9, 0x1E, 0x63);
    if (type == u"arama")
        return QColor(0xFF, 0x98, 0x00);
    return QColor(0x21, 0x96, 0xF3);
}

QColor getAppointmentColor(const QJsonObject &record)
{
    return meetingTypeColor(record.value(QStringLiteral("type")).toString());
}

bool isShowBell(const Meeting &meeting)
{
    return meeting.type == u"gorusme" || meeting.type == u"arama";
}

std::optional<Meeting> meetingFromRecord(const QJsonObject &record)
{
    const QJsonValue id = record.value(QStringLiteral("objectId"));
    Meeting meeting;
    meeting.id = id.isDouble() ? QString::number(id.toDouble()) : id.toString();
    meeting.start = mtParse(record.value(QStringLiteral("startDate")));
    meeting.end = mtParse(record.value(QStringLiteral("expiryDate")));
    // An absent id reads as empty text and an unreadable date as an invalid moment, so this one
    // test covers each ground for dropping a record. The fields read below are optional and fall
    // back to empty text or false.
    if (meeting.id.isEmpty() || !meeting.start.isValid() || !meeting.end.isValid())
        return std::nullopt;
    meeting.type = record.value(QStringLiteral("type")).toString();
    meeting.message = record.value(QStringLiteral("message")).toString();
    meeting.color = getAppointmentColor(record);
    meeting.allDay = record.value(QStringLiteral("tumGun")).toBool(false);
    meeting.customerId = record.value(QStringLiteral("customerId")).toString();
    meeting.customerName = record.value(QStringLiteral("csName")).toString();
    meeting.customerAvatar = record.value(QStringLiteral("csAvatar")).toString();
    return meeting;
}

QDateTime combineDateAndTime(const QDateTime &date, const QString &time)
{
    const QDate day = date.toLocalTime().date();
    const QString trimmed = time.trimmed();
    if (trimmed.isEmpty())
        return QDateTime(day, QTime(0, 0));
    const QStringList parts = trimmed.split(u':');
    // "25:70" becomes 23:59 and "9:xx" becomes 09:00. The clamps keep QTime valid whatever was
    // typed, and parts after the second are ignored.
    const int hour = std::clamp(mtPart(parts.value(0)), 0, 23);
    const int minute = parts.size() > 1 ? std::clamp(mtPart(parts.value(1)), 0, 59) : 0;
    return QDateTime(day, QTime(hour, minute));
}

bool isSaveableTime(const QString &time)
{
    // Minutes need two digits: "9:5" is refused here although `combineDateAndTime` would read it
    // as 09:05.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(time.trimmed());
    if (!match.hasMatch())
        return false;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    return hour <= 23 && minute <= 59;
}

SaveSpan saveSpan(const QDateTime &startDate, const QString &startTime, const QDateTime &endDate,
                  const QString &endTime, bool allDay)
{
    // The end date and both time texts are ignored for an all-day entry, so it cannot be refused.
    if (allDay) {
        const QDate day = startDate.toLocalTime().date();
        return {QDateTime(day, QTime(0, 1)), QDateTime(day, QTime(23, 59)), {}};
    }
    SaveSpan span{
        combineDateAndTime(startDate, startTime), combineDateAndTime(endDate, endTime), {}};
    // Readability is tested before order, because the moments above were built from clamped or
    // zeroed parts: "25:00" already stands as 23:00, and comparing it would judge a time nobody
    // typed. Equal start and end pass.
    if (!isSaveableTime(startTime) || !isSaveableTime(endTime))
        span.refusal = QStringLiteral("gecersiz_saat");
    else if (span.end < span.start)
        span.refusal = QStringLiteral("bitis_zamani_baslamadan_once_olamaz");
    return span;
}

bool isCompact(const Meeting &meeting, bool monthView)
{
    // Whole minutes are compared: 59 min 59 s divides down to 59 and is compact, exactly 60 min is
    // not.
    return monthView || meeting.start.secsTo(meeting.end) / 60 < 60;
}

QString formatTimeRange(const QDateTime &start, const QDateTime &end)
{
    return start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
           end.toString(QStringLiteral("HH:mm"));
}

QString formatTimeRangeMinimal(const QDateTime &start, const QDateTime &end)
{
    return mtMinimal(start) + QStringLiteral(" - ") + mtMinimal(end);
}

std::pair<QDateTime, QDateTime> weekRange(const QDate &day)
{
    const auto [first, last] = widget::visibleDays(widget::CalendarMode::week, day);
    return queryRange(first, last);
}

std::pair<QDateTime, QDateTime> monthGridRange(const QDate &day)
{
    const auto [first, last] = widget::visibleDays(widget::CalendarMode::month, day);
    return queryRange(first, last);
}

std::pair<QDateTime, QDateTime> queryRange(const QDate &first, const QDate &last)
{
    // The last millisecond of the day is included, as the bounds are closed on both sides.
    return {QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59, 999))};
}

bool meetingInRange(const Meeting &meeting, const QDateTime &from, const QDateTime &to)
{
    // Two closed spans overlap exactly when each starts no later than the other ends. An entry
    // from 23:00 to 01:00 therefore belongs to both days, and one ending exactly at `from` still
    // counts.
    return meeting.start <= to && meeting.end >= from;
}

} // namespace crm
