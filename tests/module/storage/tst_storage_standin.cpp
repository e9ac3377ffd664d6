// The stand-in's routes of module path "storage": who may list, create, upload and delete, what
// an upload must be, where it lands, and the seeded demo folders.

#include "standin/record_store.h"
#include "standin/routes/storage_routes.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "widget/upload/multipart_form.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using testsupport::HttpResult;
using testsupport::StandinClient;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kRoot = QStringLiteral("klasorRoot");
const QString kGaleri = QStringLiteral("klasorGaleri");
const QString kDuyuru = QStringLiteral("klasorDuyuru");

// Encodes a small picture in memory. The buffer writes straight into "bytes", so the result is a
// complete PNG that passes the check of an upload's bytes.
QByteArray pngBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(0x1E, 0x88, 0xE5));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the fields that give a staff user the named rights, for use with staffToken().
QJsonObject grant(const QStringList &keys)
{
    QJsonObject authorities;
    for (const QString &key : keys)
        authorities.insert(key, true);
    return {{QStringLiteral("authorities"), authorities}};
}

} // namespace

class TestStorageStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // Stores a new staff user in the demo account and returns a session token for it. Without any
    // fields the user has no rights at all.
    QString staffToken(const QJsonObject &fields)
    {
        // Counts on for the whole run, so ids do not repeat even when one test makes several
        // users: storageStaff1, storageStaff2 and so on.
        static int next = 0;
        const QString id = QStringLiteral("storageStaff%1").arg(++next);
        QJsonObject record{{QStringLiteral("isStaff"), true},
                           {QStringLiteral("username"), id},
                           {QStringLiteral("authorities"), QJsonObject()}};
        // Given fields replace the defaults: grant() brings its own "authorities" object, which
        // takes the place of the empty one and is not merged with it.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            record.insert(it.key(), it.value());
        // The user has to be stored before a session can be made for its id.
        m_standin->store().create(kDemo, QStringLiteral("_User"), record, id);
        return m_standin->createSession(kDemo, id);
    }

    // Sends one request and waits for the answer while the event loop keeps running. A new client
    // is used for each call, so no session carries over from one user to the next.
    HttpResult send(const QString &token, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        StandinClient c;
        c.setSessionToken(token);
        return QCoro::waitFor(c.send(verb, m_standin->tenantUrl(path), body));
    }

    // Uploads content as a multipart form. Name and field can be changed to provoke refusals,
    // while the declared type stays image/png whatever the bytes are, so a record with another
    // type shows that the server looked at the content.
    HttpResult upload(const QString &token, const QString &folderId, const QByteArray &content,
                      const QString &fileName = QStringLiteral("resim.png"),
                      const QString &field = QStringLiteral("file"))
    {
        widget::MultipartForm form;
        // An ordinary text field sent along with the file: the route has to find the file among
        // other parts.
        form.fields = {{QStringLiteral("not"), QStringLiteral("bir")}};
        form.fileField = field;
        form.fileName = fileName;
        form.fileContentType = "image/png";
        form.fileContent = content;
        StandinClient client;
        client.setSessionToken(token);
        return QCoro::waitFor(client.sendBody(
            "POST", m_standin->tenantUrl(QStringLiteral("storage/upload/") + folderId),
            form.contentType(), form.encode()));
    }

    // Lists a folder as an administrator, so the result does not depend on the rights of the user
    // being tested. A failed listing also gives an empty array, because missing JSON values
    // convert to empty ones.
    QJsonArray files(const QString &folderId)
    {
        const HttpResult listed = send(m_standin->createAdminSession(), "GET",
                                       QStringLiteral("storage/list/") + folderId);
        return listed.json.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("items"))
            .toArray();
    }

    // Turns a stored file name into its place on disk. "private/100200/klasorDuyuru/ab.png" splits
    // into four parts; the first is left out, and account, folder and name are looked up below the
    // directory of the database.
    QString diskPath(const QString &fileName)
    {
        const QStringList parts = fileName.split(u'/');
        return standin::storage::filePath(QFileInfo(m_standin->databasePath()).absolutePath(),
                                          parts.value(1), parts.value(2), parts.value(3));
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_standin.reset(); }

    // The seeded club: the root folder first, each folder with its count; files newest first,
    // paged; the seeded pictures are served as PNG to a session of the club.
    void seededFoldersAndFiles()
    {
        // No rights are given: a session alone is enough to list folders and files.
        const QString token = staffToken({});
        const HttpResult folders = send(token, "GET", QStringLiteral("storage/folders"));
        QCOMPARE(folders.status, 200);
        const QJsonArray results = folders.json.value(QStringLiteral("results")).toArray();
        // The root folder leads regardless of its name, and the others follow by name.
        QCOMPARE(testsupport::objectIds(results), (QStringList{kRoot, kDuyuru, kGaleri}));
        QCOMPARE(results.at(0).toObject().value(QStringLiteral("rootFolder")), QJsonValue(true));
        QCOMPARE(results.at(1).toObject().value(QStringLiteral("mediaCount")).toInt(), 2);
        QCOMPARE(results.at(2).toObject().value(QStringLiteral("mediaCount")).toInt(), 3);
        QCOMPARE(results.at(0).toObject().value(QStringLiteral("mediaCount")).toInt(), 0);

        QUrl paged = m_standin->tenantUrl(QStringLiteral("storage/list/") + kGaleri);
        // Skips the newest of the three files and takes the next two. The total must still say 3,
        // since it counts the folder and not the page.
        paged.setQuery(QStringLiteral("limit=2&skip=1"));
        StandinClient lister;
        lister.setSessionToken(token);
        const HttpResult page = lister.getNow(paged);
        QCOMPARE(page.status, 200);
        const QJsonObject result = page.json.value(QStringLiteral("result")).toObject();
        QCOMPARE(result.value(QStringLiteral("totalCount")).toInt(), 3);
        const QJsonArray items = result.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).toObject().value(QStringLiteral("__className")).toString(),
                 QStringLiteral("Storage"));
        // A field of the stored seed record that must not be sent to clients.
        QVERIFY(!items.at(0).toObject().contains(QStringLiteral("demoColor")));

        QCOMPARE(send(token, "GET", QStringLiteral("storage/list/yok")).status, 404);
        // An unknown token is refused with 401, unlike the 404 above, where the session is good
        // but the folder does not exist.
        QCOMPARE(send(QStringLiteral("bogus"), "GET", QStringLiteral("storage/folders")).status,
                 401);

        // Listing drew the seeded picture; the media address serves it.
        const QString fileName =
            items.at(0).toObject().value(QStringLiteral("fileName")).toString();
        // File addresses hang directly below the server's base address and not below the account's
        // API path, so tenantUrl() cannot be used here.
        QUrl media = m_standin->baseUrl();
        media.setPath(QStringLiteral("/storage/") + fileName);
        media.setQuery(QStringLiteral("token=") + token);
        StandinClient reader;
        reader.setSessionToken(token);
        const HttpResult served = reader.getNow(media);
        QCOMPARE(served.status, 200);
        QImage picture;
        // Decoding the body shows that a whole picture was served; the status alone would also fit
        // an empty or broken file.
        QVERIFY(picture.loadFromData(served.body, "PNG"));
        QCOMPARE(picture.size(), QSize(320, 240));
    }

    void createFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        // The blanks around the name are deliberate, as the stored name must be the trimmed one.
        QTest::newRow("new name") << QStringLiteral("  Eğitim Videoları ") << 200;
        // Nothing is left of this name after trimming, so it is refused like an empty one.
        QTest::newRow("blank") << QStringLiteral("   ") << 400;
        QTest::newRow("taken, case and Turkish letters folded")
            << QStringLiteral("SALON GALERİSİ") << 409;
    }
    void createFolder()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        // The folder form is on the storage page, which its "access" right opens.
        const QString token = staffToken(grant({QStringLiteral("storage-access")}));
        const HttpResult created = send(token, "POST", QStringLiteral("storage/create-folder"),
                                        {{QStringLiteral("folderName"), name}});
        QCOMPARE(created.status, status);
        const QJsonArray folders = send(token, "GET", QStringLiteral("storage/folders"))
                                       .json.value(QStringLiteral("results"))
                                       .toArray();
        // Three seeded folders, and a fourth only when the request succeeded; a refusal must not
        // leave a folder behind.
        QCOMPARE(folders.size(), status == 200 ? 4 : 3);
        if (status != 200) {
            QVERIFY(!created.json.value(QStringLiteral("error")).toString().isEmpty());
            return;
        }
        const QJsonObject folder = created.json.value(QStringLiteral("result")).toObject();
        QCOMPARE(folder.value(QStringLiteral("folderName")).toString(), name.trimmed());
        // The code is made from the name: Turkish letters become plain ones, blanks go, the rest
        // is upper case and cut to 12 characters. "Eğitim Videoları" gives EGITIMVIDEOLARI, of
        // which EGITIMVIDEOL remains.
        QCOMPARE(folder.value(QStringLiteral("folderCode")).toString(),
                 QStringLiteral("EGITIMVIDEOL"));
        QCOMPARE(folder.value(QStringLiteral("mediaCount")).toInt(), 0);
        QCOMPARE(folder.value(QStringLiteral("rootFolder")), QJsonValue(false));
        // By name: after "Duyuru Görselleri", before "Salon Galerisi".
        QCOMPARE(folders.at(2).toObject().value(QStringLiteral("objectId")),
                 folder.value(QStringLiteral("objectId")));
    }

    // The client's own rule: administrators, managers, the key or the whole module.
    void permissions_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<int>("removeStatus");
        QTest::newRow("plain staff") << QJsonObject() << 403 << 403;
        QTest::newRow("access only") << grant({QStringLiteral("storage-access")}) << 403 << 403;
        // The right to upload works without "access", and it does not include deleting; the next
        // row shows the same the other way round.
        QTest::newRow("upload") << grant({QStringLiteral("storage-upload")}) << 200 << 403;
        QTest::newRow("removeFile") << grant({QStringLiteral("storage-removeFile")}) << 403 << 200;
        QTest::newRow("whole module") << grant({QStringLiteral("storage-full")}) << 200 << 200;
        // A manager needs no keys, so the row sets only the flag and leaves the rights empty.
        QTest::newRow("manager") << QJsonObject{{QStringLiteral("isManager"), true}} << 200 << 200;
    }
    void permissions()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, uploadStatus);
        QFETCH(int, removeStatus);
        const QString token = staffToken(fields);
        // Both requests are made with the same token on the same folder, so one user's two rights
        // are tested side by side.
        QCOMPARE(upload(token, kGaleri, pngBytes()).status, uploadStatus);
        QCOMPARE(send(token, "DELETE", QStringLiteral("storage/remove-file/dosyaSalon1")).status,
                 removeStatus);
        // The comparisons count as 0 or 1. Upload alone gives 4 files and deleting alone gives 2.
        // With both rights it is 3 + 1 - 1 = 3, the same as with none, so that case is told apart
        // by the statuses above.
        QCOMPARE(files(kGaleri).size(), 3 + (uploadStatus == 200) - (removeStatus == 200));
    }

    // What lands: a generated name of the sniffed kind in the folder, never the client's name;
    // the record and the bytes served back.
    void uploadStoresUnderAGeneratedName()
    {
        const QString token = staffToken(grant({QStringLiteral("storage-upload")}));
        const QByteArray png = pngBytes();
        // The name tries to climb out of the folder and claims another kind; neither its path nor
        // its ending may show up in the record.
        const HttpResult stored = upload(token, kDuyuru, png, QStringLiteral("../../kaçak.exe"));
        QCOMPARE(stored.status, 200);
        const QJsonObject record = stored.json.value(QStringLiteral("result")).toObject();
        QCOMPARE(record.value(QStringLiteral("__className")).toString(), QStringLiteral("Storage"));
        QCOMPARE(record.value(QStringLiteral("type")).toString(), QStringLiteral("png"));
        QCOMPARE(record.value(QStringLiteral("mimeType")).toString(), QStringLiteral("image/png"));
        const QString fileName = record.value(QStringLiteral("fileName")).toString();
        // The pattern is anchored at both ends, so nothing of the sent name can hide before or
        // after the 32 hex digits.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^private/100200/klasorDuyuru/[0-9a-f]{32}\\.png$"))
                .match(fileName)
                .hasMatch(),
            qPrintable(fileName));
        QFile onDisk(diskPath(fileName));
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        // The bytes are kept exactly as sent, without being encoded again.
        QCOMPARE(onDisk.readAll(), png);
        // Listings put the newest file first, so the upload has to be at the top.
        QCOMPARE(testsupport::objectIds(files(kDuyuru)).first(),
                 record.value(QStringLiteral("objectId")).toString());

        // Removing it takes the bytes too.
        const QString admin = m_standin->createAdminSession();
        QCOMPARE(send(admin, "DELETE",
                      QStringLiteral("storage/remove-file/") +
                          record.value(QStringLiteral("objectId")).toString())
                     .status,
                 200);
        // Checks the disk, because a deleted record could leave its file behind.
        QVERIFY(!QFileInfo::exists(diskPath(fileName)));
        QCOMPARE(send(admin, "DELETE", QStringLiteral("storage/remove-file/yok")).status, 404);
    }

    void uploadRefusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("status");
        const QByteArray png = pngBytes();
        // The content here is a good PNG, so the folder is the only reason for the refusal. The
        // other rows likewise spoil a single thing.
        QTest::newRow("root folder") << kRoot << png << QStringLiteral("file") << 400;
        QTest::newRow("unknown folder")
            << QStringLiteral("yok") << png << QStringLiteral("file") << 404;
        // The length is given because the text contains a zero byte; without it the array would
        // end after three bytes instead of 18.
        QTest::newRow("not an allowed kind")
            << kGaleri << QByteArray("MZ\x90\x00 not a picture", 18) << QStringLiteral("file")
            << 415;
        // Begins with a real PNG, so the kind is acceptable, and then adds as many bytes as the
        // cap allows, which puts the total over it by the size of the picture.
        QTest::newRow("over the cap")
            << kGaleri << png + QByteArray(standin::storage::kMaxUploadBytes, 'x')
            << QStringLiteral("file") << 413;
        // The part is there but under another name than "file", and that counts as no file at all.
        QTest::newRow("no file part") << kGaleri << png << QStringLiteral("resim") << 400;
        QTest::newRow("empty file") << kGaleri << QByteArray() << QStringLiteral("file") << 400;
    }
    void uploadRefusals()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QFETCH(int, status);
        // An administrator may upload, so none of these refusals can come from missing rights.
        const QString token = m_standin->createAdminSession();
        // A refusal stores nothing: the count of every seeded file stays as it was.
        const int before = m_standin->store().count(kDemo, QStringLiteral("Storage"));
        const HttpResult refused = upload(token, folder, content, QStringLiteral("a.png"), field);
        QCOMPARE(refused.status, status);
        QVERIFY(!refused.json.value(QStringLiteral("error")).toString().isEmpty());
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("Storage")), before);
    }

    // An upload's rules list the kinds it takes; the bytes tell the kind, and the refusal names
    // the kinds the route takes.
    void uploadRulesListTheirKinds_data()
    {
        using standin::storage::FileKind;
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<FileKind>>("allowed");
        QTest::addColumn<QString>("extension");
        // No length is given, so the array ends before the first zero byte. The signature and one
        // more byte are enough to be recognised as a GIF.
        const QByteArray gif("GIF89a\x01\x00\x01\x00");
        const QByteArray unknown("MZ\x90\x00 not a picture", 18);
        const QList<FileKind> photos{FileKind::Jpeg, FileKind::Png};
        QTest::newRow("a listed kind") << pngBytes() << photos << QStringLiteral("png");
        QTest::newRow("a kind not listed") << gif << photos << QString();
        // "Any" does not make a known kind anonymous: the GIF keeps its own ending, and only
        // unrecognised bytes become "bin" in the next row.
        QTest::newRow("any: a known kind keeps its own")
            << gif << QList<FileKind>{FileKind::Any} << QStringLiteral("gif");
        QTest::newRow("any: bytes that tell no kind")
            << unknown << QList<FileKind>{FileKind::Any} << QStringLiteral("bin");
        QTest::newRow("bytes that tell no kind")
            << unknown << standin::storage::kPicturesAndPdf << QString();
    }
    void uploadRulesListTheirKinds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<standin::storage::FileKind>, allowed);
        QFETCH(QString, extension);
        const auto kind = standin::storage::kindOf(content, allowed);
        // No kind means refusal, which the rows express as an empty extension.
        QCOMPARE(kind ? kind->extension : QString(), extension);
    }
    void refusedKindIsNamedByTheRules()
    {
        // The file is sent as resim.png with the type image/png and is still refused, because
        // neither the name nor the declared type counts.
        const HttpResult refused = upload(m_standin->createAdminSession(), kGaleri,
                                          QByteArray("MZ\x90\x00 not a picture", 18));
        QCOMPARE(refused.status, 415);
        QCOMPARE(
            refused.json.value(QStringLiteral("error")).toString(),
            QStringLiteral("Yalnızca JPG, PNG, GIF, WEBP, BMP ve PDF dosyaları yüklenebilir."));
    }

    // Accepted kinds are told by their bytes: a PDF and a WEBP go in under their own types.
    void uploadKinds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mimeType");
        QTest::newRow("pdf") << QByteArray("%PDF-1.4\n%%EOF\n") << QStringLiteral("pdf")
                             << QStringLiteral("application/pdf");
        // The length is given because zero bytes stand in the middle; cut at the first of them,
        // the array would lose the WEBP mark that follows.
        QTest::newRow("webp") << QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16)
                              << QStringLiteral("webp") << QStringLiteral("image/webp");
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00") << QStringLiteral("gif")
                             << QStringLiteral("image/gif");
    }
    void uploadKinds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QFETCH(QString, mimeType);
        // The same file name and declared type go with all the rows, so only the bytes can lead to
        // different results.
        const HttpResult stored = upload(m_standin->createAdminSession(), kGaleri, content);
        QCOMPARE(stored.status, 200);
        const QJsonObject record = stored.json.value(QStringLiteral("result")).toObject();
        QCOMPARE(record.value(QStringLiteral("type")).toString(), type);
        QCOMPARE(record.value(QStringLiteral("mimeType")).toString(), mimeType);
        // The stored ending follows the recognised type: the PDF row is sent as resim.png and must
        // end in ".pdf".
        QVERIFY(record.value(QStringLiteral("fileName")).toString().endsWith(u'.' + type));
    }
};

QTEST_MAIN(TestStorageStandin)
#include "tst_storage_standin.moc"
