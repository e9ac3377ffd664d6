#pragma once

// Schedule patterns: six fields separated by single blanks (second, minute, hour, day of month,
// month, day of week with 0 for Sunday). The ready-made patterns with their descriptions and
// badges, the builder's own daily, weekly and monthly patterns and their reading back, and the
// short label the workflow list shows.

#include "core/module/workflow_manager.h"

#include <QList>
#include <QString>
#include <optional>

namespace intelligence::workflow {

struct ReadyPattern
{
    QString pattern;
    QString description;
};

//! The 22 ready-made patterns in the order the selector offers them, described in the interface
//! language.
QList<ReadyPattern> readyPatterns();
//! The ready-made patterns `limit` lets through, in table order.
QList<ReadyPattern> availablePatterns(const core::CroneLimit &limit);
//! The description of the ready-made pattern equal to `pattern`, else "Özel zamanlama".
QString patternDescription(const QString &pattern);

enum class BadgeTone { daily, minutes, hours };
struct FrequencyBadge
{
    QString text;
    BadgeTone tone = BadgeTone::daily;
};
//! The badge beside a ready-made pattern ("Günlük", "5dk", "2s"), from its minute and hour.
std::optional<FrequencyBadge> frequencyBadge(const QString &pattern);

//! The builder of a pattern of one's own.
struct CustomSchedule
{
    enum class Frequency { daily, weekly, monthly };
    Frequency frequency = Frequency::daily;
    int hour = 9;
    //! 0, 15, 30 or 45.
    int minute = 0;
    //! Ascending day numbers, 0 Sunday … 6 Saturday.
    QList<int> weekDays;
    int dayOfMonth = 1;

    QString pattern() const;
    QString description() const;
    //! Adds or removes a week day, keeping the list ascending.
    void toggleWeekDay(int day);
    bool operator==(const CustomSchedule &) const = default;
};

//! The builder's fields for a pattern it writes itself (a time of the quarter hours, daily, on
//! week days or on a day of the month); none for any other pattern.
std::optional<CustomSchedule> readCustomSchedule(const QString &pattern);

//! The label of a stored pattern in the workflow list ("Her gün saat 08:05"); the pattern itself
//! when no rule fits.
QString scheduleLabel(const QString &pattern);

} // namespace intelligence::workflow
