#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

namespace core::secure {

//! Where the per-user key that protects saved session tokens is kept. One implementation file
//! per platform (the system keychain on Linux; DPAPI on Windows is still to be written) plus the
//! portable key file used where no platform store answers.
class UserKeyStore
{
public:
    enum class Status {
        Ok,
        NotFound,    //!< the store works but holds no key yet
        Unavailable, //!< no store service runs, or it did not answer in time
        Denied,      //!< the store runs but refuses now (locked, access denied)
    };
    struct ReadResult
    {
        Status status = Status::Unavailable;
        QByteArray key;
    };

    virtual ~UserKeyStore() = default;
    virtual QCoro::Task<ReadResult> readKey() = 0;
    virtual QCoro::Task<Status> writeKey(QByteArray key) = 0;
    //! A short name for the log ("keychain", "key file").
    virtual QString name() const = 0;
};

//! The platform's store, or none where this platform has no implementation yet.
//! `timeout` bounds each keychain call so that a hung service never blocks start-up.
std::unique_ptr<UserKeyStore> createPlatformKeyStore(std::chrono::milliseconds timeout);

//! The fallback: a random key in a file readable by its owner only (mode 0600).
class KeyFileStore final : public UserKeyStore
{
public:
    explicit KeyFileStore(QString path);

    QCoro::Task<ReadResult> readKey() override;
    QCoro::Task<Status> writeKey(QByteArray key) override;
    QString name() const override { return QStringLiteral("key file"); }

    //! `<user data folder>/session.key`.
    static QString defaultPath();

private:
    QString m_path;
};

} // namespace core::secure
