#pragma once

// How long the interface thread stopped answering while a bench ran.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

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

//! Has the allocator merge, now, the small blocks this thread freed so far. glibc leaves that
//! merge to the next request of a kilobyte or more, whenever it comes: a side measured after
//! another one on the same thread would otherwise pay, inside its own metered window, for what
//! the other side freed (70-85 ms of one allocation after a parsed 100,000-row document).
inline void settleFreedBlocks()
{
#if defined(__GLIBC__)
    // Past the per-thread cache's sizes, so that the request reaches the arena, which merges
    // its freed small blocks before it answers.
    void *volatile block = std::malloc(4096);
    std::free(block);
#endif
}

} // namespace benchsupport
