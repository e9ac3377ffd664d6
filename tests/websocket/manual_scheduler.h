#pragma once

#include "core/websocket/scheduler.h"

#include <QList>
#include <algorithm>
#include <memory>
#include <vector>

// Timers that run only when the test moves time forward, so that 25-second keep-alives and
// 30-second reconnect delays take no real time. Callbacks run inside advance(), on the test's
// thread, in the order they fall due.
class ManualScheduler final : public core::Scheduler
{
public:
    using ms = std::chrono::milliseconds;

    std::unique_ptr<Timer> singleShot(ms delay, std::function<void()> callback) override
    {
        return add(delay, false, std::move(callback));
    }
    std::unique_ptr<Timer> periodic(ms interval, std::function<void()> callback) override
    {
        return add(interval, true, std::move(callback));
    }

    //! Moves time forward by `by`, firing every timer that falls due on the way.
    void advance(ms by)
    {
        const ms target = m_now + by;
        for (;;) {
            std::erase_if(m_entries, [](const auto &entry) { return entry->cancelled; });
            const auto next = std::min_element(
                m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) {
                    return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
                });
            if (next == m_entries.end() || (*next)->due > target)
                break;
            const std::shared_ptr<Entry> entry = *next;
            m_now = entry->due;
            if (entry->periodic)
                entry->due += entry->interval;
            else
                m_entries.erase(next);
            // A copy: the callback may cancel (and so free) its own timer.
            const std::function<void()> callback = entry->callback;
            callback();
        }
        m_now = target;
    }

    //! The delays of the single-shot timers still waiting, in the order they were started.
    QList<ms> pendingSingleShots() const
    {
        QList<ms> delays;
        for (const auto &entry : m_entries) {
            if (!entry->cancelled && !entry->periodic)
                delays.append(entry->interval);
        }
        return delays;
    }

    //! The delays of every single-shot timer started so far, in order.
    QList<ms> startedSingleShots() const { return m_started; }

    //! The intervals of the running periodic timers.
    QList<ms> runningPeriodic() const
    {
        QList<ms> intervals;
        for (const auto &entry : m_entries) {
            if (!entry->cancelled && entry->periodic)
                intervals.append(entry->interval);
        }
        return intervals;
    }

private:
    struct Entry
    {
        ms due;
        ms interval;
        bool periodic;
        std::function<void()> callback;
        quint64 sequence;
        bool cancelled = false;
    };

    class Handle final : public Timer
    {
    public:
        explicit Handle(std::shared_ptr<Entry> entry)
            : m_entry(std::move(entry))
        {}
        ~Handle() override { m_entry->cancelled = true; }

    private:
        std::shared_ptr<Entry> m_entry;
    };

    std::unique_ptr<Timer> add(ms interval, bool periodic, std::function<void()> callback)
    {
        auto entry = std::make_shared<Entry>(
            Entry{m_now + interval, interval, periodic, std::move(callback), m_sequence++});
        m_entries.push_back(entry);
        if (!periodic)
            m_started.append(interval);
        return std::make_unique<Handle>(entry);
    }

    ms m_now{0};
    quint64 m_sequence = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
    QList<ms> m_started;
};
