/*
 * Implements the timer interface with QTimer, tying each timer's life to the handle returned. The
 * caller must keep that handle, as dropping it cancels the timer, and the thread needs a running
 * event loop for callbacks to arrive.
 */
#include "core/websocket/scheduler.h"

#include <QPointer>
#include <QTimer>

namespace core {

namespace {

class QtTimer final : public Scheduler::Timer
{
public:
    QtTimer(std::chrono::milliseconds interval, bool periodic, std::function<void()> callback)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(!periodic);
        m_timer->setTimerType(Qt::PreciseTimer);
        // The connection owns the callback, so it lives as long as the QTimer and not the handle.
        // A callback that drops its own handle therefore keeps its captures until it has returned.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(callback));
        m_timer->start(interval);
    }

    ~QtTimer() override
    {
        // The handle may be dropped from inside the timer's own callback; the QTimer must
        // outlive that emission.
        if (m_timer) {
            // Deletion waits for the event loop, so stopping now is what prevents another timeout
            // in the meantime.
            m_timer->stop();
            m_timer->deleteLater();
        }
    }

private:
    QPointer<QTimer> m_timer;
};

} // namespace

std::unique_ptr<Scheduler::Timer> QtScheduler::singleShot(std::chrono::milliseconds delay,
                                                          std::function<void()> callback)
{
    return std::make_unique<QtTimer>(delay, false, std::move(callback));
}

std::unique_ptr<Scheduler::Timer> QtScheduler::periodic(std::chrono::milliseconds interval,
                                                        std::function<void()> callback)
{
    return std::make_unique<QtTimer>(interval, true, std::move(callback));
}

} // namespace core
