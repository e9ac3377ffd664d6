#include "core/secure/aes_gcm.h"
#include "core/secure/private_files.h"
#include "core/secure/user_key_store.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace core::secure {

Q_DECLARE_LOGGING_CATEGORY(lcSecure)

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

KeyFileStore::KeyFileStore(QString path)
    : m_path(std::move(path))
{}

QString KeyFileStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/session.key");
}

QCoro::Task<UserKeyStore::ReadResult> KeyFileStore::readKey()
{
    QFile file(m_path);
    if (!file.exists())
        co_return ReadResult{Status::NotFound, {}};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSecure) << "[Secure] key file cannot be read:" << file.errorString();
        co_return ReadResult{Status::Denied, {}};
    }
    const QByteArray key = file.read(kKeyLength + 1);
    if (key.size() != kKeyLength) {
        qCWarning(lcSecure) << "[Secure] key file has the wrong length; ignored";
        co_return ReadResult{Status::Denied, {}};
    }
    // A key file that others can read protects nothing; tighten it rather than refuse it.
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        file.setPermissions(kOwnerOnly);
    co_return ReadResult{Status::Ok, key};
}

QCoro::Task<UserKeyStore::Status> KeyFileStore::writeKey(QByteArray key)
{
    PrivateFiles::createFolder(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    // NewOnly with permissions creates the file 0600 in one step: no moment where it is readable
    // by others, and an existing key is never overwritten (that would orphan saved tokens).
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        qCWarning(lcSecure) << "[Secure] key file cannot be created:" << file.errorString();
        co_return Status::Denied;
    }
    if (file.write(key) != key.size() || !file.flush()) {
        file.close();
        file.remove();
        co_return Status::Denied;
    }
    co_return Status::Ok;
}

} // namespace core::secure
