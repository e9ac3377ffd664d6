/*
 * Walks the entries of a zip archive and unpacks one at a time through a QIODevice. open() must
 * succeed first; the goTo methods then choose an entry, currentEntry() describes it and
 * openCurrentEntry() returns a device for its bytes. Reader and device point at each other while
 * an entry is being read, and detach() cuts both links so that neither uses the other after it is
 * closed or destroyed.
 */
#include "core/zip/zip_reader.h"

#include "core/app/plugin_library.h"
#include "core/zip/minizip_entry.h"
#include "core/zip/zip_device_io.h"

#include <QByteArray>
#include <algorithm>

namespace core {

namespace {

// The upper half of an entry's external attributes holds its Unix mode when one was stored.
constexpr uLong kFileTypeMask = 0170000;
// A stored mode of 0120777 masked with 0170000 leaves 0120000, a link; 0100644 leaves 0100000, an
// ordinary file.
constexpr uLong kSymbolicLinkType = 0120000;
// minizip reads at most an unsigned int per call.
constexpr qint64 kLargestRead = 1 << 30;

// Null when the library cannot be loaded (logged then); every call below follows an archive
// ZipReader::open opened with it.
const MinizipEntry *minizip()
{
    // Loaded once, on the first call. A failed load is remembered as null and not tried again.
    static const MinizipEntry *const entry = pluginTable<MinizipEntry>(kZipLibrary);
    return entry;
}

} // namespace

ZipReader::ZipReader(const QString &path)
    : m_file(path)
{}

ZipReader::~ZipReader()
{
    // A device still around afterwards must not reach the closed archive: once detached, its reads
    // fail and its close() skips minizip.
    if (m_openEntry)
        m_openEntry->detach();
    if (m_archive)
        minizip()->unzClose(m_archive);
}

bool ZipReader::open()
{
    if (m_archive)
        return true;
    zlib_filefunc64_def functions = deviceFileFunctions();
    const MinizipEntry *zip = minizip();
    // The address of m_file travels as minizip's path argument and arrives in openDevice() as the
    // device to open.
    m_archive = zip ? zip->unzOpen2_64(&m_file, &functions) : nullptr;
    if (!m_archive) {
        // minizip returns just null here, so a missing file, a damaged archive and a library that
        // did not load share this code.
        m_error = UNZ_BADZIPFILE;
        m_file.close();
        return false;
    }
    return true;
}

// Turns a minizip code into "stands on an entry". The end of the list is no error, and success
// leaves an earlier error code in place.
bool ZipReader::moved(int code)
{
    if (code == UNZ_OK)
        return true;
    if (code != UNZ_END_OF_LIST_OF_FILE)
        m_error = code;
    return false;
}

bool ZipReader::goToFirstEntry()
{
    if (!m_archive)
        return false;
    // minizip reads an empty archive's directory end as a damaged first entry.
    unz_global_info64 global{};
    const int code = minizip()->unzGetGlobalInfo64(m_archive, &global);
    if (code != UNZ_OK)
        return moved(code);
    return global.number_entry > 0 && moved(minizip()->unzGoToFirstFile(m_archive));
}

bool ZipReader::goToNextEntry()
{
    return m_archive && moved(minizip()->unzGoToNextFile(m_archive));
}

bool ZipReader::goToEntry(const QString &name, Qt::CaseSensitivity sensitivity)
{
    for (bool more = goToFirstEntry(); more; more = goToNextEntry()) {
        const std::optional<ZipEntryInfo> entry = currentEntry();
        // An entry whose directory record cannot be read is passed over and the search goes on.
        if (entry && entry->name.compare(name, sensitivity) == 0)
            return true;
    }
    return false;
}

std::optional<ZipEntryInfo> ZipReader::currentEntry()
{
    if (!m_archive)
        return std::nullopt;
    unz_file_info64 info{};
    int code =
        minizip()->unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (code != UNZ_OK) {
        m_error = code;
        return std::nullopt;
    }
    // The first call supplied the length. The buffer has no room for a terminator and needs none,
    // as QByteArray knows its size.
    QByteArray name(qsizetype(info.size_filename), Qt::Uninitialized);
    code = minizip()->unzGetCurrentFileInfo64(m_archive, &info, name.data(), uLong(name.size()),
                                              nullptr, 0, nullptr, 0);
    if (code != UNZ_OK) {
        m_error = code;
        return std::nullopt;
    }
    ZipEntryInfo entry;
    entry.name = QString::fromUtf8(name);
    entry.symbolicLink = ((info.external_fa >> 16) & kFileTypeMask) == kSymbolicLinkType;
    return entry;
}

std::unique_ptr<ZipEntryDevice> ZipReader::openCurrentEntry()
{
    if (!m_archive)
        return nullptr;
    // minizip has one current entry per archive. Closing the earlier device also clears
    // m_openEntry, so a failure below leaves no stale pointer.
    if (m_openEntry)
        m_openEntry->close();
    const int code = minizip()->unzOpenCurrentFile(m_archive);
    if (code != UNZ_OK) {
        m_error = code;
        return nullptr;
    }
    std::unique_ptr<ZipEntryDevice> device(new ZipEntryDevice(this));
    m_openEntry = device.get();
    return device;
}

ZipEntryDevice::ZipEntryDevice(ZipReader *reader)
    : m_reader(reader)
{
    // Unbuffered, so QIODevice does not read ahead and the end and error flags match what the
    // caller has asked for.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipEntryDevice::~ZipEntryDevice()
{
    close();
}

bool ZipEntryDevice::atEnd() const
{
    return !isOpen() || m_ended;
}

qint64 ZipEntryDevice::readData(char *data, qint64 maxSize)
{
    if (!m_reader || m_error != 0)
        return -1;
    if (m_ended || maxSize <= 0)
        return 0;
    // The count comes back as an int, so a larger request is cut to 1 GiB and the caller gets a
    // short read.
    const int count = minizip()->unzReadCurrentFile(m_reader->m_archive, data,
                                                    unsigned(std::min(maxSize, kLargestRead)));
    if (count < 0) {
        m_error = count;
        m_ended = true;
        return -1;
    }
    // The end is known only when a read yields nothing, so atEnd() can still be false after the
    // last byte was delivered.
    if (count == 0)
        m_ended = true;
    return count;
}

void ZipEntryDevice::close()
{
    if (m_reader) {
        // minizip compares the checksum here, so this must run before detach() drops the reader.
        // An error from an earlier read is kept over this code.
        const int code = minizip()->unzCloseCurrentFile(m_reader->m_archive);
        if (code != UNZ_OK && m_error == 0)
            m_error = code;
        detach();
    }
    if (isOpen())
        QIODevice::close();
}

void ZipEntryDevice::detach()
{
    // The reader's pointer is cleared only if it still names this device.
    if (m_reader && m_reader->m_openEntry == this)
        m_reader->m_openEntry = nullptr;
    m_reader = nullptr;
}

} // namespace core
