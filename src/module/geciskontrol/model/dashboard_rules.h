#pragma once

// The figures of the entry-control dashboard as plain functions, checked by tables (the counts
// of the home-page reply are read by `readCount` of turnike_record.h).

#include <QDateTime>
#include <QString>

namespace geciskontrol::dashboard {

//! How long a member has been inside since `lastPass`, at `now`: minutes below an hour
//! ("59 dk"), else whole hours and the minutes left written apart ("2 saat 5 dk", "1 saat");
//! never a decimal hour. A time in the future counts as 0 minutes.
QString longStayText(const QDateTime &lastPass, const QDateTime &now);

} // namespace geciskontrol::dashboard
