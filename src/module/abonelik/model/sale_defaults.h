#pragma once

// The terms a sale starts with, taken from the catalogue package (and, for an upgrade, from the
// member package being replaced): start and end, the length in days and the session count.
// Plain functions of the records and "now", so every rule is checked without a page or a clock.
//
// Days are whole 24-hour periods, truncated toward zero.

#include "core/model/server_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <optional>

namespace abonelik::sale {

//! The sale's starting terms.
struct SaleDefaults
{
    QDateTime startDate;
    QDateTime expiryDate;
    //! The package's length: its "expiryDateLimit", or the days left in the month for a
    //! month-end package.
    int paketGunu = 0;
    //! The length the days input starts with (the upgrade takes the days already used off).
    int dayCount = 0;
    //! The session count the sessions input starts with.
    int sessionCount = 0;
    //! The package ends with the current month.
    bool aySonuSinirla = false;
};

//! Whole 24-hour periods from `from` to `to`, truncated toward zero (negative when `to` is
//! earlier).
int wholeDaysBetween(const QDateTime &from, const QDateTime &to);
//! `date` moved on by `days` periods of 24 hours.
QDateTime addWholeDays(const QDateTime &date, int days);
//! 23:59:59 of the last day of the month that holds `date` (local time).
QDateTime endOfMonth(const QDateTime &date);

//! The starting terms of selling `packet` at `now`, replacing `upgraded` when given:
//! - the start is now; the length is "expiryDateLimit" (0 when missing);
//! - an upgrade takes the whole days since the old package's "startDate" off the length (0 at
//!   least) and the sessions it used ("startCreditCount" − "creditCount") off "seansCredit"
//!   (0 at least);
//! - a month-end package ("aySonuSinirla") ends at 23:59:59 on the last day of the current
//!   month, also when it is sold on that day or the day before; its length is the whole days
//!   up to that moment and the upgrade's day reduction plays no part.
SaleDefaults saleDefaults(const QJsonObject &packet, const std::optional<QJsonObject> &upgraded,
                          const QDateTime &now);

//! A whole number of a record key that the server may send as a number or a text; `fallback`
//! when missing or not a whole number.
int recordInt(const QJsonObject &record, const QString &key, int fallback = 0);
//! The records of a sale preparation's list under `key`, in order; elements that are not
//! objects are skipped, a missing key is an empty list.
QList<core::ServerRecord> preparedRecords(const QJsonObject &result, const QString &key);

} // namespace abonelik::sale
