#pragma once

// A zip archive written in one pass, each entry deflated as its bytes arrive, so that an entry
// of a hundred megabytes is never held whole and the archive is complete the moment its last
// entry ends. zlib does the deflating (Qt loads it anyway); no zip library is involved, so the
// process keeps the one zip library it has (see "Build" in docs/architecture.md).

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QFile;

namespace report {

class ZipStreamWriter
{
public:
    //! Writes to `file`, open for writing and positioned at its start; the file stays the
    //! caller's. `level` is zlib's (1 fastest ... 9 smallest).
    explicit ZipStreamWriter(QFile &file, int level = 1);
    ~ZipStreamWriter();
    ZipStreamWriter(const ZipStreamWriter &) = delete;
    ZipStreamWriter &operator=(const ZipStreamWriter &) = delete;

    //! Starts an entry named `name` (ASCII); the previous one must have ended.
    bool beginEntry(const QByteArray &name);
    bool write(const char *data, qsizetype size);
    bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    //! Ends the current entry: its sizes and checksum go into its header.
    bool endEntry();
    //! An entry of `data` at once.
    bool addEntry(const QByteArray &name, const QByteArray &data);
    //! Writes the central directory; the archive is complete once it returns true.
    bool finish();

    //! Why the last call failed.
    QString error() const { return m_error; }

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint64 compressed = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };

    bool fail(const QString &why);
    bool put(const QByteArray &bytes);
    bool deflateInto(const char *data, qsizetype size, int flush);

    QFile &m_file;
    int m_level;
    struct Deflater;
    std::unique_ptr<Deflater> m_deflater;
    QList<Entry> m_entries;
    bool m_inEntry = false;
    quint16 m_dosTime = 0;
    quint16 m_dosDate = 0;
    QString m_error;
};

} // namespace report
