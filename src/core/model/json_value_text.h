#pragma once

#include <QJsonValue>
#include <QString>

namespace core {

//! The text form of a JSON value as a server identifier or count reads: a text itself, a flag
//! "true"/"false", a whole number without decimals, another number in full precision, an
//! array or object as compact JSON, and `absentText` for null and a missing value.
QString jsonValueText(const QJsonValue &value, const QString &absentText = {});

} // namespace core
