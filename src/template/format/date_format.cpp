#include "template/template.h"

#include <QJsonObject>
#include <QLocale>
#include <QVariantHash>
#include <QVariantMap>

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
} // namespace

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
    const std::optional<QDateTime> dateTime = toDate(value);
    return dateTime ? latinFigures(QLocale().toString(*dateTime, pattern)) : QString();
}

QString Template::getDate(const QJsonValue &value, const QString &pattern)
{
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
