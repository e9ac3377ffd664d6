#pragma once

// Shared by the update tests: zip archives made at test time and a platform whose signatures,
// folders and process starts the test controls.

#include "shell/update/update_platform.h"
#include "support/zip_writer.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

namespace updatetest {

//! One entry of a test archive: a name as stored (a trailing "/" makes a folder) and its bytes.
using ZipEntry = QPair<QString, QByteArray>;

//! A zip archive holding `entries` in their order, names stored exactly as given.
inline QByteArray makeZip(const QList<ZipEntry> &entries)
{
    QList<testsupport::ZipFileEntry> files;
    for (const auto &[name, data] : entries)
        files.append({name, data});
    return testsupport::zipArchive(files);
}

//! Bytes that do not compress, so that an archive of them is as large as they are.
inline QByteArray noise(int size, quint32 seed = 7)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = seed;
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

inline const QString kOurSigner = QStringLiteral("CN=Stravon Yazilim, O=Stravon Yazilim, C=TR");

//! A platform under the test's control: every file is signed by us unless `signatures` says
//! otherwise (by file name); starts and exits are recorded, never done.
class FakePlatform final : public shell::update::UpdatePlatform
{
public:
    explicit FakePlatform(const QString &root)
        : appData(QDir(root).filePath(QStringLiteral("appdata")))
        , temporary(QDir(root).filePath(QStringLiteral("tmp")))
        , running(QDir(root).filePath(QStringLiteral("program/Stravon.exe")))
    {
        QDir().mkpath(temporary);
    }

    bool canVerifySignatures() const override { return verifier; }
    shell::update::CodeSignature verifySignature(const QString &filePath) const override
    {
        QMutexLocker lock(&m_mutex);
        verified.append(filePath);
        const QString name = QFileInfo(filePath).fileName();
        return signatures.value(name, {true, kOurSigner});
    }
    QString runningProgramPath() const override { return running; }
    QString localAppDataFolder() const override { return appData; }
    QString temporaryFolder() const override { return temporary; }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        started.append({program, arguments});
        return startWorks;
    }
    void exitProgram(int code) override { exits.append(code); }

    bool verifier = true;
    bool startWorks = true;
    QHash<QString, shell::update::CodeSignature> signatures;
    QString appData;
    QString temporary;
    QString running;
    mutable QStringList verified;
    QList<QPair<QString, QStringList>> started;
    QList<int> exits;

private:
    mutable QMutex m_mutex;
};

} // namespace updatetest
