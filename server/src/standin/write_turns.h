#pragma once

// The order in which writers get SQLite's write lock. SQLite lets whoever asks at the right
// moment take the lock: a writer that waits sleeps between its tries, and one that has just
// committed asks again at once, so under a steady stream of writes a waiter can wait out any
// time-out while others go ahead of it again and again.
//
// Inside one process the writers take turns in the order they arrived (a queue of tickets):
// only the writer whose turn it is asks the database. Between the processes sharing one file
// (a primary and a backup), a writer kept waiting by the other side says so with a shared lock
// on the first byte of the side file "<database>-writers" (an open-file-description lock, so
// two stores of one process see each other too); a writer that commits while the other side
// waits lets it go first before its own process's next writer asks. Under contention the
// processes so take the lock in turn, and no writer waits behind more than one of the other
// side's transactions per turn.

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <chrono>
#include <deque>

namespace standin {

class WriteTurns
{
public:
    using Clock = std::chrono::steady_clock;

    WriteTurns() = default;
    ~WriteTurns();
    WriteTurns(const WriteTurns &) = delete;
    WriteTurns &operator=(const WriteTurns &) = delete;

    //! Opens the side file beside `databasePath` ("<path>-writers"); without it (a failure, an
    //! in-memory database) the turns hold within this process only.
    void open(const QString &databasePath);
    void close();

    //! Waits for this writer's turn, in arrival order; false when `deadline` passed first
    //! (the writer then leaves the queue).
    bool take(Clock::time_point deadline);
    //! Ends the turn; the next writer in the queue goes.
    void release();
    //! Writers of this process waiting for their turn.
    int waiting();

    //! This process's writer waits for the database lock held by another process (or store).
    void markWaiting();
    void unmarkWaiting();
    //! After a commit: while a writer of another process waits, give it the lock first (at most
    //! `limit`).
    void letOthersGo(std::chrono::milliseconds limit = std::chrono::milliseconds(50));

private:
    bool othersWaiting() const;

    QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<quint64> m_queue;
    quint64 m_nextTicket = 0;
    bool m_held = false;
    int m_file = -1;
    bool m_marked = false;
};

} // namespace standin
