// The media server's "/storage/" addresses: stored files, served to a session of their club.
// And module path "storage": the club's folders of stored files, their listing, new folders,
// uploads into a folder and removal of a file.

#include "standin/routes/storage_routes.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/multipart.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/sessions.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>
#include <QtEndian>
#include <algorithm>
#include <array>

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
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*\\z"));
    return plain.match(segment).hasMatch();
}

bool isPlainFileName(const QString &segment)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*\\.[A-Za-z0-9]{1,8}\\z"));
    return plain.match(segment).hasMatch();
}

quint32 crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// An RGB picture of `raw` rows (each led by its filter byte) as a PNG file.
QByteArray encodedPng(int width, int height, const QByteArray &raw)
{
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    // qCompress writes the length first and then a zlib stream, which is what IDAT holds.
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", {});
}

// The channels of "#rrggbb"; blue-grey for any other text.
std::array<int, 3> demoRgb(const QString &color)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})\\z"));
    const QRegularExpressionMatch match = hex.match(color);
    const uint rgb = match.hasMatch() ? match.captured(1).toUInt(nullptr, 16) : 0x607D8B;
    return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
}

} // namespace

QByteArray demoPng(int width, int height, const QString &color)
{
    const auto [r, g, b] = demoRgb(color);
    // A landscape: the colour fading lighter towards the top, a pale sun on the left and a darker
    // hill.
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            const double lift = 0.45 * (1.0 - double(y) / height);
            int pr = r + int((255 - r) * lift), pg = g + int((255 - g) * lift),
                pb = b + int((255 - b) * lift);
            const int dx = x - width * 3 / 10, dy = y - height / 4;
            if (dx * dx + dy * dy < (height / 8) * (height / 8))
                pr = pg = pb = 250;
            const int hill = height * 2 / 3 - int(height / 5.0 * (1.0 - double(x) / width));
            if (y > hill) {
                pr = r * 6 / 10;
                pg = g * 6 / 10;
                pb = b * 6 / 10;
            }
            raw.append(char(pr)).append(char(pg)).append(char(pb));
        }
    }
    return encodedPng(width, height, raw);
}

QByteArray demoPortraitPng(int side, const QString &color)
{
    const auto [r, g, b] = demoRgb(color);
    // A head and shoulders in a pale tone over the colour, lighter towards the top.
    QByteArray raw;
    raw.reserve((side * 3 + 1) * side);
    const int headX = side / 2, headY = side * 2 / 5, headR = side / 5;
    const int bodyY = side + side / 8, bodyRx = side * 2 / 5, bodyRy = side * 2 / 5;
    for (int y = 0; y < side; ++y) {
        raw.append('\0'); // no filter
        for (int x = 0; x < side; ++x) {
            const double lift = 0.35 * (1.0 - double(y) / side);
            int pr = r + int((255 - r) * lift), pg = g + int((255 - g) * lift),
                pb = b + int((255 - b) * lift);
            const int hx = x - headX, hy = y - headY;
            const double bx = double(x - headX) / bodyRx, by = double(y - bodyY) / bodyRy;
            if (hx * hx + hy * hy < headR * headR || bx * bx + by * by < 1.0) {
                pr = 240;
                pg = 228;
                pb = 216;
            }
            raw.append(char(pr)).append(char(pg)).append(char(pb));
        }
    }
    return encodedPng(side, side, raw);
}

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

namespace {

// A seeded member's picture exists only as the record's "avatarUrl" and "demoAvatarColor"; it
// is drawn when first asked for, so the demo shows members' photos without binary fixtures.
void materialiseDemoAvatar(const RecordStore &store, const QString &dataDir,
                           const QString &accountNo, const QString &folder, const QString &name)
{
    static const QRegularExpression demoName(QStringLiteral("^demo-([A-Za-z0-9]+)\\.png\\z"));
    const QRegularExpressionMatch match = demoName.match(name);
    if (folder != u"avatar" || !match.hasMatch())
        return;
    const QString path = filePath(dataDir, accountNo, folder, name);
    if (QFileInfo::exists(path))
        return;
    const std::optional<Record> member =
        store.get(accountNo, QStringLiteral("_User"), match.captured(1));
    if (!member || member->fields.value(QStringLiteral("avatarUrl")).toString() !=
                       privateAddress(accountNo, folder, name))
        return;
    const QString color = member->fields.value(QStringLiteral("demoAvatarColor")).toString();
    if (color.isEmpty())
        return;
    writeStoredFile(path, demoPortraitPng(160, color));
}

// Kinds a browser runs script from when it shows them, with everything that derives from them
// (XHTML and SVG are XML).
bool canRunScript(const QMimeType &type)
{
    static const QStringList active{
        QStringLiteral("text/html"),
        QStringLiteral("application/xhtml+xml"),
        QStringLiteral("image/svg+xml"),
        QStringLiteral("application/xml"),
        QStringLiteral("text/xml"),
        QStringLiteral("text/xsl"),
        QStringLiteral("application/xslt+xml"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
        QStringLiteral("application/ecmascript"),
        QStringLiteral("text/ecmascript"),
        QStringLiteral("application/x-shockwave-flash"),
    };
    return std::any_of(active.cbegin(), active.cend(),
                       [&](const QString &name) { return type.inherits(name); });
}

} // namespace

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
        return refusal(404, texts::fileNotFound());
    const QString &accountNo = segments.at(1);
    if (session->accountNo != accountNo)
        return refusal(403, texts::forbiddenTenant());

    materialiseDemoAvatar(store, dataDir, accountNo, segments.at(2), segments.at(3));
    // The names are plain, yet a link inside the club's folder could still point elsewhere:
    // only a regular file whose real path lies inside that folder is answered.
    const QString root = QFileInfo(QDir(dataDir).filePath(QStringLiteral("storage/") + accountNo))
                             .canonicalFilePath();
    const QFileInfo file(filePath(dataDir, accountNo, segments.at(2), segments.at(3)));
    const QString real = file.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + u'/') || !file.isFile())
        return refusal(404, texts::fileNotFound());

    QFile in(real);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcStorage) << "[standin] cannot read a stored file";
        return refusal(500, texts::serverError());
    }
    const QByteArray bytes = in.readAll();
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(real, bytes);
    // The browser takes the type as given; one it could run script from (a page, an image
    // drawn from markup) leaves as a download of plain bytes.
    HttpResponse response{200, bytes, type.name().toUtf8()};
    response.headers.emplaceBack("X-Content-Type-Options", "nosniff");
    if (canRunScript(type)) {
        response.contentType = "application/octet-stream";
        response.headers.emplaceBack("Content-Disposition", "attachment");
    }
    return response;
}

} // namespace standin::storage

// Module path "storage".

namespace standin {
namespace {

const QString kModule = QStringLiteral("storage");
const QString kFolderClass = QString(storage::kFolderClass);
const QString kFileClass = QString(storage::kFileClass);
const QString kFolderId = QStringLiteral("folderId");
const QString kFolderName = QStringLiteral("folderName");
const QString kFileName = QStringLiteral("fileName");
const QString kRootFolder = QStringLiteral("rootFolder");
const QString kDemoColor = QStringLiteral("demoColor");

// A club keeps a few dozen folders; a folder is listed a page at a time.
constexpr int kMaxFolders = 1000;
constexpr int kMaxFilesPerFolder = 100000;
constexpr int kDefaultPage = 20;
constexpr int kMaxPage = 100;
constexpr int kMaxFolderName = 100;

QString folderNotFound()
{
    return QStringLiteral("Klasör bulunamadı.");
}

QString fileNotFound()
{
    return texts::fileNotFound();
}

QList<Record> folders(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxFolders;
    return context.store->list(context.accountNo, kFolderClass, query);
}

QList<Record> filesOf(const RequestContext &context, const QString &folderId)
{
    ListQuery query;
    query.equals.insert(kFolderId, folderId);
    query.limit = kMaxFilesPerFolder;
    QList<Record> files = context.store->list(context.accountNo, kFileClass, query);
    // Newest first; the id breaks ties of records made in the same millisecond.
    std::stable_sort(files.begin(), files.end(), [](const Record &a, const Record &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt > b.createdAt;
        return a.objectId > b.objectId;
    });
    return files;
}

QJsonObject folderJson(const RequestContext &context, const Record &folder)
{
    QJsonObject json = folder.toJson();
    json.insert(QStringLiteral("mediaCount"), double(filesOf(context, folder.objectId).size()));
    json.insert(kRootFolder, folder.fields.value(kRootFolder).toBool(false));
    return json;
}

QJsonObject fileJson(const Record &file)
{
    QJsonObject json = file.toJson();
    json.remove(kDemoColor);
    return json;
}

// The seeded demo files exist only as records; their pictures are drawn when first listed, so
// the demo shows pictures without binary fixtures.
void materialiseDemoFile(const RequestContext &context, const Record &file)
{
    const QString color = file.fields.value(kDemoColor).toString();
    if (color.isEmpty())
        return;
    const QStringList segments = file.fields.value(kFileName).toString().split(u'/');
    if (segments.size() != 4 || segments.at(1) != context.accountNo)
        return;
    const QString path =
        storage::filePath(context.dataDir, context.accountNo, segments.at(2), segments.at(3));
    if (QFileInfo::exists(path) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile out(path);
    const QByteArray png = storage::demoPng(320, 240, color);
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size() || !out.commit())
        qCWarning(storage::lcStorage) << "[standin] cannot write a demo file";
}

Reply listFolders(const RequestContext &context)
{
    QList<Record> all = folders(context);
    // The root folder first, the others by name (case and Turkish letters folded).
    std::stable_sort(all.begin(), all.end(), [](const Record &a, const Record &b) {
        const bool aRoot = a.fields.value(kRootFolder).toBool(false);
        const bool bRoot = b.fields.value(kRootFolder).toBool(false);
        if (aRoot != bRoot)
            return aRoot;
        const QString aName = users::fold(a.fields.value(kFolderName).toString());
        const QString bName = users::fold(b.fields.value(kFolderName).toString());
        if (aName != bName)
            return aName < bName;
        return a.objectId < b.objectId;
    });
    QJsonArray results;
    for (const Record &folder : std::as_const(all))
        results.append(folderJson(context, folder));
    return okList(results);
}

Reply listFolder(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, kFolderClass, id))
        return error(404, folderNotFound());
    const QueryPage page = queryPage(
        context.query, {.defaultLimit = kDefaultPage, .minLimit = 1, .maxLimit = kMaxPage});
    const QList<Record> files = filesOf(context, id);
    QJsonArray items;
    for (qsizetype i = page.begin(files.size()); i < page.end(files.size()); ++i) {
        materialiseDemoFile(context, files.at(i));
        items.append(fileJson(files.at(i)));
    }
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), double(files.size())}});
}

// A short code from the name: its letters and digits, Turkish letters folded, upper-cased.
QString folderCodeFor(const RequestContext &context, const QString &name)
{
    QString code;
    for (const QChar c : users::fold(name)) {
        if (c.isLetterOrNumber() && c.unicode() < 128 && code.size() < 12)
            code.append(c.toUpper());
    }
    if (code.isEmpty())
        code = QStringLiteral("KLASOR");
    QSet<QString> taken;
    for (const Record &folder : folders(context))
        taken.insert(folder.fields.value(QStringLiteral("folderCode")).toString());
    QString unique = code;
    for (int n = 2; taken.contains(unique); ++n)
        unique = code + u'-' + QString::number(n);
    return unique;
}

Reply createFolder(const RequestContext &context)
{
    const QString name = requireText(
        context.body, kFolderName,
        {.maxLength = kMaxFolderName, .refusal = QStringLiteral("Klasör adı boş olamaz.")});
    WriteTransaction transaction(*context.store);
    const QString folded = users::fold(name);
    for (const Record &folder : folders(context)) {
        if (users::fold(folder.fields.value(kFolderName).toString().trimmed()) == folded)
            return error(409, QStringLiteral("Bu adla bir klasör zaten var."));
    }
    const Record created =
        context.store->create(context.accountNo, kFolderClass,
                              {{kFolderName, name},
                               {QStringLiteral("folderCode"), folderCodeFor(context, name)},
                               {kRootFolder, false}});
    transaction.commit();
    return ok(folderJson(context, created));
}

Reply removeFile(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const std::optional<Record> file = context.store->get(context.accountNo, kFileClass, id);
    if (!file)
        return error(404, fileNotFound());
    context.store->remove(context.accountNo, kFileClass, id);
    const QStringList segments = file->fields.value(kFileName).toString().split(u'/');
    if (segments.size() == 4 && segments.at(1) == context.accountNo)
        QFile::remove(
            storage::filePath(context.dataDir, context.accountNo, segments.at(2), segments.at(3)));
    return ok({{QStringLiteral("objectId"), id}});
}

Reply upload(const RequestContext &context)
{
    const QString folderId = context.param(QStringLiteral("id"));
    const std::optional<Record> folder =
        context.store->get(context.accountNo, kFolderClass, folderId);
    if (!folder)
        return error(404, folderNotFound());
    if (folder->fields.value(kRootFolder).toBool(false))
        return error(400, QStringLiteral("Ana klasöre dosya yüklenemez."));
    return storage::storeUpload(context, folderId, {});
}

void registerStorageRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("storage/folders"), listFolders, Guard::staff());
    setup.routes.add("GET", QStringLiteral("storage/list/:id"), listFolder, Guard::staff());
    // The folder form sits on the storage page, which "access" opens.
    setup.routes.add("POST", QStringLiteral("storage/create-folder"), createFolder,
                     Guard::permission(kModule, QStringLiteral("access"),
                                       QStringLiteral("Klasör oluşturma yetkiniz yok.")));
    setup.routes.add("DELETE", QStringLiteral("storage/remove-file/:id"), removeFile,
                     Guard::permission(kModule, QStringLiteral("removeFile"),
                                       QStringLiteral("Dosya silme yetkiniz yok.")));
    setup.routes.add(
        "POST", QStringLiteral("storage/upload/:id"), upload,
        Guard::permission(kModule, QStringLiteral("upload"), texts::uploadPermissionMissing()));
}

const RouteFile registered{"storage", &registerStorageRoutes};

} // namespace
} // namespace standin

namespace standin::storage {

namespace {

// The kinds an upload may be, in the order a refusal names them.
struct KindName
{
    FileKind kind;
    const char *name;
    const char *extension;
    const char *mimeType;
};
constexpr KindName kKinds[] = {
    {FileKind::Jpeg, "JPG", "jpg", "image/jpeg"}, {FileKind::Png, "PNG", "png", "image/png"},
    {FileKind::Gif, "GIF", "gif", "image/gif"},   {FileKind::Webp, "WEBP", "webp", "image/webp"},
    {FileKind::Bmp, "BMP", "bmp", "image/bmp"},   {FileKind::Pdf, "PDF", "pdf", "application/pdf"},
};

// What an uploaded file is, read from its first bytes; the client's name and declared type are
// never trusted.
std::optional<FileKind> sniff(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return FileKind::Png;
    if (data.startsWith("\xff\xd8\xff"))
        return FileKind::Jpeg;
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return FileKind::Gif;
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return FileKind::Webp;
    if (data.size() >= 26 && data.startsWith("BM"))
        return FileKind::Bmp;
    if (data.startsWith("%PDF-"))
        return FileKind::Pdf;
    return std::nullopt;
}

// "Yalnızca JPG, PNG ve PDF dosyaları yüklenebilir."
QString kindsRefusal(const QList<FileKind> &allowed)
{
    QStringList names;
    for (const KindName &kind : kKinds) {
        if (allowed.contains(kind.kind))
            names.append(QString::fromLatin1(kind.name));
    }
    QString listed = names.join(QStringLiteral(", "));
    if (names.size() > 1)
        listed = QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) +
                 QStringLiteral(" ve ") + names.last();
    return QStringLiteral("Yalnızca %1 dosyaları yüklenebilir.").arg(listed);
}

Reply customUpload(const RequestContext &context, const QString &folder, UploadRules rules)
{
    rules.extraFields.insert(QStringLiteral("uploadedBy"), context.caller.objectId);
    return storeUpload(context, folder, rules);
}

} // namespace

std::optional<StoredKind> kindOf(const QByteArray &data, const QList<FileKind> &allowed)
{
    const bool any = allowed.contains(FileKind::Any);
    const std::optional<FileKind> sniffed = sniff(data);
    if (!sniffed)
        return any ? std::optional(StoredKind{QStringLiteral("bin"),
                                              QStringLiteral("application/octet-stream")})
                   : std::nullopt;
    if (!any && !allowed.contains(*sniffed))
        return std::nullopt;
    for (const KindName &kind : kKinds) {
        if (kind.kind == *sniffed)
            return StoredKind{QString::fromLatin1(kind.extension),
                              QString::fromLatin1(kind.mimeType)};
    }
    return std::nullopt;
}

void registerUploadFolder(RouteSetup &setup, const QString &folder, Guard guard, UploadRules rules)
{
    setup.routes.add(
        "POST", QStringLiteral("storage/custom-upload/") + folder,
        [folder, rules](const RequestContext &context) {
            return customUpload(context, folder, rules);
        },
        std::move(guard));
}

std::variant<multipart::Part, Reply> uploadedFile(const RequestContext &context, qsizetype maxBytes,
                                                  const QString &tooLarge)
{
    const std::optional<QByteArray> boundary = multipart::boundaryOf(context.contentType);
    if (!boundary)
        return error(400, texts::uploadNotMultipart());
    // The file's own size is checked below, so a large file is refused as too large rather than
    // as an unreadable form.
    multipart::Limits limits;
    limits.maxPartBytes = std::max(context.rawBody.size(), maxBytes);
    const std::optional<QList<multipart::Part>> parts =
        multipart::parse(context.rawBody, *boundary, limits);
    if (!parts)
        return error(400, texts::uploadUnreadable());
    const multipart::Part *file = nullptr;
    for (const multipart::Part &part : *parts) {
        if (part.name == QStringLiteral("file") && part.fileName) {
            file = &part;
            break;
        }
    }
    if (!file || file->data.isEmpty())
        return error(400, QStringLiteral("\"file\" alanında bir dosya bekleniyor."));
    if (file->data.size() > maxBytes)
        return error(413, tooLarge);
    return *file;
}

bool writeStoredFile(const QString &path, const QByteArray &data)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcStorage) << "[standin] cannot create the storage folder";
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        qCWarning(lcStorage) << "[standin] cannot store an uploaded file";
        return false;
    }
    return true;
}

Reply storeUpload(const RequestContext &context, const QString &folder, const UploadRules &rules)
{
    std::variant<multipart::Part, Reply> upload = uploadedFile(
        context, rules.maxBytes,
        QStringLiteral("Dosya en fazla %1 MB olabilir.").arg(rules.maxBytes / (1024 * 1024)));
    if (const Reply *refusal = std::get_if<Reply>(&upload))
        return *refusal;
    const multipart::Part *file = &std::get<multipart::Part>(upload);
    const std::optional<StoredKind> kind = kindOf(file->data, rules.kinds);
    if (!kind)
        return error(415, kindsRefusal(rules.kinds));

    // A generated name: the client's file name is never part of a path.
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + u'.' + kind->extension;
    const QString path = filePath(context.dataDir, context.accountNo, folder, name);
    if (!writeStoredFile(path, file->data))
        return error(500, texts::serverError());
    // The client's name is kept as data only, cut to a sane length.
    QJsonObject fields{{kFolderId, folder},
                       {kFileName, privateAddress(context.accountNo, folder, name)},
                       {QStringLiteral("type"), kind->extension},
                       {QStringLiteral("mimeType"), kind->mimeType},
                       {QStringLiteral("originalName"), file->fileName->left(200)},
                       {QStringLiteral("size"), double(file->data.size())}};
    for (auto it = rules.extraFields.begin(); it != rules.extraFields.end(); ++it)
        fields.insert(it.key(), it.value());
    const Record created = context.store->create(context.accountNo, QString(kFileClass), fields);
    return ok(fileJson(created));
}

} // namespace standin::storage
