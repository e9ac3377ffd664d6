// The member routes of the stand-in server: the profile picture upload (multipart form,
// permission, stored file and the member's "avatarUrl") and the form parser beneath it. Serving
// the stored picture back is tst_storage_routes.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "standin/multipart.h"
#include "support/await_within.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "widget/upload/multipart_form.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kMemberId = QStringLiteral("musteri001");
const QByteArray kBoundary = "xYzBoundary42";
// Just the signature that opens a real PNG, followed by 64 bytes of filler. The upload accepts it,
// so the server looks at the start of the content and does not decode the picture. The JPEG below
// is made the same way.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');
const QByteArray kJpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(64, 'j');

// Writes a form with a text part "note" holding "hello" and then the file part. The file name goes
// in exactly as given, without escaping, and the type is a neutral one, so the content has to tell
// the server what the file is.
QByteArray formWithFile(const QByteArray &fieldName, const QByteArray &fileName,
                        const QByteArray &content)
{
    return "--" + kBoundary + "\r\n" +
           "Content-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n" + "--" + kBoundary +
           "\r\n" + "Content-Disposition: form-data; name=\"" + fieldName + "\"; filename=\"" +
           fileName + "\"\r\n" + "Content-Type: application/octet-stream\r\n\r\n" + content +
           "\r\n--" + kBoundary + "--\r\n";
}

// A form written by hand, for the bodies the client's own encoder would never produce.
QCoro::Task<HttpResult> sendForm(QUrl url, QString token, QByteArray contentType, QByteArray body)
{
    // The client lives in the coroutine's frame and so outlasts the request. The arguments are
    // taken by value for the same reason: a reference to a caller's temporary could dangle once
    // the coroutine is suspended.
    StandinClient client;
    client.setSessionToken(std::move(token));
    client.setTenantHeader(kDemo);
    co_return co_await client.sendBody("POST", std::move(url), std::move(contentType),
                                       std::move(body));
}

// A picture's address is "private/<club>/avatar/<name>"; the file sits at "<club>/avatar/<name>"
// below the storage folder.
const QString kPrivatePrefix = QStringLiteral("private/");
// An address without the prefix gives an empty string, which matches no stored file, so the
// comparison in the test fails as it should.
QString storedPathOf(const QString &avatarUrl)
{
    return avatarUrl.startsWith(kPrivatePrefix) ? avatarUrl.mid(kPrivatePrefix.size()) : QString();
}

// Lists the files of all subfolders relative to the root. A folder that does not exist gives an
// empty list, so a refused upload passes whether or not the storage folder was ever made. The
// order is not fixed, which does not matter for the lists of one file compared here.
QStringList storedFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    return files;
}

} // namespace

// The avatar tests cover the whole way of an upload, from the form to the member's record and the
// file on disk. The parser tests call the form parser directly with bytes, which reaches cases
// that are hard to tell apart from a status alone.
class TestMusteriRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // The storage folder lies beside the database, so this is the place to look for files that a
    // request wrote.
    QString dataDir() const { return QFileInfo(m_standin->databasePath()).absolutePath(); }
    // Reads the record in the store and not a reply. An unknown member and a member without a
    // picture both give an empty string.
    QString memberAvatar(const QString &id = kMemberId)
    {
        const auto member = m_standin->store().get(kDemo, QStringLiteral("_User"), id);
        return member ? member->fields.value(QStringLiteral("avatarUrl")).toString() : QString();
    }
    void setStaffAuthorities(const QJsonObject &authorities)
    {
        m_standin->store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                                  {{QStringLiteral("authorities"), authorities}});
    }

private slots:
    // The choice goes by the name of the test function. A new test that needs the server must
    // begin with "avatar" or "fileName" or be added to the condition, or it will find m_standin
    // null.
    void init()
    {
        // The parser cases need no server.
        if (!QByteArray(QTest::currentTestFunction()).startsWith("avatar") &&
            !QByteArray(QTest::currentTestFunction()).startsWith("fileName"))
            return;
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The context is shared by the whole process, while each case has a server of its own. It
        // is cleared first and then pointed at the new address, so no account or address from the
        // case before is used.
        core::AppContext::reset();
        core::AppContext::instance().primaryApiUrl = m_standin->apiUrl().toString();
    }
    void cleanup()
    {
        core::AppContext::reset();
        m_standin.reset();
    }

    void avatarUpload_data()
    {
        QTest::addColumn<QString>("caller"); // admin, staff or none
        QTest::addColumn<QJsonObject>("staffAuthorities");
        // A well-formed form goes out through the client's own multipart post, with the file
        // under `fileField`. Without one, `content` is a body written by hand and sent with
        // `contentType`: the malformed forms the client never sends.
        QTest::addColumn<QByteArray>("fileField");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<int>("status");

        const QByteArray form = "multipart/form-data; boundary=" + kBoundary;
        const QJsonObject none;
        const QByteArray file = "file";
        // These two empty values are there to make the rows readable: each says which of the two
        // ways of sending the row takes.
        const QByteArray client; // no content type: the client sets its own
        const QByteArray raw;    // no file field: the content is the whole body
        QTest::newRow("administrator, png")
            << "admin" << none << file << kPng << client << kMemberId << 200;
        QTest::newRow("administrator, jpeg")
            << "admin" << none << file << kJpeg << client << kMemberId << 200;
        QTest::newRow("staff with the module's full permission")
            << "staff" << QJsonObject{{"musteri-full", true}} << file << kPng << client << kMemberId
            << 200;
        QTest::newRow("staff with the avatar permission")
            << "staff" << QJsonObject{{"musteri-st_user_update_avatar", true}} << file << kPng
            << client << kMemberId << 200;
        // A right that is written down as false counts as not held, and the full permission of
        // another module does not make up for it.
        QTest::newRow("staff without the permission")
            << "staff"
            << QJsonObject{{"musteri-st_user_update_avatar", false}, {"satis-full", true}} << file
            << kPng << client << kMemberId << 403;
        QTest::newRow("permission of another module does not count")
            << "staff" << QJsonObject{{"finans-st_user_update_avatar", true}} << file << kPng
            << client << kMemberId << 403;
        QTest::newRow("no session") << "none" << none << file << kPng << client << kMemberId << 401;
        QTest::newRow("not a multipart form") << "admin" << none << raw << QByteArray("{}")
                                              << QByteArray("application/json") << kMemberId << 400;
        QTest::newRow("multipart without boundary")
            << "admin" << none << raw << formWithFile("file", "me.png", kPng)
            << QByteArray("multipart/form-data") << kMemberId << 400;
        const QByteArray png = formWithFile("file", "me.png", kPng);
        // The last line "--xYzBoundary42--" with its line end is 19 bytes long. Cutting 20 also
        // takes the line feed before it, so the form stops in the middle of the line end after the
        // picture.
        QTest::newRow("closing boundary missing")
            << "admin" << none << raw << png.left(png.size() - 20) << form << kMemberId << 400;
        // The header is never closed by an empty line, so the parser cannot tell where the content
        // would begin.
        QTest::newRow("part without its header end")
            << "admin" << none << raw
            << QByteArray("--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"")
            << form << kMemberId << 400;
        // The form is well made and holds a real picture, but under a field name that the route
        // does not look for.
        QTest::newRow("no file field")
            << "admin" << none << QByteArray("picture") << kPng << client << kMemberId << 400;
        // The file is still sent as "me.png", so the refusal has to come from the content and not
        // from the name.
        QTest::newRow("not a picture") << "admin" << none << file << QByteArray("<?php echo 1; ?>")
                                       << client << kMemberId << 400;
        // Too large reads as too large, not as a form the server could not read.
        QTest::newRow("picture above 5 MB")
            << "admin" << none << file << QByteArray(kPng + QByteArray(5 * 1024 * 1024, 'x'))
            << client << kMemberId << 413;
        QTest::newRow("unknown member")
            << "admin" << none << file << kPng << client << QStringLiteral("yokBoyleBiri") << 404;
    }
    // Sends the row in one of two ways, then checks both in the same manner: the status, the
    // member's record and the files on disk have to tell the same story.
    void avatarUpload()
    {
        QFETCH(QString, caller);
        QFETCH(QJsonObject, staffAuthorities);
        QFETCH(QByteArray, fileField);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, memberId);
        QFETCH(int, status);

        // Stays empty for the caller "none", so that request goes out without a session.
        QString token;
        if (caller == QLatin1String("admin")) {
            token = m_standin->createAdminSession();
        } else if (caller == QLatin1String("staff")) {
            setStaffAuthorities(staffAuthorities);
            token = m_standin->createSession(kDemo, StandinFixture::kStaffUserId);
        }
        const QString endpoint = QStringLiteral("update-avatar/") + memberId;

        int answered = 0;
        QJsonObject record;
        if (fileField.isEmpty()) {
            const auto reply =
                awaitWithin(sendForm(m_standin->tenantUrl(QStringLiteral("musteri/") + endpoint),
                                     token, contentType, content));
            QVERIFY2(reply, "no answer in time");
            answered = reply->status;
            if (answered != 200) {
                // The fallback is true, so an answer that leaves "success" out fails here instead
                // of passing for a refusal.
                QCOMPARE(reply->json.value(QStringLiteral("success")).toBool(true), false);
                QVERIFY(!reply->json.value(QStringLiteral("error")).toString().isEmpty());
            }
            record = reply->json.value(QStringLiteral("result")).toObject();
        } else {
            widget::MultipartForm form;
            form.fields.append({QStringLiteral("note"), QStringLiteral("hello")});
            form.fileField = QString::fromLatin1(fileField);
            form.fileName = QStringLiteral("me.png");
            form.fileContent = content;
            const QByteArray body = form.encode();
            // The client takes the club and the session from the current account, so this has to
            // be set before the request is made.
            core::AppContext::instance().currentAccount.emplace(
                kDemo, QDateTime::currentDateTimeUtc(), token, core::ServerRecord());
            const auto result = awaitWithin(core::ApiRequest().postEncoded(
                QStringLiteral("musteri"), endpoint, body, form.contentType()));
            QVERIFY2(result, "no answer in time");
            QCOMPARE(result->success, status == 200);
            if (!result->success)
                QVERIFY(!result->messageOr(QString()).isEmpty());
            if (status == 413)
                QCOMPARE(result->messageOr(QString()),
                         QStringLiteral("Profil resmi en fazla 5 MB olabilir."));
            // The client tells a refusal by its text; the server's log keeps the status.
            const QList<standin::RequestLogEntry> log = m_standin->requestLog();
            // The upload is the only request the case sends through the client, so the last entry
            // of the log is its own.
            QVERIFY(!log.isEmpty());
            answered = log.constLast().status;
            record = result->result.toObject();
        }
        QCOMPARE(answered, status);

        const QString storage = dataDir() + QStringLiteral("/storage");
        // A refusal must leave nothing behind, neither an address on the member nor a file. This
        // covers the refusals that come late as well, such as the unknown member, where the
        // picture itself was good.
        if (status != 200) {
            QCOMPARE(memberAvatar(), QString());
            QCOMPARE(storedFiles(storage), QStringList());
            return;
        }
        // The answer is the member record with its new address, which names the stored file.
        QCOMPARE(record.value(QStringLiteral("__className")).toString(), QStringLiteral("_User"));
        QCOMPARE(record.value(QStringLiteral("objectId")).toString(), memberId);
        const QString avatarUrl = record.value(QStringLiteral("avatarUrl")).toString();
        QCOMPARE(memberAvatar(), avatarUrl);
        QVERIFY(avatarUrl.startsWith(kPrivatePrefix + kDemo + QStringLiteral("/avatar/")));
        // Exactly one file, at the place the address names. A leftover copy or a temporary file
        // would make the list longer and fail the check.
        QCOMPARE(storedFiles(storage), QStringList{storedPathOf(avatarUrl)});
        QFile stored(storage + u'/' + storedPathOf(avatarUrl));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The picture is stored byte for byte as it was sent, with no conversion.
        QCOMPARE(stored.readAll(), content);
    }

    // The client's file name is data, never a path: a name that climbs out of the folder still
    // lands under a generated name inside the storage folder.
    void fileNameNeverBecomesAPath_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::newRow("parent folders") << QByteArray("../../../escape.png");
        QTest::newRow("absolute path") << QByteArray("/tmp/escape.png");
        QTest::newRow("backslashes") << QByteArray("..\\..\\escape.png");
    }
    // Uses the form written by hand, so that the name reaches the server with its dots and slashes
    // untouched.
    void fileNameNeverBecomesAPath()
    {
        QFETCH(QByteArray, fileName);
        const QUrl url = m_standin->tenantUrl(QStringLiteral("musteri/update-avatar/") + kMemberId);
        const auto reply = awaitWithin(sendForm(url, m_standin->createAdminSession(),
                                                "multipart/form-data; boundary=" + kBoundary,
                                                formWithFile("file", fileName, kPng)));
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        const QString avatarUrl = memberAvatar();
        QVERIFY(!avatarUrl.contains(QStringLiteral("escape")));
        QVERIFY(!avatarUrl.contains(QStringLiteral("..")));
        // Searches the whole data folder and not just the storage in it. From
        // "storage/<club>/avatar" the name "../../../escape.png" would end up right beside the
        // storage folder, where a search of the storage alone would miss it.
        QCOMPARE(storedFiles(dataDir()).filter(QStringLiteral("escape")), QStringList());
        QCOMPARE(storedFiles(dataDir() + QStringLiteral("/storage")),
                 QStringList{storedPathOf(avatarUrl)});
    }

    void parser_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("names");
        const QByteArray b = "--" + kBoundary;
        QTest::newRow("two parts")
            << formWithFile("file", "a.png", "x") << true << QStringList{"note", "file"};
        QTest::newRow("preamble before the first boundary")
            << QByteArray("preamble\r\n" + formWithFile("file", "a.png", "x")) << true
            << QStringList{"note", "file"};
        // A form that closes at once is valid and has no parts. An empty body, further down, has
        // no boundary at all and is refused.
        QTest::newRow("no parts") << QByteArray(b + "--\r\n") << true << QStringList{};
        // The content has a line "--xYzBo", which begins like the boundary but is not the whole of
        // it. The parser must keep it as content and not end the part there.
        QTest::newRow("content holding a boundary-like line")
            << formWithFile("file", "a.png", "--" + kBoundary.left(5) + "\r\nrest") << true
            << QStringList{"note", "file"};
        QTest::newRow("empty body") << QByteArray() << false << QStringList{};
        QTest::newRow("attachment disposition")
            << QByteArray(b + "\r\nContent-Disposition: attachment; name=\"f\"\r\n\r\nx\r\n" + b +
                          "--")
            << false << QStringList{};
        QTest::newRow("part without a name")
            << QByteArray(b + "\r\nContent-Disposition: form-data\r\n\r\nx\r\n" + b + "--") << false
            << QStringList{};
        // After a boundary only a line end or the closing dashes may follow; otherwise text that
        // merely begins with the boundary would split the form.
        QTest::newRow("garbage after a boundary")
            << QByteArray(b + "junk\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nx\r\n" +
                          b + "--")
            << false << QStringList{};
    }
    void parser()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(QStringList, names);
        const auto parts = standin::multipart::parse(body, kBoundary);
        // Keeps a refused form apart from a valid one without parts, which would both look like an
        // empty list of names. The return below is needed because a refused form has no value to
        // go through.
        QCOMPARE(parts.has_value(), valid);
        if (!parts)
            return;
        QStringList found;
        for (const auto &part : *parts)
            found.append(part.name);
        QCOMPARE(found, names);
    }

    void parserLimits()
    {
        standin::multipart::Limits limits;
        // The form has two parts, so a limit of one must refuse it.
        limits.maxParts = 1;
        QVERIFY(!standin::multipart::parse(formWithFile("file", "a.png", "x"), kBoundary, limits));
        // Back to the defaults first, or the limit of one part would refuse the next forms and
        // hide what the size limit does.
        limits = {};
        // Five is the smallest limit that lets the note through, so the file decides the result:
        // "abcdef" with 6 bytes is refused and "abcde" with 5 passes. The limit is inclusive and
        // applies to each part, not to their sum of 10.
        limits.maxPartBytes = 5; // the note part holds "hello"
        QVERIFY(
            !standin::multipart::parse(formWithFile("file", "a.png", "abcdef"), kBoundary, limits));
        QVERIFY(
            standin::multipart::parse(formWithFile("file", "a.png", "abcde"), kBoundary, limits));
    }

    void boundaryOf_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("boundary");
        QTest::newRow("plain") << QByteArray("multipart/form-data; boundary=abc")
                               << QByteArray("abc");
        // The type is compared without regard to case, and the quotes are removed while the space
        // inside them stays part of the boundary.
        QTest::newRow("quoted, upper-case type")
            << QByteArray("Multipart/Form-Data; boundary=\"a b\"") << QByteArray("a b");
        QTest::newRow("other type") << QByteArray("multipart/mixed; boundary=abc") << QByteArray();
        QTest::newRow("no boundary") << QByteArray("multipart/form-data") << QByteArray();
        // The multipart standard allows a boundary of at most 70 characters, so 71 is the first
        // length to refuse.
        QTest::newRow("boundary too long")
            << QByteArray("multipart/form-data; boundary=" + QByteArray(71, 'a')) << QByteArray();
    }
    void boundaryOf()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, boundary);
        // A refused header has no value and is turned into an empty one, so the rows that expect a
        // refusal give an empty boundary.
        QCOMPARE(standin::multipart::boundaryOf(contentType).value_or(QByteArray()), boundary);
    }
};

QTEST_GUILESS_MAIN(TestMusteriRoutes)
#include "tst_musteri_routes.moc"
