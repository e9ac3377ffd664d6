#pragma once

// A case that seeds records relative to today and reads "today" again later fails when midnight
// falls in between (a call due today at 23:59 turns overdue, a calendar opened yesterday starts
// yesterday). Such a case starts with stayClearOfMidnight(): when the next midnight is closer
// than the margin, it waits until midnight has passed, so the whole case sees one date.

#include <QDateTime>
#include <QThread>
#include <chrono>

namespace testsupport {

inline void stayClearOfMidnight(std::chrono::seconds margin = std::chrono::seconds(60))
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 left = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    if (left >= 0 && left < std::chrono::milliseconds(margin).count())
        QThread::msleep(static_cast<unsigned long>(left + 1000));
}

} // namespace testsupport
