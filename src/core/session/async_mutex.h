#pragma once

#include <QTimer>
#include <coroutine>
#include <deque>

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

    struct Awaiter
    {
        AsyncMutex *mutex;
        bool await_ready() const noexcept
        {
            if (mutex->m_locked)
                return false;
            mutex->m_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { mutex->m_waiters.push_back(waiter); }
        Lock await_resume() const noexcept { return Lock(mutex); }
    };

    [[nodiscard]] Awaiter lock() { return Awaiter{this}; }
    bool isLocked() const { return m_locked; }
    std::size_t waiting() const { return m_waiters.size(); }

private:
    void unlock()
    {
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        // Ownership passes straight to the next waiter: the mutex stays locked meanwhile.
        const std::coroutine_handle<> next = m_waiters.front();
        m_waiters.pop_front();
        QTimer::singleShot(0, [next] { next.resume(); });
    }

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace core
