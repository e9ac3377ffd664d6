/*
 * Creates folders and files with owner-only rights and removes group and other rights from those
 * already there. createFolder only builds what is missing, and both secureDataFolder and
 * securePrivateFile call it before they tighten anything. Failures are logged and returned as
 * false, never thrown.
 */
#include "core/secure/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

namespace core::secure {

Q_DECLARE_LOGGING_CATEGORY(lcSecure)

namespace {

constexpr auto kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadUser | QFileDevice::WriteUser;
constexpr auto kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;
constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Owner bits and the "user" bits Qt reports for the current user are the same thing here.
bool tighten(const QString &path, QFileDevice::Permissions wanted)
{
    const QFileDevice::Permissions now = QFile::permissions(path);
    // Rights change only when group or others hold some: 0644 becomes 0600, while 0400 stays as it
    // is.
    if (!(now & kOthers))
        return true;
    if (QFile::setPermissions(path, wanted))
        return true;
    qCWarning(lcSecure).noquote() << "[Secure] could not make" << path << "private";
    return false;
}

} // namespace

namespace PrivateFiles {

bool createFolder(const QString &folder)
{
    // Cleaning drops a trailing slash; otherwise the parent of "/a/b/" would be "/a/b", and the
    // walk below would list the same folder twice.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // The missing parts, outermost first.
    QStringList missing;
    // With only "/a" present, "/a/b/c" gives "/a/b", then "/a/b/c". mkdir makes one level at a
    // time, so the loop below needs this order.
    for (QString part = absolute; !QFileInfo::exists(part);) {
        missing.prepend(part);
        const QString parent = QFileInfo(part).absolutePath();
        // The root is its own parent, so the walk must stop there.
        if (parent == part)
            break;
        part = parent;
    }
    // A failed mkdir is accepted if the folder exists by then, for instance because another
    // process made it first.
    for (const QString &part : std::as_const(missing)) {
        // Created with its rights in one step: never a moment where others may enter it.
        if (!QDir().mkdir(part, kOwnerFolder) && !QFileInfo(part).isDir()) {
            qCWarning(lcSecure).noquote() << "[Secure] could not create" << part;
            return false;
        }
    }
    return true;
}

bool secureDataFolder(const QString &folder)
{
    if (!createFolder(folder))
        return false;
    bool ok = tighten(folder, kOwnerFolder);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Changing rights follows a link to its target, which may lie outside the folder, so links
        // are skipped. tighten stands before `&& ok` so that one failure does not keep later files
        // from being tightened.
        if (!entry.isSymLink())
            ok = tighten(entry.absoluteFilePath(), kOwnerFile) && ok;
    }
    return ok;
}

bool securePrivateFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        if (!createFolder(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        // NewOnly: a file that appeared meanwhile is not truncated; it is tightened below.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            return true;
        if (!QFileInfo::exists(path)) {
            qCWarning(lcSecure).noquote()
                << "[Secure] could not create" << path << ":" << file.errorString();
            return false;
        }
    }
    return tighten(path, kOwnerFile);
}

bool isOwnerOnly(const QString &path)
{
    // A missing path reports no rights at all and would pass as private without the existence
    // test.
    return QFileInfo::exists(path) && !(QFile::permissions(path) & kOthers);
}

} // namespace PrivateFiles

} // namespace core::secure
