/*
 * Queues this process's writers by ticket under one mutex and signals other processes through a
 * file lock. A writer calls take(), may mark itself as waiting while it tries for the database,
 * and ends with release(). letOthersGo() belongs between the commit and release(), so that this
 * process's next writer is still held back. Without a side file the marking calls do nothing and
 * the queue works alone.
 */
#include "standin/write_turns.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <algorithm>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace standin {

namespace {

// The byte a waiting writer holds a shared lock on.
struct flock waitingByte(short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    // Open-file-description locks require a zero l_pid.
    lock.l_pid = 0;
    return lock;
}

} // namespace

WriteTurns::~WriteTurns()
{
    close();
}

void WriteTurns::open(const QString &databasePath)
{
    close();
    if (databasePath.isEmpty() || databasePath.startsWith(u':'))
        return;
    const QByteArray path = (databasePath + QStringLiteral("-writers")).toLocal8Bit();
    m_file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

void WriteTurns::close()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    m_marked = false;
}

bool WriteTurns::take(Clock::time_point deadline)
{
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_queue.push_back(ticket);
    while (m_held || m_queue.front() != ticket) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than 1 ms left truncates to 0 and counts as timed out. The ticket has to leave the
        // queue, or the writers behind it would never reach the front.
        if (left.count() <= 0) {
            m_queue.erase(std::find(m_queue.begin(), m_queue.end(), ticket));
            m_changed.wakeAll();
            return false;
        }
        m_changed.wait(&m_mutex, QDeadlineTimer(left.count()));
    }
    m_queue.pop_front();
    m_held = true;
    return true;
}

void WriteTurns::release()
{
    QMutexLocker lock(&m_mutex);
    m_held = false;
    // All sleepers share one condition, so every one wakes and checks whether its ticket is at the
    // front.
    m_changed.wakeAll();
}

int WriteTurns::waiting()
{
    QMutexLocker lock(&m_mutex);
    return int(m_queue.size());
}

void WriteTurns::markWaiting()
{
    // Only the writer whose turn it is asks the database, so one mark at a time.
    if (m_file < 0 || m_marked)
        return;
    struct flock lock = waitingByte(F_RDLCK);
    m_marked = ::fcntl(m_file, F_OFD_SETLK, &lock) == 0;
}

void WriteTurns::unmarkWaiting()
{
    if (m_file < 0 || !m_marked)
        return;
    struct flock lock = waitingByte(F_UNLCK);
    ::fcntl(m_file, F_OFD_SETLK, &lock);
    m_marked = false;
}

bool WriteTurns::othersWaiting() const
{
    if (m_file < 0)
        return false;
    // Asks whether an exclusive lock could be had: not while another description holds its
    // shared one.
    struct flock lock = waitingByte(F_WRLCK);
    // F_OFD_GETLK sets F_UNLCK when nothing conflicts; this description's own mark never does.
    return ::fcntl(m_file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void WriteTurns::letOthersGo(std::chrono::milliseconds limit)
{
    const Clock::time_point until = Clock::now() + limit;
    while (othersWaiting() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

} // namespace standin
