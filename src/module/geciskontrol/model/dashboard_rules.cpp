/*
 * Words a stay's length in whole minutes and hours by integer division, so leftover seconds are
 * dropped.
 */
#include "module/geciskontrol/model/dashboard_rules.h"

#include <algorithm>

namespace geciskontrol::dashboard {

QString longStayText(const QDateTime &lastPass, const QDateTime &now)
{
    // 7500 seconds give 125 minutes, hence "2 saat 5 dk".
    const qint64 minutes = std::max<qint64>(0, lastPass.secsTo(now) / 60);
    const qint64 hours = minutes / 60;
    if (hours <= 0)
        return QStringLiteral("%1 dk").arg(minutes);
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return QStringLiteral("%1 saat").arg(hours);
    return QStringLiteral("%1 saat %2 dk").arg(hours).arg(rest);
}

} // namespace geciskontrol::dashboard
