#pragma once

// How long the interface thread stopped answering while a bench ran.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace benchsupport {

//! The largest gap between ticks of a 1 ms repeating timer on the interface thread, from the
//! meter's making until `longestMs` is read.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    //! Includes the gap still open: the measured work may end between two ticks.
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace benchsupport
