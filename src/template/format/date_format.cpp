#include "template/template.h"

#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QVariantHash>
#include <QVariantMap>
#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace tmpl {

namespace {

// The digits at `from` .. `from + count` of `text` as a number; -1 when one is no digit.
int isoDigits(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form the server writes, "2024-02-29T12:00:00.000Z" (milliseconds and "Z" optional), read
// without the general parser: lists of thousands of records read a date or two each. Anything
// else, an offset or an impossible day among it, is left to the general parser (nothing).
std::optional<Template::ServerClock> parseServerForm(QStringView text)
{
    const qsizetype size = text.size();
    if (size != 19 && size != 20 && size != 23 && size != 24)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const bool utc = text.back() == u'Z';
    const qsizetype body = utc ? size - 1 : size;
    if (body != 19 && (body != 23 || text[19] != u'.'))
        return std::nullopt;
    const int year = isoDigits(text, 0, 4);
    const int month = isoDigits(text, 5, 2);
    const int day = isoDigits(text, 8, 2);
    const int hour = isoDigits(text, 11, 2);
    const int minute = isoDigits(text, 14, 2);
    const int second = isoDigits(text, 17, 2);
    const int milli = body == 23 ? isoDigits(text, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || milli < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, milli);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return Template::ServerClock{date, time, utc};
}

QDateTime parseIso(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (const std::optional<Template::ServerClock> quick = parseServerForm(trimmed))
        return QDateTime(quick->date, quick->time, quick->utc ? Qt::UTC : Qt::LocalTime)
            .toLocalTime();
    const QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw DateFormatError("not an ISO-8601 date-time: \"" + text.toStdString() + '"');
    return parsed.toLocalTime();
}

std::optional<QDateTime> fromIsoEntry(const QVariant &entry)
{
    if (!entry.isValid() || entry.isNull())
        return std::nullopt;
    if (entry.metaType() != QMetaType::fromType<QString>())
        throw DateFormatError("a date record's \"iso\" entry is not a text");
    return parseIso(entry.toString());
}
// The local clock's offset from UTC at an instant, in seconds. A report of a hundred thousand
// rows formats a date or two per row, and each conversion through the system's local time
// re-reads the zone (a file look-up per call). The offset holds across a quarter hour unless a
// change of the zone's rule falls inside it, so it is kept per quarter hour whose start and end
// agree; such a quarter hour is worked out per instant. The kept offsets are dropped when the
// TZ variable changes and after a minute, so a change of the machine's zone shows soon.
int localOffsetAt(qint64 msecs)
{
    constexpr qint64 kQuarter = 15 * 60 * 1000;
    struct Kept
    {
        QHash<qint64, int> offsets;
        QByteArray zone;
        std::chrono::steady_clock::time_point since;
    };
    thread_local Kept kept;
    const auto offsetAt = [](qint64 at) {
        return QDateTime::fromMSecsSinceEpoch(at, Qt::UTC).toLocalTime().offsetFromUtc();
    };
    const auto now = std::chrono::steady_clock::now();
    const char *zone = std::getenv("TZ");
    const QByteArrayView zoneNow = zone ? QByteArrayView(zone) : QByteArrayView();
    if (kept.zone != zoneNow || now - kept.since > std::chrono::minutes(1) ||
        kept.offsets.size() > 100'000) {
        kept.offsets.clear();
        kept.zone = zoneNow.toByteArray();
        kept.since = now;
    }
    const qint64 quarter = msecs >= 0 ? msecs / kQuarter : (msecs - kQuarter + 1) / kQuarter;
    if (const auto found = kept.offsets.constFind(quarter); found != kept.offsets.constEnd())
        return *found;
    const int first = offsetAt(quarter * kQuarter);
    if (first != offsetAt(quarter * kQuarter + kQuarter - 1))
        return offsetAt(msecs);
    kept.offsets.insert(quarter, first);
    return first;
}

// A pattern of numeric fields ("dd", "MM", "yyyy", "HH", "mm", "ss") between separators, which
// read the same in every language once their digits are Latin: each field as its letter, each
// separator as itself. None for any other pattern.
std::optional<QString> numericFields(const QString &pattern)
{
    QString fields;
    const char16_t *at = reinterpret_cast<const char16_t *>(pattern.constData());
    const char16_t *end = at + pattern.size();
    while (at < end) {
        const char16_t c = *at;
        if (c == u'-' || c == u':' || c == u' ' || c == u'.' || c == u'/') {
            fields.append(QChar(c));
            ++at;
            continue;
        }
        qsizetype run = 1;
        while (at + run < end && at[run] == c)
            ++run;
        const bool known =
            (run == 2 && (c == u'd' || c == u'M' || c == u'H' || c == u'm' || c == u's')) ||
            (run == 4 && c == u'y');
        if (!known)
            return std::nullopt;
        fields.append(QChar(c));
        at += run;
    }
    return fields;
}

// The digits of `text` from `at` on, `count` of them, as a number; -1 when one is no digit.
int rawDigits(const char16_t *text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = int(text[i]) - '0';
        if (digit < 0 || digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(qint64 days, int &year, int &month, int &day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    year = int(yearOfEra + era * 400 + (month <= 2));
}

bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void putDigits(char16_t *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

} // namespace

std::optional<QString> Template::quickServerDate(const QString &text, const QString &pattern)
{
    // What the last pattern and locale came to, kept: a report asks with the same ones for
    // every row.
    struct Kept
    {
        QString pattern;
        std::optional<QString> fields;
        QLocale locale;
        bool latinDigits = false;
    };
    thread_local std::optional<Kept> kept;
    const QLocale locale;
    if (!kept || kept->pattern != pattern || kept->locale != locale) {
        // Digits the catalogue's languages write are brought back to Latin by `latinFigures`;
        // a language with other digits takes the general way.
        const char16_t zero = locale.zeroDigit().front().unicode();
        kept = Kept{pattern, numericFields(pattern), locale,
                    zero == u'0' || zero == 0x0660 || zero == 0x06F0};
    }
    if (!kept->fields || !kept->latinDigits)
        return std::nullopt;

    // "2024-02-29T14:05:00", ".000" optional, then "Z" or an offset ("+03:00"): a text in local
    // time takes the general way.
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    while (begin < end && (*begin == u' ' || *begin == u'\t'))
        ++begin;
    while (end > begin && (end[-1] == u' ' || end[-1] == u'\t'))
        --end;
    qint64 offsetSeconds = 0;
    if (end - begin > 6 && (end[-6] == u'+' || end[-6] == u'-') && end[-3] == u':') {
        const int hours = rawDigits(end - 5, 2);
        const int minutes = rawDigits(end - 2, 2);
        if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (end[-6] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
        end -= 6;
    } else if (end > begin && end[-1] == u'Z') {
        --end;
    } else {
        return std::nullopt;
    }
    const qsizetype body = end - begin;
    if ((body != 19 && body != 23) || begin[4] != u'-' || begin[7] != u'-' || begin[10] != u'T' ||
        begin[13] != u':' || begin[16] != u':' || (body == 23 && begin[19] != u'.'))
        return std::nullopt;
    const int year = rawDigits(begin, 4);
    const int month = rawDigits(begin + 5, 2);
    const int day = rawDigits(begin + 8, 2);
    const int hour = rawDigits(begin + 11, 2);
    const int minute = rawDigits(begin + 14, 2);
    const int second = rawDigits(begin + 17, 2);
    const int milli = body == 23 ? rawDigits(begin + 20, 3) : 0;
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || month < 1 || month > 12 || day < 1 ||
        day > kMonthDays[month - 1] + (month == 2 && leapYear(year)) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || milli < 0)
        return std::nullopt;

    const qint64 utcSeconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 +
                              second - offsetSeconds;
    const qint64 localSeconds = utcSeconds + localOffsetAt(utcSeconds * 1000 + milli);
    const qint64 localDays =
        localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    const qint64 secondOfDay = localSeconds - localDays * 86400;
    int localYear = 0;
    int localMonth = 0;
    int localDay = 0;
    civilFromDays(localDays, localYear, localMonth, localDay);
    if (localYear < 1000 || localYear > 9999)
        return std::nullopt;

    char16_t written[64];
    char16_t *out = written;
    const QString &fields = *kept->fields;
    const char16_t *field = reinterpret_cast<const char16_t *>(fields.constData());
    for (qsizetype i = 0; i < fields.size() && out < written + 56; ++i) {
        switch (field[i]) {
        case u'd':
            putDigits(out, localDay, 2);
            break;
        case u'M':
            putDigits(out, localMonth, 2);
            break;
        case u'y':
            putDigits(out, localYear, 4);
            break;
        case u'H':
            putDigits(out, int(secondOfDay / 3600), 2);
            break;
        case u'm':
            putDigits(out, int(secondOfDay / 60 % 60), 2);
            break;
        case u's':
            putDigits(out, int(secondOfDay % 60), 2);
            break;
        default:
            *out++ = field[i];
            break;
        }
    }
    return QString(reinterpret_cast<const QChar *>(written), out - written);
}

std::optional<Template::ServerClock> Template::serverClock(QStringView text)
{
    return parseServerForm(text.trimmed());
}

std::optional<QDateTime> Template::toDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QDateTime>()) {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? std::optional(dateTime.toLocalTime()) : std::nullopt;
    }
    if (type == QMetaType::fromType<QString>())
        return parseIso(value.toString());
    if (type == QMetaType::fromType<QJsonValue>())
        return toDate(value.value<QJsonValue>());
    if (type == QMetaType::fromType<QJsonObject>())
        return fromIsoEntry(value.toJsonObject().value(QStringLiteral("iso")).toVariant());
    if (type == QMetaType::fromType<QVariantMap>())
        return fromIsoEntry(value.toMap().value(QStringLiteral("iso")));
    if (type == QMetaType::fromType<QVariantHash>())
        return fromIsoEntry(value.toHash().value(QStringLiteral("iso")));
    throw DateFormatError(std::string("not a date: a value of type ") + type.name());
}

std::optional<QDateTime> Template::toDate(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isString())
        return parseIso(value.toString());
    if (value.isObject())
        return fromIsoEntry(value.toObject().value(QStringLiteral("iso")).toVariant());
    throw DateFormatError("not a date: a JSON value that is neither text nor a date record");
}

std::optional<QDateTime> Template::date(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return parseIso(*text);
}

QString Template::latinFigures(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9) // Extended Arabic-Indic (Persian, Urdu)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u == 0x066B) // Arabic decimal separator
            c = u',';
        else if (u == 0x066C) // Arabic thousands separator
            c = u'.';
    }
    return text;
}

QString Template::getDate(const QVariant &value, const QString &pattern)
{
    if (value.metaType() == QMetaType::fromType<QString>()) {
        if (const std::optional<QString> quick = quickServerDate(value.toString(), pattern))
            return *quick;
    }
    const std::optional<QDateTime> dateTime = toDate(value);
    return dateTime ? latinFigures(QLocale().toString(*dateTime, pattern)) : QString();
}

QString Template::getDate(const QJsonValue &value, const QString &pattern)
{
    if (value.isString()) {
        if (const std::optional<QString> quick = quickServerDate(value.toString(), pattern))
            return *quick;
    }
    const std::optional<QDateTime> dateTime = toDate(value);
    return dateTime ? latinFigures(QLocale().toString(*dateTime, pattern)) : QString();
}

QDateTime Template::local(const QDateTime &dateTime)
{
    return dateTime.toLocalTime();
}

qint64 Template::betweenTwoDay(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / (24LL * 60 * 60 * 1000);
}

qint64 Template::betweenTwoDateMinute(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / (60LL * 1000);
}

int Template::calculateAge(const QDateTime &birthDate)
{
    return calculateAge(birthDate, QDate::currentDate());
}

int Template::calculateAge(const QDateTime &birthDate, const QDate &today)
{
    const QDate born = birthDate.toLocalTime().date();
    int age = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return age;
}

} // namespace tmpl
