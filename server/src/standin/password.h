#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace standin {

//! PBKDF2-HMAC-SHA256 password hashes, stored as "pbkdf2-sha256$<iterations>$<salt>$<hash>"
//! (salt and hash in base64), so that the iteration count can grow without breaking old hashes.
namespace password {

constexpr int kDefaultIterations = 100000;

QString hash(const QString &plain, int iterations = kDefaultIterations);
//! Constant-time comparison of the derived key; false for any malformed stored value.
bool verify(const QString &plain, const QString &stored);

} // namespace password

//! Runs password hashing and checking on worker threads. PBKDF2 takes tens of milliseconds by
//! design; on the event loop ten sign-ins at once would hold every other request for as long.
//! Continuations attached with a context object (`future.then(server, ...)`) run back on that
//! object's thread. Jobs touch no store: they get texts and give texts.
class PasswordWorker
{
public:
    explicit PasswordWorker(int threads = 2);
    //! Waits for the jobs that have started.
    ~PasswordWorker();
    PasswordWorker(const PasswordWorker &) = delete;
    PasswordWorker &operator=(const PasswordWorker &) = delete;

    //! password::hash on a worker thread.
    QFuture<QString> hash(const QString &plain);
    //! password::verify on a worker thread.
    QFuture<bool> verify(const QString &plain, const QString &stored);

    //! Any password work (both steps of a change, say) as one job. `job` may only use what it
    //! holds: it runs on a worker thread.
    template <typename T> QFuture<T> submit(std::function<T()> job);

    //! Jobs handed over whose result has not yet been delivered.
    int jobsInFlight() const { return m_inFlight.load(); }

    //! For tests: runs on the worker thread before each job handed over after this call, to
    //! hold jobs (a semaphore) or make them slow. Set it while no job runs.
    void setBeforeEachJob(std::function<void()> hook) { m_beforeEachJob = std::move(hook); }

private:
    QThreadPool m_pool;
    std::atomic<int> m_inFlight{0};
    std::function<void()> m_beforeEachJob;
};

template <typename T> QFuture<T> PasswordWorker::submit(std::function<T()> job)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    ++m_inFlight;
    m_pool.start([this, promise, job = std::move(job), hook = m_beforeEachJob] {
        if (hook)
            hook();
        promise->addResult(job());
        --m_inFlight;
        promise->finish();
    });
    return future;
}

} // namespace standin
