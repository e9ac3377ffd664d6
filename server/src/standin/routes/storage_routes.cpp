// The media server's "/storage/" addresses: stored files, served to a session of their club.

#include "standin/routes/storage_routes.h"

#include "standin/envelope.h"
#include "standin/sessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace standin::storage {

namespace {

Q_LOGGING_CATEGORY(lcStorage, "stravon.standin.storage")

const QString kPrivate = QStringLiteral("private");
const QString kTokenKey = QStringLiteral("token");

HttpResponse refusal(int status, const QString &text)
{
    return HttpResponse{status,
                        QJsonDocument(error(status, text).body).toJson(QJsonDocument::Compact)};
}

// Every segment of an address is one plain name: no separators, no dot segments, nothing a
// file system could read as a drive, a parent or a hidden file.
bool isPlainName(const QString &segment)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    return plain.match(segment).hasMatch();
}

bool isPlainFileName(const QString &segment)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*\\.[A-Za-z0-9]{1,8}$"));
    return plain.match(segment).hasMatch();
}

} // namespace

QString privateAddress(const QString &accountNo, const QString &folder, const QString &name)
{
    return kPrivate + u'/' + accountNo + u'/' + folder + u'/' + name;
}

QString filePath(const QString &dataDir, const QString &accountNo, const QString &folder,
                 const QString &name)
{
    return QDir(dataDir).filePath(QStringLiteral("storage/") + accountNo + u'/' + folder + u'/' +
                                  name);
}

HttpResponse serve(const HttpRequest &request, const RecordStore &store, const QString &dataDir)
{
    if (request.method != "GET")
        return refusal(405, texts::methodNotAllowed());

    // The session comes first, so an anonymous caller learns nothing about which names exist.
    const QString token = request.query.queryItemValue(kTokenKey, QUrl::FullyDecoded);
    const std::optional<Session> session =
        token.isEmpty() ? std::nullopt : sessions::find(store, token);
    if (!session)
        return refusal(401, texts::invalidSession());

    // The listener has already decoded the path, so an encoded "/" or ".." arrives as one here.
    const QStringList segments = request.path.mid(kPathPrefix.size()).split(u'/');
    for (const QString &segment : segments) {
        if (!isPlainName(segment) && !isPlainFileName(segment))
            return refusal(400, QStringLiteral("Geçersiz dosya adı."));
    }
    if (segments.size() != 4 || segments.at(0) != kPrivate || !isPlainName(segments.at(1)) ||
        !isPlainName(segments.at(2)) || !isPlainFileName(segments.at(3)))
        return refusal(404, QStringLiteral("Dosya bulunamadı."));
    const QString &accountNo = segments.at(1);
    if (session->accountNo != accountNo)
        return refusal(403, texts::forbiddenTenant());

    // The names are plain, yet a link inside the club's folder could still point elsewhere:
    // only a regular file whose real path lies inside that folder is answered.
    const QString root = QFileInfo(QDir(dataDir).filePath(QStringLiteral("storage/") + accountNo))
                             .canonicalFilePath();
    const QFileInfo file(filePath(dataDir, accountNo, segments.at(2), segments.at(3)));
    const QString real = file.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + u'/') || !file.isFile())
        return refusal(404, QStringLiteral("Dosya bulunamadı."));

    QFile in(real);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcStorage) << "[standin] cannot read a stored file";
        return refusal(500, texts::serverError());
    }
    const QByteArray bytes = in.readAll();
    const QString type = QMimeDatabase().mimeTypeForFileNameAndData(real, bytes).name();
    return HttpResponse{200, bytes, type.toUtf8()};
}

} // namespace standin::storage
