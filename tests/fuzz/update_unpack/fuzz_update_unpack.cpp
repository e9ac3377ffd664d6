// Unpacking an update package, on any archive. Properties:
//   - nothing is written outside the extraction folder, whatever the entries are called;
//   - an archive with a name that safeEntryPath refuses, or with a link, fails and leaves the
//     extraction folder without a file;
//   - a finished unpacking wrote every file entry it counted; progress never goes back;
//   - the updater lands at its target path or nowhere, and nothing else is written.
// Input: the first byte chooses the form. Even: the rest is the archive itself (a zip, or
// anything else). Odd: the rest describes entries (a name length, the name, a mode byte, a data
// length, the data, repeated), zipped here, so that the mutations reach the names rather than
// the zip's checks.

#include "fuzz_support.h"
#include "shell/update/update_rules.h"
#include "shell/update/update_unpack.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using shell::update::UnpackResult;

struct Described
{
    QByteArray archive;
    bool refusedName = false; //!< an entry safeEntryPath refuses
    bool link = false;        //!< an entry stored as a link
};

Described describedArchive(fuzz::Input &input)
{
    Described described;
    QList<testsupport::ZipFileEntry> entries;
    while (!input.atEnd() && entries.size() < 16) {
        testsupport::ZipFileEntry entry;
        // minizip stores a name up to its first NUL: judged is what is stored
        QByteArray name = input.bytes(input.byte() % 48);
        if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
            name.truncate(nul);
        entry.name = QString::fromUtf8(name);
        const uint8_t mode = input.byte();
        if (mode % 5 == 1)
            entry.unixMode = 0120777;
        else if (mode % 5 == 2)
            entry.unixMode = 0100755;
        entry.data = input.bytes(input.byte());
        described.refusedName =
            described.refusedName || !shell::update::safeEntryPath(entry.name).has_value();
        described.link = described.link || entry.unixMode == 0120777;
        entries.append(std::move(entry));
    }
    described.archive = testsupport::zipArchive(entries);
    return described;
}

//! Every file below `folder`, by absolute path.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir::cleanPath(it.next()));
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    static QTemporaryDir root;
    static int run = 0;
    const QString work = root.filePath(QStringLiteral("run%1").arg(++run));
    const QString archivePath = root.filePath(QStringLiteral("package.zip"));
    const QString target = QDir::cleanPath(work + QStringLiteral("/deep/ext"));

    fuzz::Input input(data, size);
    Described described;
    if (input.flag())
        described = describedArchive(input);
    else
        described.archive = input.rest();
    {
        QFile out(archivePath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(described.archive);
    }

    int lastWritten = -1;
    int counted = -1;
    const UnpackResult result = shell::update::unpackArchive(
        archivePath, target, [&lastWritten, &counted](int written, int total) {
            FUZZ_CHECK(written > lastWritten);
            FUZZ_CHECK(counted < 0 || total == counted);
            lastWritten = written;
            counted = total;
        });
    const QStringList written = filesBelow(work);
    for (const QString &file : written)
        FUZZ_CHECK(file.startsWith(target + u'/'));
    if (result.ok) {
        FUZZ_CHECK(result.writtenFiles == result.countedFiles);
        FUZZ_CHECK(written.size() <= result.writtenFiles);
        FUZZ_CHECK(!described.refusedName && !described.link);
    } else {
        FUZZ_CHECK(!result.error.isEmpty());
    }
    if (described.refusedName || described.link)
        FUZZ_CHECK(!result.ok && written.isEmpty());

    const QString updaterFolder = work + QStringLiteral("/updater");
    const QString updater = updaterFolder + QStringLiteral("/updater.exe");
    QDir().mkpath(updaterFolder);
    shell::update::extractUpdater(archivePath, updater);
    const QStringList updaterFiles = filesBelow(updaterFolder);
    FUZZ_CHECK(updaterFiles.isEmpty() || updaterFiles == QStringList{updater});

    QDir(work).removeRecursively();
    return 0;
}
