#pragma once

// The pure rules of the member entry pages and the absence report: a guest pass card's
// initials and the month's count, the visit summary's month list and grid, and the values the
// absence report sends. Every rule that reads the present moment takes it as an argument, so a
// test chooses "now".

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace geciskontrol {

//! `text` inside a left-to-right isolate (U+2066 … U+2069): a date, a time or "MM yyyy" keeps its
//! order in a right-to-left line, where its parts would otherwise change places. Empty stays
//! empty.
QString leftToRightText(const QString &text);

// ---- guest passes ------------------------------------------------------------------------------

//! The initials on a guest pass card: the name without its outer blanks; "?" when nothing is
//! left; else the first letters of its first two words (any run of blanks parts them), joined
//! and upper-cased the Turkish way.
QString misafirInitials(const QString &uname);

//! The guest passes whose "startDate" falls in the year and month of `now` (local time); a pass
//! without a readable "startDate" does not count.
int misafirBuAy(const QList<QJsonObject> &passes, const QDateTime &now);

// ---- visit summary -----------------------------------------------------------------------------

//! The thirteen months offered: the first day of `now`'s month, then each month before it,
//! newest first.
QList<QDate> visitMonths(const QDateTime &now);

enum class VisitDayState {
    visited,  //!< the server lists the day with "visited" true
    missed,   //!< past (00:00 of the day is before `now`), not visited
    upcoming, //!< still to come
};

struct VisitDay
{
    int day = 0;
    VisitDayState state = VisitDayState::upcoming;
};

//! The columns of the month grid.
inline constexpr int kVisitGridColumns = 10;

//! One cell per day of `month`'s month (its length), from the reply's `days` (maps of "day"
//! and "visited"; an entry outside the month or not visited marks nothing).
QList<VisitDay> visitGrid(const QDate &month, const QJsonArray &days, const QDateTime &now);

//! The rows `dayCount` cells take in the grid.
int visitGridRows(int dayCount);

// ---- absence report ----------------------------------------------------------------------------

//! The values of one absence query, from the filter panel's choices (their identifiers; none
//! where nothing is chosen).
struct DevamsizlikParams
{
    int dayCount = 14;
    //! None: no upper bound (the option "hepsi"), sent as the bare key.
    std::optional<int> maxDay;
    QString status;
};

//! Day count: the identifier as a whole number, 14 when none or not a number. Maximum: none
//! for no choice or "hepsi", else the number, 120 when it is none. Status: the identifier,
//! "hepsi" when none.
DevamsizlikParams devamsizlikParams(const std::optional<QString> &dayId,
                                    const std::optional<QString> &maxDayId,
                                    const std::optional<QString> &statusId);

} // namespace geciskontrol
