#pragma once

// Zip archives written at test time through the system's minizip (the program's one zip
// library): the entries in the order given, names stored exactly as given.
//
//     const QByteArray archive = testsupport::zipArchive({{"app/", {}}, {"app/a.txt", "a"}});

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

//! One entry of a test archive.
struct ZipFileEntry
{
    QString name;         //!< as stored, flagged as UTF-8; a trailing "/" makes a folder
    QByteArray data;      //!< deflated into the archive
    quint32 unixMode = 0; //!< a Unix mode stored with the entry (0120777 a link); 0 for none
};

//! The archive holding `entries`; empty when minizip fails.
QByteArray zipArchive(const QList<ZipFileEntry> &entries);

} // namespace testsupport
