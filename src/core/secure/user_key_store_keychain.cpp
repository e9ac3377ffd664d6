// The Linux implementation of the per-user key store: the desktop's secret service through
// qtkeychain. On other platforms this file contributes nothing; see user_key_store_other.cpp.
#include "core/secure/user_key_store.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <QCoroSignal>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <qt6keychain/keychain.h>

namespace core::secure {

Q_DECLARE_LOGGING_CATEGORY(lcSecure)

namespace {

const QString kService = QStringLiteral("Stravon");
const QString kEntry = QStringLiteral("session-token-key");

UserKeyStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return UserKeyStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return UserKeyStore::Status::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return UserKeyStore::Status::Denied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return UserKeyStore::Status::Unavailable;
}

//! Whether a session bus, through which every secret service is reached, can be found at all:
//! the bus libraries look for its address in the environment, then for the per-user socket,
//! then start one on the X display. Without any of them a job only loads the keyring libraries
//! it can find and starts a bus thread to learn that there is nothing to ask (a headless start).
bool sessionBusFindable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

//! Starts the job and waits for it at most `timeout`. A job that does not answer in time is left
//! to delete itself whenever it finishes; the caller treats the store as unavailable.
QCoro::Task<bool> runJob(QKeychain::Job *job, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(false);
    QPointer<QKeychain::Job> guard(job);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, timeout);
    if (!finished) {
        if (guard)
            QObject::connect(guard.data(), &QKeychain::Job::finished, guard.data(),
                             &QObject::deleteLater);
        co_return false;
    }
    co_return true;
}

// The job may still be inside its own finished() emission when the coroutine resumes.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};
template <typename Job> using JobPtr = std::unique_ptr<Job, DeleteLater>;

class KeychainKeyStore final : public UserKeyStore
{
public:
    explicit KeychainKeyStore(std::chrono::milliseconds timeout)
        : m_timeout(timeout)
    {}

    QCoro::Task<ReadResult> readKey() override
    {
        if (!sessionBusFindable()) {
            qCDebug(lcSecure) << "[Secure] keychain not asked: no session bus";
            co_return ReadResult{Status::Unavailable, {}};
        }
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(kEntry);
        if (!co_await runJob(job, m_timeout)) {
            qCDebug(lcSecure) << "[Secure] keychain did not answer in time";
            co_return ReadResult{Status::Unavailable, {}};
        }
        JobPtr<QKeychain::ReadPasswordJob> owned(job);
        const Status status = statusOf(owned->error());
        if (status != Status::Ok) {
            qCDebug(lcSecure) << "[Secure] keychain read:" << owned->errorString();
            co_return ReadResult{status, {}};
        }
        co_return ReadResult{Status::Ok, owned->binaryData()};
    }

    QCoro::Task<Status> writeKey(QByteArray key) override
    {
        if (!sessionBusFindable())
            co_return Status::Unavailable;
        auto *job = new QKeychain::WritePasswordJob(kService);
        job->setKey(kEntry);
        job->setBinaryData(key);
        if (!co_await runJob(job, m_timeout))
            co_return Status::Unavailable;
        JobPtr<QKeychain::WritePasswordJob> owned(job);
        if (owned->error() != QKeychain::NoError)
            qCDebug(lcSecure) << "[Secure] keychain write:" << owned->errorString();
        co_return statusOf(owned->error());
    }

    QString name() const override { return QStringLiteral("keychain"); }

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace

std::unique_ptr<UserKeyStore> createPlatformKeyStore(std::chrono::milliseconds timeout)
{
    return std::make_unique<KeychainKeyStore>(timeout);
}

} // namespace core::secure

#endif // Q_OS_LINUX
