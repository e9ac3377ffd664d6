// Module path "musteri": what the member profile changes on a member.

#include "standin/multipart.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/storage_routes.h"
#include "standin/users.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUuid>

namespace standin {

namespace {

Q_LOGGING_CATEGORY(lcMusteri, "stravon.standin.musteri")

const QString kModule = QStringLiteral("musteri");
const QString kAvatarFolder = QStringLiteral("avatar");
constexpr qsizetype kMaxAvatarBytes = 5 * 1024 * 1024;

// The stored file's extension, from what the bytes are rather than from the client's name.
std::optional<QString> imageExtension(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (data.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    return std::nullopt;
}

// Stores a new profile picture for a member. The file lands below the server's data folder
// under a generated name; the client's file name is never part of a path.
Reply updateAvatar(const RequestContext &context)
{
    const std::optional<QByteArray> boundary = multipart::boundaryOf(context.contentType);
    if (!boundary)
        return error(400, QStringLiteral("Dosya multipart/form-data olarak gönderilmelidir."));
    // A picture over the limit is refused as too large, not as an unreadable form: the part
    // limit is the body's size, and the file's own size is checked below.
    multipart::Limits limits;
    limits.maxPartBytes = std::max(context.rawBody.size(), kMaxAvatarBytes);
    const std::optional<QList<multipart::Part>> parts =
        multipart::parse(context.rawBody, *boundary, limits);
    if (!parts)
        return error(400, QStringLiteral("Gönderilen form okunamadı."));
    const multipart::Part *file = nullptr;
    for (const multipart::Part &part : *parts) {
        if (part.name == QStringLiteral("file") && part.fileName) {
            file = &part;
            break;
        }
    }
    if (!file || file->data.isEmpty())
        return error(400, QStringLiteral("\"file\" alanında bir dosya bekleniyor."));
    if (file->data.size() > kMaxAvatarBytes)
        return error(413, QStringLiteral("Profil resmi en fazla 5 MB olabilir."));
    const std::optional<QString> extension = imageExtension(file->data);
    if (!extension)
        return error(400, QStringLiteral("Yalnızca JPG ve PNG resimleri yüklenebilir."));

    const QString userId = context.param(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, users::kClassName, userId))
        return error(404, texts::userNotFound());

    // A member's picture is private to the club: its address makes the client send the session.
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + u'.' + *extension;
    const QString address = storage::privateAddress(context.accountNo, kAvatarFolder, name);
    const QString path = storage::filePath(context.dataDir, context.accountNo, kAvatarFolder, name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcMusteri) << "[standin] cannot create the storage folder";
        return error(500, texts::serverError());
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file->data) != file->data.size() ||
        !out.commit()) {
        qCWarning(lcMusteri) << "[standin] cannot store an uploaded picture";
        return error(500, texts::serverError());
    }

    const std::optional<Record> updated = context.store->update(
        context.accountNo, users::kClassName, userId, {{QStringLiteral("avatarUrl"), address}});
    if (!updated) {
        QFile::remove(path);
        return error(404, texts::userNotFound());
    }
    return ok(updated->toJson());
}

void registerMusteriRoutes(RouteSetup &setup)
{
    setup.routes.add("POST", QStringLiteral("musteri/update-avatar/:id"), updateAvatar,
                     Guard::permission(kModule, QStringLiteral("st_user_update_avatar"),
                                       QStringLiteral("Profil resmini değiştirme yetkiniz yok.")));
}

const RouteFile registered{"musteri", &registerMusteriRoutes};

} // namespace
} // namespace standin
