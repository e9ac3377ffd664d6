/*
 * Unpacks a zip archive into a new folder, or takes the single entry "updater.exe" out of one,
 * with a blocking and a worker-thread form of each. The full unpacking walks the archive twice:
 * the first pass checks and counts the entries, the second writes them by the list the first one
 * made. Both jobs copy through copyEntry(), which looks at the shared stop flag between chunks.
 * Failures come back as text in the result, not as exceptions, and files already written are left
 * in place.
 */
#include "shell/update/update_unpack.h"

#include "core/zip/zip_reader.h"
#include "shell/update/update_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent>

namespace shell::update {

namespace {

// The stop flag is checked once per chunk, so a stop request waits for at most 256 KiB of copying.
constexpr qint64 kChunk = 256 * 1024;

bool stopped(const StopFlag &stop)
{
    // An empty pointer is allowed and means that the work cannot be stopped.
    return stop && stop->load();
}

// Takes the result by value and returns it changed, so the counts gathered up to the failure are
// kept beside the error.
UnpackResult failed(UnpackResult result, QString error)
{
    result.ok = false;
    result.error = std::move(error);
    return result;
}

//! Copies the entry `zip` stands on into a new file at `path`; an empty text when it worked.
QString copyEntry(core::ZipReader &zip, const QString &path, const StopFlag &stop)
{
    const std::unique_ptr<core::ZipEntryDevice> in = zip.openCurrentEntry();
    if (!in)
        return QStringLiteral("cannot read the entry (zip error %1)").arg(zip.error());
    QFile out(path);
    // Truncate replaces the content of a file already at this path, so no old bytes remain behind
    // a shorter new one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot create %1: %2").arg(path, out.errorString());
    // Filling the buffer with zeros would be wasted work: read() overwrites it, and just the
    // `count` bytes it delivered are written out.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        if (stopped(stop))
            return QStringLiteral("stopped");
        // Below zero is a read error, zero is the end of the entry; an empty entry ends at once
        // and leaves an empty file.
        const qint64 count = in->read(buffer.data(), buffer.size());
        if (count < 0)
            return QStringLiteral("cannot read the entry (zip error %1)").arg(in->error());
        if (count == 0)
            break;
        if (out.write(buffer.constData(), count) != count)
            return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
    }
    // Closing the entry checks its CRC.
    in->close();
    // The verdict comes after the data is on its way to disk, so a damaged entry leaves a file
    // behind and the returned text is what marks it as bad.
    if (in->error() != 0)
        return QStringLiteral("the entry is damaged (zip error %1)").arg(in->error());
    // QFile buffers its writes, so a full disk may show up only here. close() returns nothing,
    // which is why the flush is checked before it.
    if (!out.flush())
        return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
    out.close();
    return {};
}

} // namespace

UnpackResult unpackArchive(const QString &archivePath, const QString &targetFolder,
                           const std::function<void(int, int)> &onFileWritten, const StopFlag &stop)
{
    // exists() follows links, so a link whose target is missing counts as absent; the isSymLink()
    // test below catches that case.
    UnpackResult result;
    // A new folder only: one that is already there (or a link planted in its place) could
    // point anywhere.
    if (QFileInfo(targetFolder).exists() || QFileInfo(targetFolder).isSymLink())
        return failed(result, QStringLiteral("the extraction folder exists already"));
    if (!QDir().mkpath(targetFolder))
        return failed(result, QStringLiteral("cannot create the extraction folder"));
    const QDir target(targetFolder);
    // The slash at the end matters for the prefix test: with root "/tmp/new/", the path
    // "/tmp/new2/a" does not match, though it would match "/tmp/new".
    const QString root = QDir::cleanPath(target.absolutePath()) + u'/';

    core::ZipReader zip(archivePath);
    if (!zip.open())
        return failed(result,
                      QStringLiteral("cannot open the archive (zip error %1)").arg(zip.error()));

    // Every name is judged before the first byte is written.
    struct Entry
    {
        QString relative;
        bool folder = false;
    };
    // Holds folders as well as files, in archive order, so that the second pass can find its entry
    // by position.
    QList<Entry> entries;
    for (bool more = zip.goToFirstEntry(); more; more = zip.goToNextEntry()) {
        const std::optional<core::ZipEntryInfo> info = zip.currentEntry();
        if (!info)
            break; // the directory is damaged: error() says how
        const QString &name = info->name;
        const std::optional<QString> relative = safeEntryPath(name);
        if (!relative)
            return failed(
                result, QStringLiteral("the entry \"%1\" leaves the extraction folder").arg(name));
        // A link written to disk could send a later entry, whose own name looks harmless, to a
        // place outside the folder.
        if (info->symbolicLink)
            return failed(result, QStringLiteral("the entry \"%1\" is a link").arg(name));
        // A second check, on the full path with its ".." parts resolved, that does not depend on
        // the name check above.
        const QString path = QDir::cleanPath(target.absoluteFilePath(*relative));
        if (!path.startsWith(root))
            return failed(
                result, QStringLiteral("the entry \"%1\" leaves the extraction folder").arg(name));
        const bool folder = isFolderEntry(name);
        entries.append({*relative, folder});
        if (!folder)
            ++result.countedFiles;
    }
    // The loop ends the same way at the last entry and on an error, so the error code has to tell
    // them apart before anything is written.
    if (zip.error() != 0)
        return failed(
            result,
            QStringLiteral("cannot read the archive's directory (zip error %1)").arg(zip.error()));
    // Announces the total before the first file. With three files the calls are (0, 3), (1, 3),
    // (2, 3) and (3, 3).
    if (onFileWritten)
        onFileWritten(0, result.countedFiles);

    qsizetype index = 0;
    // The index advances in the loop header, so the `continue` for folders keeps it in step too.
    for (bool more = zip.goToFirstEntry(); more; more = zip.goToNextEntry(), ++index) {
        if (stopped(stop))
            return failed(result, QStringLiteral("stopped"));
        // More entries than in the first pass means that this one was not checked, so it is
        // refused.
        if (index >= entries.size())
            return failed(result, QStringLiteral("the archive changed while it was read"));
        const Entry &entry = entries.at(index);
        const QString path = target.absoluteFilePath(entry.relative);
        if (entry.folder) {
            if (!QDir().mkpath(path))
                return failed(result, QStringLiteral("cannot create the folder %1").arg(path));
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent folder is created
        // for each file.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return failed(result, QStringLiteral("cannot create the folder of %1").arg(path));
        const QString error = copyEntry(zip, path, stop);
        if (!error.isEmpty())
            return failed(result, error);
        ++result.writtenFiles;
        if (onFileWritten)
            onFileWritten(result.writtenFiles, result.countedFiles);
    }
    if (zip.error() != 0)
        return failed(result,
                      QStringLiteral("cannot read the archive (zip error %1)").arg(zip.error()));
    result.ok = true;
    return result;
}

UnpackResult extractUpdater(const QString &archivePath, const QString &targetPath,
                            const StopFlag &stop)
{
    UnpackResult result;
    core::ZipReader zip(archivePath);
    if (!zip.open())
        return failed(result,
                      QStringLiteral("cannot open the archive (zip error %1)").arg(zip.error()));
    for (bool more = zip.goToFirstEntry(); more; more = zip.goToNextEntry()) {
        const std::optional<core::ZipEntryInfo> info = zip.currentEntry();
        if (!info)
            break; // the directory is damaged: error() says how
        // The comparison is exact and case-sensitive: "Updater.exe" and "bin/updater.exe" are
        // passed over.
        if (info->name != QLatin1String("updater.exe") || info->symbolicLink)
            continue;
        ++result.countedFiles;
        const QString error = copyEntry(zip, targetPath, stop);
        if (!error.isEmpty())
            return failed(result, error);
        ++result.writtenFiles;
        // The first match ends the search. If there is none, the result is ok with writtenFiles at
        // 0, which is how a caller can tell the two cases apart.
        break;
    }
    if (zip.error() != 0)
        return failed(result,
                      QStringLiteral("cannot read the archive (zip error %1)").arg(zip.error()));
    result.ok = true;
    return result;
}

QFuture<UnpackResult> unpackArchiveAsync(const QString &archivePath, const QString &targetFolder,
                                         const StopFlag &stop)
{
    // QtConcurrent copies the arguments for the worker, so the caller's strings need not outlive
    // this call. The copied flag still points to the same atomic, so setting it reaches the
    // running job; cancelling the future alone does not interrupt the copying.
    return QtConcurrent::run(
        [](QPromise<UnpackResult> &promise, const QString &archive, const QString &folder,
           const StopFlag &flag) {
            const auto report = [&promise](int written, int counted) {
                // The call with 0 written files comes first and sets the range, before any later
                // value is reported.
                if (written == 0)
                    promise.setProgressRange(0, counted);
                promise.setProgressValue(written);
            };
            promise.addResult(unpackArchive(archive, folder, report, flag));
        },
        archivePath, targetFolder, stop);
}

QFuture<UnpackResult> extractUpdaterAsync(const QString &archivePath, const QString &targetPath,
                                          const StopFlag &stop)
{
    // No progress is reported for a single file, so the worker needs no promise and its return
    // value becomes the future's result.
    return QtConcurrent::run(
        [](const QString &archive, const QString &target, const StopFlag &flag) {
            return extractUpdater(archive, target, flag);
        },
        archivePath, targetPath, stop);
}

} // namespace shell::update
