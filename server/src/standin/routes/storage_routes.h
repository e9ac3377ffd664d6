#pragma once

#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/http_listener.h"
#include "standin/multipart.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace standin {

class RecordStore;
struct RequestContext;
struct RouteSetup;

//! Stored files: where uploads land and the media server's answers for them. A stored file
//! is addressed as "private/<accountNo>/<folder>/<name>" below the media server's "/storage/",
//! and only a session of that club may load it; the client sends that session as "?token=".
namespace storage {

//! The record classes of the module path "storage": folders and the files stored in them.
inline constexpr QLatin1StringView kFolderClass{"StorageFolder"};
inline constexpr QLatin1StringView kFileClass{"Storage"};
//! The largest file "storage/upload" takes.
inline constexpr qsizetype kMaxUploadBytes = 10 * 1024 * 1024;

//! A small PNG picture in the colour "#rrggbb" (grey for any other text): what the seeded demo
//! files show.
QByteArray demoPng(int width, int height, const QString &color);
//! A square PNG portrait (a pale head and shoulders) on the colour "#rrggbb": a seeded member's
//! photo.
QByteArray demoPortraitPng(int side, const QString &color);

//! The path prefix of the media server's addresses.
inline const QString kPathPrefix = QStringLiteral("/storage/");

//! The address the client keeps for a stored file (the value of "avatarUrl", for example).
QString privateAddress(const QString &accountNo, const QString &folder, const QString &name);
//! Where a stored file lives below the server's data folder.
QString filePath(const QString &dataDir, const QString &accountNo, const QString &folder,
                 const QString &name);

//! Answers a request below `kPathPrefix` with the stored file's bytes, or a JSON refusal:
//! 401 without a valid session token, 403 for a file of another club, 400 for a name that
//! is not a plain file name, 404 for an address that names no stored file.
HttpResponse serve(const HttpRequest &request, const RecordStore &store, const QString &dataDir);

//! The kinds of file an upload may take, told by the file's first bytes (never by its name or
//! declared type). `Any` also takes a file whose bytes tell no kind, kept as "bin",
//! "application/octet-stream".
enum class FileKind { Jpeg, Png, Gif, Webp, Bmp, Pdf, Any };

//! Pictures and PDF documents, what the club's folders take.
inline const QList<FileKind> kPicturesAndPdf{FileKind::Jpeg, FileKind::Png, FileKind::Gif,
                                             FileKind::Webp, FileKind::Bmp, FileKind::Pdf};

//! A stored file's extension and type.
struct StoredKind
{
    QString extension;
    QString mimeType;
};

//! What `data` is, when it is one of `allowed`; none otherwise.
std::optional<StoredKind> kindOf(const QByteArray &data, const QList<FileKind> &allowed);

//! What an upload route takes.
struct UploadRules
{
    qsizetype maxBytes = kMaxUploadBytes;
    //! Any other kind is refused with 415, naming these.
    QList<FileKind> kinds = kPicturesAndPdf;
    //! Further fields of the stored record (who uploaded it, say).
    QJsonObject extraFields = {};
};

//! The multipart field "file" of the request, or its refusal: 400 without a form or a file, 413
//! with `tooLarge` above `maxBytes` (a large file is refused as too large, not as an unreadable
//! form).
std::variant<multipart::Part, Reply> uploadedFile(const RequestContext &context, qsizetype maxBytes,
                                                  const QString &tooLarge);
//! Writes `data` to `path` under a folder it creates; false, logged, when it cannot.
bool writeStoredFile(const QString &path, const QByteArray &data);

//! Stores the multipart field "file" of the request as a file record of `folder` (a plain
//! name) under a generated name: 400 without a form or a file, 413 above the size limit, 415
//! for a kind not allowed; the record's wire form otherwise.
Reply storeUpload(const RequestContext &context, const QString &folder, const UploadRules &rules);

//! A module's own upload folder, kept apart from the club's folders: "POST
//! storage/custom-upload/<folder>" behind `guard` (the right of the form that uploads into it),
//! storing the file under `rules` with who uploaded it ("uploadedBy"). Called from the module's
//! route file; a folder nothing registers is an unknown route.
void registerUploadFolder(RouteSetup &setup, const QString &folder, Guard guard,
                          UploadRules rules = {});

} // namespace storage
} // namespace standin
