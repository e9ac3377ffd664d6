/*
 * Builds a zip archive in memory: minizip writes through the core's device functions into a
 * QBuffer, whose bytes become the result. Each entry passes through open, write and close in that
 * order, and the first failure ends the loop. The archive itself is closed after success and
 * failure alike, so a caller gets a finished archive or an empty array.
 */
#include "support/zip_writer.h"

#include "core/zip/zip_device_io.h"

#include <QBuffer>
#include <minizip/zip.h>

namespace testsupport {

namespace {

// "Version made by": zip 2.0, and in the upper byte the system whose attributes the entry
// carries (3: Unix).
constexpr uLong kMadeByDos = 20;
constexpr uLong kMadeByUnix = (3 << 8) | 20;
constexpr uLong kUtf8NameFlag = 1 << 11;
constexpr int kMemoryLevel = 8;

} // namespace

QByteArray zipArchive(const QList<ZipFileEntry> &entries)
{
    QBuffer buffer;
    zlib_filefunc64_def functions = core::deviceFileFunctions();
    zipFile zip = zipOpen2_64(&buffer, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        return {};
    bool ok = true;
    for (const ZipFileEntry &entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mon = 0;
        info.tmz_date.tm_mday = 15;
        info.tmz_date.tm_hour = 12;
        // The mode belongs in the upper 16 bits; 0 leaves the field empty and selects kMadeByDos
        // below.
        info.external_fa = uLong(entry.unixMode) << 16;
        const QByteArray name = entry.name.toUtf8();
        ok = zipOpenNewFileInZip4_64(
                 zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                 Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0,
                 entry.unixMode ? kMadeByUnix : kMadeByDos, kUtf8NameFlag, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) ==
                 ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok)
            break;
    }
    // zipClose writes the central directory, so the buffer is complete only after it.
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    return ok ? buffer.data() : QByteArray();
}

} // namespace testsupport
