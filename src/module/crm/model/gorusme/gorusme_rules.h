#pragma once

// What the reminder reports show of a reminder row: its kind ("gorusme", "arama", or another
// stored code shown as it came; compared without regard to case) with its colour, and its times
// in local time.

#include "core/i18n/value_keys.h"

#include <QColor>
#include <QJsonValue>
#include <QString>

namespace crm {

//! The reminder kinds, one of `CrmModule::valueKeyTables()`.
const core::ValueKeys &hatirlatmaTypeKeys();
//! The kind's text: its translation, another code as it came, "-" when absent.
QString hatirlatmaTypeText(const QJsonValue &type);
//! Blue for a meeting, green for a call, grey for any other kind.
QColor hatirlatmaTypeColour(const QJsonValue &type);
//! The local "HH:mm" of a date text or value; "-" for one absent or unreadable.
QString hatirlatmaTimeText(const QJsonValue &value);
//! The local "dd-MM-yyyy" of a date; empty for one absent or unreadable.
QString hatirlatmaDayText(const QJsonValue &value);

} // namespace crm
