#pragma once

// Reading zip archives (spreadsheet packages, update packages) through the system's minizip,
// loaded when an archive is first read (minizip_entry.h). minizip is the one zip library of
// the program: the web engine and libxlsxwriter load it too, and a second library exporting
// the same function names beside it made one bind to the other's (the Excel export crashed in
// the first zipOpen3 call). Nothing here trusts the archive: sizes it declares are not caps,
// and a damaged entry shows when its reading ends.

#include <QFile>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

namespace core {

//! What the archive's directory says of one entry.
struct ZipEntryInfo
{
    QString name;              //!< as stored, read as UTF-8
    bool symbolicLink = false; //!< stored with the mode of a Unix link
};

class ZipEntryDevice;

//! One zip archive open for reading: its entries in their stored order, one open at a time.
class ZipReader final
{
public:
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    //! Opens the archive and finds its directory; false when it is no readable zip archive.
    bool open();
    //! minizip's code of the last failure (negative); 0 while nothing failed.
    int error() const { return m_error; }

    //! Stand on the first, the next entry; false past the last one (error() stays 0) or when
    //! the directory is damaged (error() says how).
    bool goToFirstEntry();
    bool goToNextEntry();
    //! Stands on the first entry named `name`; false when there is none.
    bool goToEntry(const QString &name, Qt::CaseSensitivity sensitivity);
    //! The entry stood on; nothing when its directory record cannot be read.
    std::optional<ZipEntryInfo> currentEntry();

    //! The entry stood on, open for reading; nullptr when it cannot be read (encrypted, an
    //! unknown method, a damaged header). Opening another entry ends this one's reading; the
    //! device must not outlive the reader.
    std::unique_ptr<ZipEntryDevice> openCurrentEntry();

private:
    friend class ZipEntryDevice;
    bool moved(int code);

    QFile m_file;
    void *m_archive = nullptr;
    ZipEntryDevice *m_openEntry = nullptr;
    int m_error = 0;
};

//! The unpacked bytes of one archive entry, read in order.
class ZipEntryDevice final : public QIODevice
{
public:
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    //! Ends the reading. Read to its end, a damaged entry (whose bytes do not match their
    //! checksum) sets error() here.
    void close() override;
    //! minizip's code of the failure (negative); 0 while nothing failed.
    int error() const { return m_error; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend class ZipReader;
    explicit ZipEntryDevice(ZipReader *reader);
    void detach();

    ZipReader *m_reader;
    int m_error = 0;
    bool m_ended = false;
};

} // namespace core
