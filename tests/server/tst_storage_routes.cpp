// Stored files on the stand-in's media addresses: an uploaded picture is served back to a
// session of its club at the address the client builds, and to nobody else; names that try
// to leave the club's folder are refused.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/session/account_model.h"
#include "support/await_within.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "template/template.h"
#include "widget/display/network_image.h"
#include "widget/upload/multipart_form.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>

using namespace testsupport;

namespace {

// The rows of storedFile_data() write this account number out as 100200, so the two must stay
// equal; otherwise their 404 cases would name a foreign folder and meet the 403 check instead.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kOtherAccountNo = QStringLiteral("200300");
const QString kMemberId = QStringLiteral("musteri001");
// An upper bound, not a delay: both waits that use it end as soon as their condition holds.
constexpr int kLimitMs = 15000;

// Encodes a small picture of one colour in memory. The tests compare against the bytes kept from
// this call, so what matters is that the server returns them unchanged, not how the encoder writes
// them.
QByteArray pngBytes()
{
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct RawReply
{
    // Stays 0 when the status line holds no number, which matches no status the tests expect.
    int status = 0;
    QByteArray contentType;
    //! Every header line, names in lower case.
    QHash<QByteArray, QByteArray> headers;
    // The bytes after the blank line as they came, with no transfer decoding.
    QByteArray body;
};

// The request target goes on the wire exactly as written: a URL class would tidy "..", "\"
// and "//" away before the server ever saw them.
std::optional<RawReply> rawGet(quint16 port, const QByteArray &target)
{
    QTcpSocket socket;
    QByteArray received;
    // Collects whatever arrives while the wait below runs the event loop; without a running loop
    // the signal would not come.
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                     [&socket, &received] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The connection need not be up yet, as the socket buffers the request until it is.
    // "Connection: close" makes the server hang up after its answer, so the end of the connection
    // marks the end of the body and no length has to be read.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // A refused connection ends in this state too; nothing has been received then, and the search
    // for the end of the head returns no reply.
    if (!QTest::qWaitFor([&socket] { return socket.state() == QAbstractSocket::UnconnectedState; },
                         kLimitMs))
        return std::nullopt;
    // Picks up bytes still buffered when the connection closed. Those the lambda has already taken
    // are gone from the socket, so nothing is added twice.
    received += socket.readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    RawReply reply;
    // The code is the second word: "HTTP/1.1 404 Not Found" gives 404. A missing word yields an
    // empty array and so 0.
    reply.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray &line : lines.mid(1)) {
        // Splitting at the first colon keeps values that hold colons whole. Lines without a name
        // are skipped, trimming drops the carriage return left by the split, and of a repeated
        // header the last value stands.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            reply.headers.insert(line.left(colon).trimmed().toLower(),
                                 line.mid(colon + 1).trimmed());
    }
    reply.contentType = reply.headers.value("content-type");
    reply.body = received.mid(headEnd + 4);
    return reply;
}

} // namespace

class TestStorageRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    QByteArray m_png;
    QString m_avatarUrl; //!< what the upload stored in the member's "avatarUrl"
    QString m_adminToken;

    // The stored files lie in a folder beside the database. Two steps up from storage/100200 is
    // therefore the database's own folder, which the "../../standin.sqlite" rows aim at.
    QString storageDir() const
    {
        return QFileInfo(m_standin->databasePath()).absolutePath() + QStringLiteral("/storage");
    }
    QString tokenFor(const QString &caller)
    {
        if (caller == QLatin1String("admin"))
            return m_adminToken;
        if (caller == QLatin1String("staff"))
            return m_standin->createSession(kDemo, StandinFixture::kStaffUserId);
        if (caller == QLatin1String("other club"))
            return m_standin->createSession(kOtherAccountNo, QStringLiteral("someone001"));
        // The administrator again, with a negative lifetime, so that expiry alone separates this
        // row from the one answered 200.
        if (caller == QLatin1String("expired"))
            return m_standin->createSession(kDemo, StandinFixture::kAdminUserId, -60);
        if (caller == QLatin1String("unknown"))
            return QStringLiteral("r:00000000000000000000000000000000");
        // "none" ends here, and so would a misspelt caller; storedFile() then sends no token
        // parameter at all.
        return {};
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // Gives the second club a tenant record under its own account number, for the session
        // tokenFor() opens there.
        m_standin->store().create(kOtherAccountNo, QStringLiteral("_Tenant"),
                                  {{QStringLiteral("accountNo"), kOtherAccountNo}},
                                  kOtherAccountNo);
        m_adminToken = m_standin->createAdminSession();
        m_png = pngBytes();

        // The upload as the member profile sends it: the client's multipart post.
        core::AppContext &context = core::AppContext::instance();
        context.primaryApiUrl = m_standin->apiUrl().toString();
        context.currentAccount.emplace(kDemo, QDateTime::currentDateTimeUtc(), m_adminToken,
                                       core::ServerRecord());
        widget::MultipartForm form;
        form.fileName = QStringLiteral("me.png");
        form.fileContentType = QByteArrayLiteral("image/png");
        form.fileContent = m_png;
        const QByteArray body = form.encode();
        const auto uploaded = awaitWithin(core::ApiRequest().postEncoded(
            QStringLiteral("musteri"), QStringLiteral("update-avatar/") + kMemberId, body,
            form.contentType()));
        // Signs the client out before the checks, so every test starts without an account; the
        // signed-out row of clientAddressLoadsThePicture() depends on it.
        context.currentAccount.reset();
        QVERIFY2(uploaded, "no answer in time");
        QVERIFY2(uploaded->success, qPrintable(uploaded->messageOr(QString())));
        m_avatarUrl = uploaded->result.toObject().value(QStringLiteral("avatarUrl")).toString();
        QVERIFY(!m_avatarUrl.isEmpty());
    }
    // Runs after each row. Emptying the picture cache keeps a picture loaded in one row from being
    // shown in the next without a request.
    void cleanup()
    {
        core::AppContext::instance().currentAccount.reset();
        widget::NetworkImage::clearMemoryCache();
        m_standin.reset();
    }

    // The picture is private to the club, so its address is one the client sends the session
    // with; it names the stored file.
    void avatarAddressIsPrivateToTheClub()
    {
        QVERIFY(tmpl::Template::fileIsPrivate(m_avatarUrl));
        // The address has the form private/100200/avatar/name, which gives four parts.
        const QStringList parts = m_avatarUrl.split(u'/');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(1), kDemo);
        QCOMPARE(parts.at(2), QStringLiteral("avatar"));
        // On disk the leading "private" is absent: the file lies at storage/100200/avatar/name.
        QFile stored(storageDir() + u'/' + kDemo + QStringLiteral("/avatar/") + parts.at(3));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), m_png);
    }

    // Qt Test calls this before init() runs for the rows, so the uploaded address is not known
    // yet; the placeholders are filled in by storedFile().
    void storedFile_data()
    {
        QTest::addColumn<QString>("caller");
        // "{avatar}" is the uploaded address, "{name}" its file name.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");

        const QString avatar = QStringLiteral("{avatar}");
        QTest::newRow("administrator of the club") << "admin" << avatar << 200;
        QTest::newRow("staff user of the club") << "staff" << avatar << 200;
        QTest::newRow("no token") << "none" << avatar << 401;
        QTest::newRow("unknown token") << "unknown" << avatar << 401;
        QTest::newRow("expired session") << "expired" << avatar << 401;
        QTest::newRow("session of another club") << "other club" << avatar << 403;
        // No such file exists in that folder, yet 403 is expected and not 404: the club is checked
        // before the file is looked for.
        QTest::newRow("another club's folder named in the address")
            << "admin"
            << "private/200300/avatar/{name}" << 403;
        QTest::newRow("unknown file") << "admin"
                                      << "private/100200/avatar/0123456789abcdef.png" << 404;
        QTest::newRow("unknown folder") << "admin"
                                        << "private/100200/belge/{name}" << 404;
        // This is the file's true place below the storage folder, so it exists; only the address
        // with "private" may reach it.
        QTest::newRow("address without the private folder") << "admin"
                                                            << "100200/avatar/{name}" << 404;
        QTest::newRow("too deep") << "admin"
                                  << "private/100200/avatar/x/{name}" << 404;
        // Once tidied, this path would be the uploaded picture itself. The 400 shows that a ".."
        // segment is refused wherever it leads.
        QTest::newRow("parent folder") << "admin"
                                       << "private/100200/avatar/../avatar/{name}" << 400;
        QTest::newRow("parent folders up to the data folder")
            << "admin"
            << "private/100200/../../standin.sqlite" << 400;
        // Both letter cases of the escape for a dot, so the check has to see the segments after
        // percent-decoding.
        QTest::newRow("encoded parent folders")
            << "admin"
            << "private/100200/%2e%2e/%2E%2E/avatar/{name}" << 400;
        // %5C decodes to a backslash, which separates folders on Windows.
        QTest::newRow("encoded backslashes") << "admin"
                                             << "private/100200/avatar/..%5C..%5C{name}" << 400;
        QTest::newRow("empty segment (absolute name)")
            << "admin"
            << "private/100200/avatar//etc/passwd" << 400;
        QTest::newRow("hidden file") << "admin"
                                     << "private/100200/avatar/.htaccess" << 400;
        // The same target gets 400 with a valid session; 401 here means the session is checked
        // before the address.
        QTest::newRow("unauthenticated traversal tells nothing")
            << "none"
            << "private/100200/../../standin.sqlite" << 401;
    }
    void storedFile()
    {
        QFETCH(QString, caller);
        QFETCH(QString, address);
        QFETCH(int, status);
        const QString name = m_avatarUrl.section(u'/', -1);
        address.replace(QStringLiteral("{avatar}"), m_avatarUrl)
            .replace(QStringLiteral("{name}"), name);
        QByteArray target = "/storage/" + address.toUtf8();
        const QString token = tokenFor(caller);
        if (!token.isEmpty())
            target += "?token=" + token.toUtf8();

        const std::optional<RawReply> reply = rawGet(m_standin->port(), target);
        QVERIFY2(reply, "no answer in time");
        QCOMPARE(reply->status, status);
        if (status == 200) {
            QCOMPARE(reply->body, m_png);
            QCOMPARE(reply->contentType, QByteArray("image/png"));
            return;
        }
        // A refusal is the usual envelope and never any of the file.
        const QJsonObject json = QJsonDocument::fromJson(reply->body).object();
        // The default of true makes a missing "success", or a body that is no JSON, fail the
        // comparison.
        QCOMPARE(json.value(QStringLiteral("success")).toBool(true), false);
        QVERIFY(!reply->body.contains(m_png));
    }

    // A chat attachment of any kind is stored as it came; what a browser could run script from
    // goes back as a download of plain bytes, and no answer lets the browser guess a type.
    void storedFilesGoOutInert_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("attachment");
        QTest::newRow("html page") << QByteArray("<!DOCTYPE html><html><body><script>alert(1)"
                                                 "</script></body></html>")
                                   << QByteArray("application/octet-stream") << true;
        QTest::newRow("svg image") << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://"
                                                 "www.w3.org/2000/svg\" onload=\"alert(1)\"/>")
                                   << QByteArray("application/octet-stream") << true;
        QTest::newRow("xhtml") << QByteArray("<?xml version=\"1.0\"?><html xmlns=\"http://www.w3."
                                             "org/1999/xhtml\"><script>alert(1)</script></html>")
                               << QByteArray("application/octet-stream") << true;
        QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\"?><a>b</a>")
                             << QByteArray("application/octet-stream") << true;
        QTest::newRow("png picture") << pngBytes() << QByteArray("image/png") << false;
        QTest::newRow("pdf document") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n")
                                      << QByteArray("application/pdf") << false;
        // Same type as the html row but no download header, so the type alone does not decide that
        // header.
        QTest::newRow("plain bytes") << QByteArray("\x01\x02\x03\x04 no kind at all")
                                     << QByteArray("application/octet-stream") << false;
    }
    void storedFilesGoOutInert()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, attachment);
        widget::MultipartForm form;
        // Every row claims to be an html page by name and type, so the expected types can only
        // come from the content: the PNG row must still go out as image/png.
        form.fileName = QStringLiteral("ek.html");
        form.fileContentType = QByteArrayLiteral("text/html");
        form.fileContent = content;
        StandinClient client;
        client.setSessionToken(m_adminToken);
        const HttpResult uploaded = QCoro::waitFor(
            client.sendBody("POST", m_standin->tenantUrl(QStringLiteral("chat/upload-file")),
                            form.contentType(), form.encode()));
        QVERIFY2(uploaded.status == 200, uploaded.body.constData());
        const QString address = uploaded.json["result"]["fileName"].toString();
        QVERIFY(address.startsWith(QStringLiteral("private/")));

        const std::optional<RawReply> reply = rawGet(
            m_standin->port(), "/storage/" + address.toUtf8() + "?token=" + m_adminToken.toUtf8());
        QVERIFY2(reply, "no answer in time");
        QCOMPARE(reply->status, 200);
        QCOMPARE(reply->body, content);
        QCOMPARE(reply->contentType, contentType);
        QCOMPARE(reply->headers.value("x-content-type-options"), QByteArray("nosniff"));
        // A header that was not sent reads as an empty array, which is what the rows without a
        // download expect.
        QCOMPARE(reply->headers.value("content-disposition"),
                 attachment ? QByteArray("attachment") : QByteArray());
    }

    // A link placed inside the club's folder is not a way out of it.
    void linkOutOfTheClubFolderIsNotFollowed()
    {
        const QString avatarDir = storageDir() + u'/' + kDemo + QStringLiteral("/avatar");
        // The folder exists because init() stored the picture in it. The link has an ordinary
        // picture name and its target is a real file, so neither a bad name nor a missing file
        // explains the 404.
        QVERIFY(QFile::link(m_standin->databasePath(), avatarDir + QStringLiteral("/db.png")));
        const auto reply =
            rawGet(m_standin->port(),
                   "/storage/private/100200/avatar/db.png?token=" + m_adminToken.toUtf8());
        QVERIFY(reply);
        QCOMPARE(reply->status, 404);
    }

    // What the member profile does: the address the client builds from "avatarUrl" loads the
    // picture while signed in, and only then.
    void clientAddressLoadsThePicture_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in: the picture") << true;
        QTest::newRow("signed out: the placeholder") << false;
    }
    void clientAddressLoadsThePicture()
    {
        QFETCH(bool, signedIn);
        core::AppContext &context = core::AppContext::instance();
        context.mediaServerUrl = m_standin->baseUrl().toString() + QStringLiteral("/storage");
        if (signedIn) {
            context.currentAccount.emplace(kDemo, QDateTime::currentDateTimeUtc(), m_adminToken,
                                           core::ServerRecord());
        }
        const QString address = tmpl::Template::imageUrl(m_avatarUrl, true);
        // Holds in both rows: even signed out, the built address carries a query after the path.
        QVERIFY(address.startsWith(context.mediaServerUrl + u'/' + m_avatarUrl + u'?'));
        widget::NetworkImage image(address, tmpl::ImageFit::Fill);
        QTRY_VERIFY_WITH_TIMEOUT(image.state() != widget::NetworkImage::State::Loading, kLimitMs);
        // Waiting for the end of Loading comes first; checked too early, the signed-out row would
        // pass without any answer.
        QCOMPARE(image.state() == widget::NetworkImage::State::Loaded, signedIn);
    }
};

QTEST_MAIN(TestStorageRoutes)
#include "tst_storage_routes.moc"
