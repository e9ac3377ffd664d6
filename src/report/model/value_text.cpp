/*
 * Picks a text for a JSON value by its type; the date functions leave parsing to the template
 * class and turn its exceptions into an empty text.
 */
#include "report/model/value_text.h"

#include "template/template.h"

#include <QLocale>
#include <cmath>

namespace report {

QString valueText(const QJsonValue &value, const QString &missing)
{
    if (value.isString())
        return value.toString();
    // Fifteen digits hide rounding noise; flags, null, lists and objects fall through to
    // `missing`.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return missing;
}

QString numberText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers up to 2^53 are exact in a double and read as integers.
        if (number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        // Reached by fractions such as 2.5 and by whole numbers from 9.0e15 on, which are not cast
        // to an integer.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

QString dateOrEmpty(const QJsonValue &value, const QString &pattern)
{
    try {
        return tmpl::Template::getDate(value, pattern);
    } catch (const std::exception &) {
        return {};
    }
}

QString dateTimeOrEmpty(const QJsonValue &value)
{
    return dateOrEmpty(value, QStringLiteral("dd-MM-yyyy HH:mm"));
}

} // namespace report
