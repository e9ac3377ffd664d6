#pragma once

#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <deque>
#include <memory>

namespace core {

//! A mutex for coroutines on one thread: `auto lock = co_await mutex.lock();` suspends until the
//! holder releases it, without blocking the event loop. Waiters are served first come, first
//! served; the next one is resumed from the event loop, never inside the releasing call.
class AsyncMutex
{
public:
    class Lock
    {
    public:
        Lock() = default;
        explicit Lock(AsyncMutex *mutex)
            : m_mutex(mutex)
        {}
        Lock(Lock &&other) noexcept
            : m_mutex(std::exchange(other.m_mutex, nullptr))
        {}
        Lock &operator=(Lock &&other) noexcept
        {
            if (this != &other) {
                release();
                m_mutex = std::exchange(other.m_mutex, nullptr);
            }
            return *this;
        }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
        ~Lock() { release(); }

        void release()
        {
            if (m_mutex)
                std::exchange(m_mutex, nullptr)->unlock();
        }

    private:
        AsyncMutex *m_mutex = nullptr;
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex &) = delete;
    AsyncMutex &operator=(const AsyncMutex &) = delete;

private:
    //! One suspended `lock()`: its coroutine, and whether it was given the lock or went away.
    struct Waiter
    {
        std::coroutine_handle<> handle;
        bool granted = false; //!< the lock is its own, its resumption is on the way
        bool resumed = false;
        bool gone = false; //!< its coroutine was destroyed while it waited
    };

public:
    //! The awaitable of `lock()`. A coroutine destroyed while it waits leaves the queue, and one
    //! destroyed after it was given the lock, before it ran, passes the lock on: nothing resumes
    //! a destroyed coroutine.
    class Awaiter
    {
    public:
        explicit Awaiter(AsyncMutex *mutex)
            : m_mutex(mutex)
        {}
        // GCC 12 copies awaiters of prvalues before they run: a copy is a fresh awaiter, only
        // the one that suspended holds the place in the queue.
        Awaiter(const Awaiter &other)
            : m_mutex(other.m_mutex)
        {}
        Awaiter &operator=(const Awaiter &) = delete;
        ~Awaiter()
        {
            if (!m_waiter || m_waiter->resumed)
                return;
            m_waiter->gone = true;
            if (m_waiter->granted)
                m_mutex->unlock();
        }

        bool await_ready() const noexcept
        {
            if (m_mutex->m_locked)
                return false;
            m_mutex->m_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            m_waiter = std::make_shared<Waiter>();
            m_waiter->handle = waiter;
            m_mutex->m_waiters.push_back(m_waiter);
        }
        Lock await_resume() const noexcept { return Lock(m_mutex); }

    private:
        AsyncMutex *m_mutex;
        std::shared_ptr<Waiter> m_waiter;
    };

    [[nodiscard]] Awaiter lock() { return Awaiter(this); }
    bool isLocked() const { return m_locked; }
    std::size_t waiting() const
    {
        return std::size_t(std::count_if(m_waiters.begin(), m_waiters.end(),
                                         [](const auto &waiter) { return !waiter->gone; }));
    }

private:
    void unlock()
    {
        // Ownership passes straight to the next waiter still there: the mutex stays locked.
        while (!m_waiters.empty()) {
            const std::shared_ptr<Waiter> next = m_waiters.front();
            m_waiters.pop_front();
            if (next->gone)
                continue;
            next->granted = true;
            QTimer::singleShot(0, [next] {
                if (next->gone)
                    return; // destroyed meanwhile; its awaiter passed the lock on
                next->resumed = true;
                next->handle.resume();
            });
            return;
        }
        m_locked = false;
    }

    bool m_locked = false;
    std::deque<std::shared_ptr<Waiter>> m_waiters;
};

} // namespace core
