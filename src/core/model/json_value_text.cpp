/*
 * Chooses the text by the value's JSON type. Null and undefined values leave the switch and get
 * the caller's fallback, while an empty string is returned as it is.
 */
#include "core/model/json_value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace core {

QString jsonValueText(const QJsonValue &value, const QString &absentText)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers up to 2^53 are exact in a double and read as integers.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        // Seventeen significant digits are enough to read the same double back, at the price of a
        // longer text: 0.1 becomes 0.10000000000000001.
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return absentText;
}

} // namespace core
