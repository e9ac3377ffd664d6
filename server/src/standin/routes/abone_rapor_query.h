#pragma once

// The readers of the membership reports' query (abone_rapor_routes.cpp): paging, the period, the
// query type, the thresholds and the package list. Every reader refuses what it cannot read
// with Refusal (400, a Turkish text), never a half-read value; the fuzz harness
// tests/fuzz/abone_rapor_query/ holds them to that.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrlQuery>
#include <optional>

namespace standin::abone_rapor {

struct ArPaging
{
    qint64 limit = 30;
    qint64 skip = 0;
};
//! "limit" (0: every row; 30 when absent) and "skip", whole numbers from 0.
ArPaging arPaging(const QUrlQuery &query);

struct ArPeriod
{
    QDateTime from;
    QDateTime to;
    bool contains(const QDateTime &moment) const
    {
        return moment.isValid() && from <= moment && moment <= to;
    }
};
//! "startDate" and "expiryDate", both required, ISO date-times (local, or with "Z" or an offset);
//! the end not before the start.
ArPeriod arPeriod(const QUrlQuery &query);

enum class ArKind { All, Time, Session };
//! "sorguTipi": "hepsi" (or none), "abonelik", "seans".
ArKind arKind(const QUrlQuery &query);

//! The whole number 1 to 365 under `key`; `missing` when absent.
qint64 arThreshold(const QUrlQuery &query, const char *key, qint64 missing);

//! "paketIdList": none when absent or "[]", else the JSON list of plain identifiers it names
//! (whether the club has them is the route's to check).
std::optional<QSet<QString>> arPackageIds(const QUrlQuery &query);
//! The refusal of a package list that is not one of the club's packages.
QString arPackagesRefusal();

} // namespace standin::abone_rapor
