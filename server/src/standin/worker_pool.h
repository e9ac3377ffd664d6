#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace standin {

//! A fixed set of threads that run jobs in the order they were handed over. The server answers
//! requests on them, so that one slow request (a large report) holds one thread, not the
//! listener. Each thread calls `atThreadEnd` before it ends (to close its store connection).
class WorkerPool
{
public:
    WorkerPool() = default;
    //! Stops the threads (see stop()).
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    //! Starts `threads` threads (at least one). Starting a running pool does nothing.
    void start(int threads, std::function<void()> atThreadEnd = {});
    //! Lets the jobs that run end, drops the ones still waiting and ends the threads.
    void stop();
    bool isRunning() const;
    int threadCount() const;

    //! Runs `job` on one of the threads; false (and nothing runs) when the pool is stopped.
    //! A job must not throw.
    bool submit(std::function<void()> job);

private:
    void run();

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::function<void()> m_atThreadEnd;
    bool m_stopping = false;
};

} // namespace standin
