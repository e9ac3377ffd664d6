#pragma once

#include <QString>

namespace core::secure {

//! Owner-only rights for the client's own files: the data folder holds the preferences (saved
//! logins with the users' e-mail, phone and permissions) and the key file, so its folders are
//! 0700 and its files 0600. Where the platform has no POSIX rights the calls still succeed and
//! leave the platform's own protection in place.
namespace PrivateFiles {

//! Creates `folder` and any missing parent owner-only. Folders that already exist are left as
//! they are: a path handed in may lie in a shared folder that is not ours to change.
bool createFolder(const QString &folder);

//! Makes the client's own data folder owner-only: created so when missing, tightened when it is
//! open to others, and every file directly inside it tightened as well (left from earlier runs).
bool secureDataFolder(const QString &folder);

//! Creates `path` empty and owner-only when it is missing, and tightens it when it is readable by
//! others. Files rewritten by replacement (QSettings) keep the rights of the file they replace,
//! so a file made private before its first write stays private.
bool securePrivateFile(const QString &path);

//! True when nobody but the owner may read, write or enter `path`.
bool isOwnerOnly(const QString &path);

} // namespace PrivateFiles

} // namespace core::secure
