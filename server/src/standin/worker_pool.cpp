/*
 * Runs jobs on threads that share one queue, guarded by one mutex and one wait condition. submit()
 * queues a job and wakes a thread, and run() takes it from the front.
 */
#include "standin/worker_pool.h"

#include <QMutexLocker>

namespace standin {

WorkerPool::~WorkerPool()
{
    stop();
}

void WorkerPool::start(int threads, std::function<void()> atThreadEnd)
{
    QMutexLocker lock(&m_mutex);
    if (!m_threads.empty())
        return;
    m_stopping = false;
    m_atThreadEnd = std::move(atThreadEnd);
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { run(); });
}

void WorkerPool::stop()
{
    std::vector<std::thread> threads;
    std::deque<std::function<void()>> dropped;
    {
        QMutexLocker lock(&m_mutex);
        if (m_threads.empty())
            return;
        m_stopping = true;
        // Threads and waiting jobs are moved out under the lock but joined after its release,
        // because run() needs the mutex to see m_stopping.
        threads.swap(m_threads);
        dropped.swap(m_jobs);
        m_wake.wakeAll();
    }
    for (std::thread &thread : threads)
        thread.join();
    // The jobs that never ran go here, on the stopping thread, with what they hold.
    dropped.clear();
}

bool WorkerPool::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return !m_threads.empty() && !m_stopping;
}

int WorkerPool::threadCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_threads.size());
}

bool WorkerPool::submit(std::function<void()> job)
{
    QMutexLocker lock(&m_mutex);
    if (m_threads.empty() || m_stopping)
        return false;
    m_jobs.push_back(std::move(job));
    m_wake.wakeOne();
    return true;
}

void WorkerPool::run()
{
    for (;;) {
        std::function<void()> job;
        {
            QMutexLocker lock(&m_mutex);
            // Waits in a loop, since a woken thread may find the job already taken.
            while (m_jobs.empty() && !m_stopping)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Called without the lock, so other threads can fetch jobs meanwhile.
        job();
    }
    if (m_atThreadEnd)
        m_atThreadEnd();
}

} // namespace standin
