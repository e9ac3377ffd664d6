#pragma once

#include <QFuture>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace shell::update {

//! How an unpacking ended.
struct UnpackResult
{
    bool ok = false;
    //! Why it failed (for the log; never shown): the archive, the entry or the file at fault.
    QString error;
    //! File entries of the archive (folders do not count) and how many of them were written.
    int countedFiles = 0;
    int writtenFiles = 0;
};

//! Set to stop an unpacking between two pieces of work; it then fails.
using StopFlag = std::shared_ptr<std::atomic_bool>;

//! Unpacks every entry of the zip archive at `archivePath` into `targetFolder` (created with its
//! parents). Every entry name is checked by `safeEntryPath` before anything is written: one
//! that could leave the folder fails the whole unpacking. `onFileWritten` hears the count of
//! written files after each one. Blocking: runs on a worker thread.
UnpackResult unpackArchive(const QString &archivePath, const QString &targetFolder,
                           const std::function<void(int written, int counted)> &onFileWritten,
                           const StopFlag &stop = {});

//! Writes the file entry named exactly "updater.exe" at the root of the zip archive at
//! `archivePath` to `targetPath`; every other entry is ignored. Fails when the archive cannot be
//! read or the file cannot be written; succeeds without writing when there is no such entry.
//! Blocking.
UnpackResult extractUpdater(const QString &archivePath, const QString &targetPath,
                            const StopFlag &stop = {});

//! `unpackArchive` on a worker thread; the future's progress value is the written files, its
//! range 0 to the counted files.
QFuture<UnpackResult> unpackArchiveAsync(const QString &archivePath, const QString &targetFolder,
                                         const StopFlag &stop);

//! `extractUpdater` on a worker thread.
QFuture<UnpackResult> extractUpdaterAsync(const QString &archivePath, const QString &targetPath,
                                          const StopFlag &stop);

} // namespace shell::update
