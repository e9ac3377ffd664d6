/*
 * Writes a zip archive straight into a QFile, one deflated entry at a time, with zip64 fields for
 * values too large for the plain ones. beginEntry puts a local header with empty sizes, write
 * deflates and counts the bytes, endEntry goes back to fill in the header, and finish appends the
 * directory built from m_entries. The file must therefore be seekable, and entries cannot overlap.
 * The first failure stays in m_error, after which these steps do nothing but return false.
 */
#include "report/export/zip_stream_writer.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <zlib.h>

namespace report {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kZip64EndOfDirectory = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kVersion = 45; // zip64
constexpr quint16 kDeflated = 8;
constexpr quint64 kMax32 = 0xffffffffU;
// The zip64 field every local header carries (as minizip writes it): the sizes are known only
// once the entry ends, and one of them may then pass 4 GB.
constexpr quint16 kLocalExtraBytes = 20;
constexpr qsizetype kOutBytes = qsizetype(256) << 10;
// zlib counts its input in 32 bits.
constexpr qsizetype kLargestFeed = qsizetype(1) << 30;

void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

// Low half first, as zip wants little-endian numbers: 0x04034b50 goes out as 50 4B 03 04.
void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xffff));
    put16(out, quint16(value >> 16));
}

void put64(QByteArray &out, quint64 value)
{
    put32(out, quint32(value & kMax32));
    put32(out, quint32(value >> 32));
}

// A 32-bit field of all ones tells the reader to look in the zip64 data. The value 0xffffffff
// itself counts as too large, so finish() must test with >= as well.
quint32 clamped(quint64 value)
{
    return value >= kMax32 ? quint32(kMax32) : quint32(value);
}

} // namespace

// One zlib stream and output buffer serve all entries in turn; the checksum and the two counts
// belong to the current entry.
struct ZipStreamWriter::Deflater
{
    z_stream stream{};
    // Set once deflateInit2 has succeeded, so that deflateEnd runs only on an initialised stream.
    bool started = false;
    quint32 crc = 0;
    quint64 size = 0;
    quint64 compressed = 0;
    QByteArray out;

    ~Deflater()
    {
        if (started)
            deflateEnd(&stream);
    }
};

ZipStreamWriter::ZipStreamWriter(QFile &file, int level)
    : m_file(file)
    , m_level(level)
    , m_deflater(std::make_unique<Deflater>())
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Hours, minutes and seconds share 16 bits, so seconds are kept in steps of two. 13:45:31
    // gives 26624 + 1440 + 15 = 28079.
    m_dosTime = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    m_dosDate = quint16((std::max(date.year() - 1980, 0) << 9) | (date.month() << 5) | date.day());
}

ZipStreamWriter::~ZipStreamWriter() = default;

bool ZipStreamWriter::fail(const QString &why)
{
    // Later failures are often results of the first, so the first text is kept. Returning false
    // lets callers fail and return in one statement.
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

bool ZipStreamWriter::put(const QByteArray &bytes)
{
    if (m_file.write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot write the archive: ") + m_file.errorString());
    return true;
}

bool ZipStreamWriter::beginEntry(const QByteArray &name)
{
    if (!m_error.isEmpty())
        return false;
    if (m_inEntry)
        return fail(QStringLiteral("an entry began before the last ended"));
    Deflater &deflater = *m_deflater;
    if (!deflater.started) {
        // Raw deflate (negative window bits): the zip headers stand in for zlib's.
        if (deflateInit2(&deflater.stream, m_level, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return fail(QStringLiteral("cannot start deflating"));
        deflater.started = true;
        deflater.out.resize(kOutBytes);
    } else if (deflateReset(&deflater.stream) != Z_OK) {
        return fail(QStringLiteral("cannot restart deflating"));
    }
    deflater.crc = quint32(crc32(0L, Z_NULL, 0));
    deflater.size = 0;
    deflater.compressed = 0;

    Entry entry;
    entry.name = name;
    // Where the local header starts; endEntry() seeks from here and the directory points to it.
    entry.offset = quint64(m_file.pos());
    QByteArray header;
    header.reserve(30 + name.size() + kLocalExtraBytes);
    put32(header, kLocalHeader);
    put16(header, kVersion);
    put16(header, 0); // flags
    put16(header, kDeflated);
    put16(header, m_dosTime);
    put16(header, m_dosDate);
    put32(header, 0); // checksum and sizes, written once the entry ends
    put32(header, 0);
    put32(header, 0);
    put16(header, quint16(name.size()));
    put16(header, kLocalExtraBytes);
    header.append(name);
    // The extra field is a 2-byte id, a 2-byte length of 16, and two 64-bit sizes that stay zero
    // unless the entry turns out large.
    put16(header, kZip64Extra);
    put16(header, kLocalExtraBytes - 4);
    put64(header, 0);
    put64(header, 0);
    if (!put(header))
        return false;
    m_entries.append(entry);
    m_inEntry = true;
    return true;
}

bool ZipStreamWriter::deflateInto(const char *data, qsizetype size, int flush)
{
    Deflater &deflater = *m_deflater;
    z_stream &stream = deflater.stream;
    // Runs once even for no input, which endEntry() needs to finish the stream with Z_FINISH.
    do {
        const qsizetype feed = std::min(size, kLargestFeed);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream.avail_in = uInt(feed);
        // Only the last portion gets the caller's flush mode. For 2.5 GiB, the feeds of 1, 1 and
        // 0.5 GiB run with Z_NO_FLUSH, Z_NO_FLUSH and `flush`.
        const int mode = feed == size ? flush : Z_NO_FLUSH;
        int status = Z_OK;
        // A full output buffer means that more may be pending, so deflate is called again. When
        // finishing, it goes on until zlib reports the end of the stream.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(deflater.out.data());
            stream.avail_out = uInt(kOutBytes);
            status = deflate(&stream, mode);
            // Z_BUF_ERROR is let through: it only says that a call had nothing to do, as after
            // output that exactly filled the buffer.
            if (status == Z_STREAM_ERROR)
                return fail(QStringLiteral("deflating failed"));
            const qsizetype produced = kOutBytes - qsizetype(stream.avail_out);
            if (produced > 0) {
                if (m_file.write(deflater.out.constData(), produced) != produced)
                    return fail(QStringLiteral("cannot write the archive: ") +
                                m_file.errorString());
                deflater.compressed += quint64(produced);
            }
        } while (stream.avail_out == 0 || (mode == Z_FINISH && status != Z_STREAM_END));
        data += feed;
        size -= feed;
    } while (size > 0);
    return true;
}

bool ZipStreamWriter::write(const char *data, qsizetype size)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_inEntry)
        return fail(QStringLiteral("bytes written outside an entry"));
    if (size <= 0)
        return true;
    Deflater &deflater = *m_deflater;
    for (qsizetype done = 0; done < size;) {
        const qsizetype part = std::min(size - done, kLargestFeed);
        // The checksum covers the bytes before compression, as zip requires.
        deflater.crc =
            quint32(crc32(deflater.crc, reinterpret_cast<const Bytef *>(data + done), uInt(part)));
        done += part;
    }
    deflater.size += quint64(size);
    return deflateInto(data, size, Z_NO_FLUSH);
}

bool ZipStreamWriter::endEntry()
{
    if (!m_error.isEmpty())
        return false;
    if (!m_inEntry)
        return fail(QStringLiteral("no entry to end"));
    // Must come before the counts are read, as finishing still writes compressed bytes.
    if (!deflateInto(nullptr, 0, Z_FINISH))
        return false;
    m_inEntry = false;
    const Deflater &deflater = *m_deflater;
    Entry &entry = m_entries.last();
    entry.crc = deflater.crc;
    entry.size = deflater.size;
    entry.compressed = deflater.compressed;

    // If either size is too large, both 32-bit fields are set to all ones, because a local zip64
    // field has to hold both sizes.
    const bool large = entry.size >= kMax32 || entry.compressed >= kMax32;
    QByteArray sizes;
    put32(sizes, entry.crc);
    put32(sizes, large ? quint32(kMax32) : quint32(entry.compressed));
    put32(sizes, large ? quint32(kMax32) : quint32(entry.size));
    const qint64 end = m_file.pos();
    // The checksum lies 14 bytes in: 4 of signature and five 2-byte fields come before it.
    if (!m_file.seek(qint64(entry.offset) + 14) || !put(sizes))
        return fail(QStringLiteral("cannot complete an entry: ") + m_file.errorString());
    if (large) {
        QByteArray extra;
        put64(extra, entry.size);
        put64(extra, entry.compressed);
        // Past the 30 fixed bytes, the name, and the id and length of the extra field.
        if (!m_file.seek(qint64(entry.offset) + 30 + entry.name.size() + 4) || !put(extra))
            return fail(QStringLiteral("cannot complete an entry: ") + m_file.errorString());
    }
    // Back to the end of the data, or the next header would overwrite this entry.
    if (!m_file.seek(end))
        return fail(QStringLiteral("cannot complete an entry: ") + m_file.errorString());
    return true;
}

bool ZipStreamWriter::addEntry(const QByteArray &name, const QByteArray &data)
{
    return beginEntry(name) && write(data) && endEntry();
}

bool ZipStreamWriter::finish()
{
    if (!m_error.isEmpty())
        return false;
    if (m_inEntry)
        return fail(QStringLiteral("the archive ended inside an entry"));
    const quint64 directoryStart = quint64(m_file.pos());
    QByteArray directory;
    for (const Entry &entry : std::as_const(m_entries)) {
        // Unlike the local header, this holds only the values that overflow, in the order zip64
        // fixes. 5 GB deflated to 1 GB at offset 0 needs just the size: 8 bytes, or 12 with id and
        // length.
        QByteArray extra;
        if (entry.size >= kMax32)
            put64(extra, entry.size);
        if (entry.compressed >= kMax32)
            put64(extra, entry.compressed);
        if (entry.offset >= kMax32)
            put64(extra, entry.offset);
        put32(directory, kCentralHeader);
        put16(directory, kVersion); // made by
        put16(directory, kVersion); // needed
        put16(directory, 0);
        put16(directory, kDeflated);
        put16(directory, m_dosTime);
        put16(directory, m_dosDate);
        put32(directory, entry.crc);
        put32(directory, clamped(entry.compressed));
        put32(directory, clamped(entry.size));
        put16(directory, quint16(entry.name.size()));
        put16(directory, quint16(extra.isEmpty() ? 0 : extra.size() + 4));
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, clamped(entry.offset));
        directory.append(entry.name);
        if (!extra.isEmpty()) {
            put16(directory, kZip64Extra);
            put16(directory, quint16(extra.size()));
            directory.append(extra);
        }
    }
    // Measured before the closing records are appended to the same array, since it must cover the
    // entries alone.
    const quint64 directoryBytes = quint64(directory.size());
    const quint64 count = quint64(m_entries.size());
    if (directoryStart >= kMax32 || count >= 0xffff) {
        const quint64 recordStart = directoryStart + directoryBytes;
        put32(directory, kZip64EndOfDirectory);
        // The record's length without its signature and this field: 2 + 2 + 4 + 4 + 4 × 8 = 44.
        put64(directory, 44);
        put16(directory, kVersion);
        put16(directory, kVersion);
        put32(directory, 0);
        put32(directory, 0);
        put64(directory, count);
        put64(directory, count);
        put64(directory, directoryBytes);
        put64(directory, directoryStart);
        put32(directory, kZip64Locator);
        put32(directory, 0);
        // The locator tells where the zip64 record starts, which is right after the directory's
        // entries.
        put64(directory, recordStart);
        put32(directory, 1);
    }
    put32(directory, kEndOfDirectory);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, quint16(std::min<quint64>(count, 0xffff)));
    put16(directory, quint16(std::min<quint64>(count, 0xffff)));
    put32(directory, clamped(directoryBytes));
    put32(directory, clamped(directoryStart));
    put16(directory, 0); // comment
    if (!put(directory))
        return false;
    // QFile buffers its writes, so a full disk may show only here.
    if (!m_file.flush())
        return fail(QStringLiteral("cannot write the archive: ") + m_file.errorString());
    return true;
}

} // namespace report
