#include "module/abonelik/model/package_numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace abonelik {

namespace {

bool numbersWholeWithinExactRange(double value)
{
    return std::isfinite(value) && std::trunc(value) == value &&
           std::fabs(value) <= double(kMaxExactJsonInteger);
}

// A plain decimal: an optional sign, digits, optionally a point or a comma and more digits.
const QRegularExpression &numbersPlainDecimal()
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$"));
    return pattern;
}

} // namespace

QString realNumberText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString storedValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // A whole number is held as an integer (QJsonValue keeps 150.0 as 150) and shows its
        // digits; any other number shows as a real number.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
            return QString::number(variant.toLongLong());
        return realNumberText(value.toDouble());
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

std::optional<qint64> storedWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int) {
        const qint64 whole = variant.toLongLong();
        if (whole > kMaxExactJsonInteger || whole < -kMaxExactJsonInteger)
            return std::nullopt;
        return whole;
    }
    const double real = value.toDouble();
    if (!numbersWholeWithinExactRange(real))
        return std::nullopt;
    return qint64(real);
}

std::optional<qint64> readWholeNumber(const QString &text)
{
    const QRegularExpressionMatch match = numbersPlainDecimal().match(text.trimmed());
    if (!match.hasMatch() || match.captured(2).isEmpty())
        return std::nullopt;
    // "12.0" is twelve; "2.5" is no whole number and is not rounded into one.
    const QString fraction = match.captured(3);
    for (const QChar digit : fraction) {
        if (digit != u'0')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 magnitude = match.captured(2).toLongLong(&ok);
    if (!ok || magnitude > kMaxExactJsonInteger)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

std::optional<double> readRealNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = numbersPlainDecimal().match(trimmed);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    QString normalised = trimmed;
    normalised.replace(u',', u'.');
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<core::Money> readMoneyText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = numbersPlainDecimal().match(trimmed);
    if (!match.hasMatch()) {
        const core::MoneyParse parsed = core::Money::parse(trimmed);
        return parsed.ok() ? parsed.value : std::nullopt;
    }
    const QString integerDigits = match.captured(2);
    QString fraction = match.captured(3);
    if (integerDigits.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 2)
        return std::nullopt; // a fraction of a kuruş
    bool ok = true;
    const qint64 lira = integerDigits.isEmpty() ? 0 : integerDigits.toLongLong(&ok);
    // Ten billion lira is far above any package price and keeps kuruş exact in a double.
    constexpr qint64 maxLira = 10'000'000'000LL;
    if (!ok || lira > maxLira)
        return std::nullopt;
    const qint64 kurus = lira * 100 + fraction.leftJustified(2, u'0').toLongLong();
    return core::Money::fromKurus(match.captured(1) == QLatin1String("-") ? -kurus : kurus);
}

QJsonValue moneyNumber(core::Money amount)
{
    const qint64 kurus = amount.kurus();
    if (kurus % 100 == 0)
        return QJsonValue(kurus / 100);
    // The double nearest to the decimal, which is what the decimal text reads as.
    return QJsonValue(amount.toDouble());
}

QString minutesToHoursText(qint64 minutes)
{
    // Zero is "0". A negative limit means nothing to the club, but it is shown in hours as
    // well, so that saving the package untouched sends the same minutes back.
    if (minutes == 0)
        return QStringLiteral("0");
    return realNumberText(double(minutes) / 60.0);
}

std::optional<qint64> hoursTextToMinutes(const QString &text)
{
    const std::optional<double> hours = readRealNumber(text);
    if (!hours)
        return std::nullopt;
    const double minutes = std::round(*hours * 60.0);
    if (!numbersWholeWithinExactRange(minutes))
        return std::nullopt;
    return qint64(minutes);
}

} // namespace abonelik
