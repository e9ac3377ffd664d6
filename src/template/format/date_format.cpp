#include "template/template.h"

#include <QJsonObject>
#include <QLocale>
#include <QVariantHash>
#include <QVariantMap>

namespace tmpl {

namespace {
QDateTime parseIso(const QString &text)
{
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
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

QString Template::getDate(const QVariant &value, const QString &pattern)
{
    const std::optional<QDateTime> dateTime = toDate(value);
    return dateTime ? QLocale().toString(*dateTime, pattern) : QString();
}

QString Template::getDate(const QJsonValue &value, const QString &pattern)
{
    const std::optional<QDateTime> dateTime = toDate(value);
    return dateTime ? QLocale().toString(*dateTime, pattern) : QString();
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
