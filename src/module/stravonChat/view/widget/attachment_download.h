#pragma once

// "indir" of an attachment: the file is fetched from the storage host with the session and
// saved into the downloads folder. The address that carries the session never leaves the
// program, and no other host is ever asked.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QWidget;

namespace stravonChat {

//! How a download ended; `message` is a translation key's text for the user.
struct DownloadOutcome
{
    bool saved = false;
    QString path;
    QString message;
};

class AttachmentDownload
{
public:
    //! The address to fetch a stored file's "fileName" from: only an http(s) address of the
    //! storage host (the media server's scheme, host and port); none for anything else.
    static std::optional<QUrl> storageAddress(const QString &fileName);
    //! The name to save under: the address's last segment, reduced to plain characters;
    //! "dosya" when nothing is left.
    static QString saveName(const QUrl &address);
    //! A path in `folder` that does not exist yet: "name", "name (2).ext", ...
    static QString freePath(const QString &folder, const QString &name);

    //! Fetches and saves; never throws. The outcome is also shown as a toast over `context`.
    static QCoro::Task<DownloadOutcome> save(QString fileName, QWidget *context);
    //! Replaces the network access (tests); null restores the default.
    static void setNetworkAccess(QNetworkAccessManager *access);
};

} // namespace stravonChat
