#pragma once

// The pure rules of the training plan reports: the plan status from a plan's end, the unwrapping
// of rows the server may send inside a wrapper record, and the level and goal chips.

#include "core/i18n/value_keys.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace antreman {

enum class PlanDurumu { aktif, suresiDolmus, yakindaSona };

//! The status of a plan ending at `expiry` (a date-time text, a date record or nothing) seen at
//! `now`: expired once the end has passed, ending soon with three whole days or fewer left (an
//! end exactly now included), active otherwise and whenever the end cannot be read.
PlanDurumu planDurumu(const QJsonValue &expiry, const QDateTime &now);
//! The translation key of a status.
QString planDurumuKey(PlanDurumu status);

//! Never-planned rows: a first record's "results" → "items", else its "items", else as sent.
QJsonArray unwrapHicPlan(const QJsonArray &rows);
//! Ended-plans rows: a first record's "items", else as sent.
QJsonArray unwrapPlaniBiten(const QJsonArray &rows);
//! Last-given rows: as the ended-plans rule; none when the first record's "items" is no list
//! (the table then shows no rows).
std::optional<QJsonArray> unwrapSonVerilen(const QJsonArray &rows);

//! A level or goal chip: its icon (a Material icon name), colour and label.
struct PlanChip
{
    QString icon;
    QColor color;
    QString label;
};

//! The level chip of `value`: easy, medium, hard, else a grey question mark. The label is the
//! value as it came, or the translation of "belirtilmemis" when empty.
PlanChip seviyeChip(const QString &value);
//! A plan's "seviye" ("kolay", "orta", "zor") as its chips and reports show it.
const core::ValueKeys &planLevelKeys();
//! A plan's "hedef" ("adaptasyon", "kilo_verme" or "kilo verme", …) likewise.
const core::ValueKeys &planGoalKeys();
//! The goal chip of `value`; the last-given report also knows the spellings with a blank.
PlanChip hedefChip(const QString &value, bool withBlankSpellings);

//! A date of a row formatted with `pattern` in local time; none when absent, "-" when it
//! cannot be read.
std::optional<QString> planDateText(const QJsonValue &value, const QString &pattern);

} // namespace antreman
