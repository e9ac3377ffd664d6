#pragma once

#include <QTimer>
#include <functional>

namespace testsupport {

//! Runs `look` on every turn of the event loop while it lives, for what a window shows only in
//! passing (a busy view between two pages), which no wait for the end state would see.
//!
//!     bool busySeen = false;
//!     const EveryTurn watch([&] { busySeen = busySeen || busyShown(); });
class EveryTurn final
{
public:
    explicit EveryTurn(std::function<void()> look)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(look));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace testsupport
