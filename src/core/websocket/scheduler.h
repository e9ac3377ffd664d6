#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace core {

//! Starts timers for code whose timing tests must drive without waiting (keep-alive, reconnect
//! delays). Production uses QtScheduler; tests inject a manual one that they advance by hand.
class Scheduler
{
public:
    //! A running timer; destroying the handle cancels it.
    class Timer
    {
    public:
        virtual ~Timer() = default;
    };

    virtual ~Scheduler() = default;

    //! Calls `callback` once after `delay`.
    virtual std::unique_ptr<Timer> singleShot(std::chrono::milliseconds delay,
                                              std::function<void()> callback) = 0;
    //! Calls `callback` every `interval` until the handle is destroyed.
    virtual std::unique_ptr<Timer> periodic(std::chrono::milliseconds interval,
                                            std::function<void()> callback) = 0;
};

//! Timers of the calling thread's event loop.
class QtScheduler final : public Scheduler
{
public:
    std::unique_ptr<Timer> singleShot(std::chrono::milliseconds delay,
                                      std::function<void()> callback) override;
    std::unique_ptr<Timer> periodic(std::chrono::milliseconds interval,
                                    std::function<void()> callback) override;
};

} // namespace core
