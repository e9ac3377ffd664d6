#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <functional>

namespace core {

//! One stored answer of the banner feed: the banner records and the moment they were stored.
struct BannerCache
{
    //! How long an entry serves before the feed is asked again.
    static constexpr qint64 lifetimeSeconds = 1800;

    QJsonArray items;
    QDateTime cacheTime;

    //! True once strictly more than the lifetime has passed since `cacheTime`.
    bool isExpired(const QDateTime &now) const
    {
        return cacheTime.msecsTo(now) > lifetimeSeconds * 1000;
    }
};

//! The clock the banner cache reads; tests set their own.
using BannerClock = std::function<QDateTime()>;

} // namespace core
