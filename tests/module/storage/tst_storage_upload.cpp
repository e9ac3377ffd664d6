// The upload control over loopback: when a post is tried again (only when nothing reached the
// server), what a 2xx without a record means, what the form carries (fields, sub-path, MIME
// type by extension) and which picker an extension list opens, the camera-or-gallery menu
// with and without a camera included.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "standin/multipart.h"
#include "support/event_waits.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"
#include "widget/upload/dio_uploader.h"
#include "widget/upload/storage_upload_widget.h"

#include <QApplication>
#include <QCoroTimer>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using testsupport::RawHttpPeer;
using testsupport::SignedInApp;
using testsupport::Staff;
using widget::DioUploader;
using widget::StorageUploadOptions;
using widget::StorageUploadWidget;
using widget::UploadOutcome;

// Lets the enum be a column type for addColumn() and QFETCH. The macro has to stand at global
// scope, outside the namespaces.
Q_DECLARE_METATYPE(RawHttpPeer::Behaviour)

namespace {

// A ceiling and not a delay: the waits end as soon as their condition holds. The pauses between
// tries do not use it up, since init() replaces them with sleeps of zero length.
constexpr int kLimitMs = 15000;
const QByteArray kRecordBody =
    R"({"success":true,"result":{"__className":"Storage","objectId":"dosya1","fileName":"private/100200/f1/a.png"}})";

// A coroutine that finishes without suspending, used where the uploader expects a task from a
// picker or a camera. The path is taken by value, so it lives in the coroutine's frame.
QCoro::Task<std::optional<QString>> answer(std::optional<QString> path)
{
    co_return path;
}

} // namespace

// init() starts a raw peer on loopback, points the app at it and replaces the pause between tries;
// a test then sets the peer's answer and the picker and clicks a control's trigger. The picker,
// pause, camera and chooser are set through static functions of DioUploader, so they outlast a
// test unless cleanup() clears them.
class TestStorageUpload : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    QTemporaryDir m_files;
    // A child of the test object, yet deleted by hand after each test. Whoever deletes it must set
    // it to null, because cleanup() deletes it again and only a null pointer makes that harmless.
    RawHttpPeer *m_peer = nullptr;
    QList<std::chrono::milliseconds> m_pauses;
    // Called in each pause after the wait has been appended, so in the second pause it already
    // sees two entries in m_pauses.
    std::function<void()> m_onPause;

    // Returns an empty path if the file cannot be opened. The QFile closes on return, so the
    // content is on disk before an upload reads it. The directory lives as long as the test
    // object, and a name used again is overwritten.
    QString writeFile(const QString &name,
                      const QByteArray &content = QByteArray("\x89PNG\r\n\x1a\n", 8))
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return path;
    }

    // Both addresses lead to the same peer, so a request sent to the backup address would be
    // counted there as well.
    void pointAt(quint16 port)
    {
        core::AppContext::instance().primaryApiUrl =
            QStringLiteral("http://127.0.0.1:%1/api").arg(port);
        core::AppContext::instance().backupApiUrl = core::AppContext::instance().primaryApiUrl;
    }

    // Picks `path` for every upload and records what was asked for.
    void pickAlways(const QString &path, QStringList *askedExtensions = nullptr,
                    bool *askedImages = nullptr)
    {
        // The two pointers are copied into the picker and written when it runs, so what they point
        // to must live until the last pick. cleanup() removes the picker afterwards.
        DioUploader::setFilePicker([=](QWidget *, QStringList extensions, bool imagesOnly) {
            if (askedExtensions)
                *askedExtensions = extensions;
            if (askedImages)
                *askedImages = imagesOnly;
            return answer(path);
        });
    }

    // Runs one upload from a fresh control and returns its outcome.
    std::optional<UploadOutcome> uploadWith(StorageUploadOptions options)
    {
        // Declared before the control, so it is destroyed after it and the callback never writes
        // to a variable that is gone.
        std::optional<UploadOutcome> outcome;
        auto *trigger = new QPushButton(QStringLiteral("yükle"));
        StorageUploadWidget upload(std::move(options), trigger,
                                   [&outcome](const UploadOutcome &o) { outcome = o; });
        trigger->click();
        // An empty return means that the callback did not come in time. A failed upload is
        // something else: it returns an outcome whose "stored" is false.
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, kLimitMs))
            return std::nullopt;
        return outcome;
    }

    static StorageUploadOptions storageOptions()
    {
        return {.allowedExtensions = {QStringLiteral("png"), QStringLiteral("pdf")},
                .modulePath = QStringLiteral("storage"),
                .uploadPath = QStringLiteral("upload/f1")};
    }

private slots:
    void init()
    {
        m_app = SignedInApp::local(Staff::admin());
        m_peer = new RawHttpPeer(this);
        QVERIFY(m_peer->listen());
        // Comes after listen(), because the port is known only then.
        pointAt(m_peer->port());
        m_pauses.clear();
        m_onPause = {};
        // Notes the wait asked for without sitting it out, so the tests can check 700 and 1400
        // milliseconds while losing almost no time.
        DioUploader::setRetryPause([this](std::chrono::milliseconds wait) -> QCoro::Task<> {
            m_pauses.append(wait);
            // Calling an empty std::function throws, and most tests set no hook.
            if (m_onPause)
                m_onPause();
            // Even a sleep of zero goes through the event loop, so pending events get a turn
            // before the next try.
            QCoro::Task<> turn = QCoro::sleepFor(std::chrono::milliseconds(0));
            co_await std::move(turn);
        });
    }
    void cleanup()
    {
        // The hooks hold references to a finished test's locals or to this object, so none may
        // stay set for the next test.
        DioUploader::setFilePicker({});
        DioUploader::setRetryPause({});
        DioUploader::setCameraSupport({});
        DioUploader::setImageSourceChooser({});
        delete m_peer;
        m_peer = nullptr;
        m_app.reset();
    }

    // A post is sent again only when it reached nothing; any response ends it, so a file the
    // server stored before failing is not stored twice. A 2xx counts as stored, record or not.
    void retries_data()
    {
        // How many tries find nobody listening. The values in each row below must follow the order
        // of these columns.
        QTest::addColumn<int>("refusals");
        QTest::addColumn<RawHttpPeer::Behaviour>("behaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("recordClass"); // empty: no record
        using B = RawHttpPeer::Behaviour;
        // The first try is refused and pauses 700, the second is refused and pauses 1400. The
        // second pause brings the peer back, so the third try is the only request it sees.
        QTest::newRow("refused twice, then accepted: three tries")
            << 2 << B::Answer << 200 << kRecordBody << 1 << QList<int>{700, 1400} << true
            << QStringLiteral("Storage");
        // The hook waits for a third pause that never comes: the third try is the last and no
        // pause follows it. The peer stays closed and sees nothing.
        QTest::newRow("refused three times: given up after three tries")
            << 3 << B::Answer << 200 << kRecordBody << 0 << QList<int>{700, 1400} << false
            << QString();
        QTest::newRow("500 after storing: one try")
            << 0 << B::Answer << 500 << QByteArray(R"({"success":false,"error":"Sunucu hatası"})")
            << 1 << QList<int>() << false << QString();
        // The sender gets no response, but the request did arrive, so it must not go out a second
        // time.
        QTest::newRow("connection closed after the request: one try")
            << 0 << B::CloseAfterRequest << 200 << QByteArray() << 1 << QList<int>() << false
            << QString();
        QTest::newRow("201 without a body: stored")
            << 0 << B::Answer << 201 << QByteArray() << 1 << QList<int>() << true << QString();
        QTest::newRow("200 that is no envelope: stored")
            << 0 << B::Answer << 200 << QByteArray("OK") << 1 << QList<int>() << true << QString();
        // A result with content but no "__className" is given the class "Storage"; in the next row
        // the empty object yields no record, though the upload still counts as stored.
        QTest::newRow("200 whose result has no class: a Storage record")
            << 0 << B::Answer << 200 << QByteArray(R"({"success":true,"result":{"objectId":"x"}})")
            << 1 << QList<int>() << true << QStringLiteral("Storage");
        QTest::newRow("200 with an empty result: stored, no record")
            << 0 << B::Answer << 200 << QByteArray(R"({"success":true,"result":{}})") << 1
            << QList<int>() << true << QString();
    }
    void retries()
    {
        QFETCH(int, refusals);
        QFETCH(RawHttpPeer::Behaviour, behaviour);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        QFETCH(QList<int>, pauses);
        QFETCH(bool, stored);
        QFETCH(QString, recordClass);
        m_peer->setBehaviour(behaviour);
        m_peer->setAnswer(status, body);
        // Read before the peer closes. The app's addresses carry this port, so the peer has to
        // come back on the same one.
        const quint16 port = m_peer->port();
        if (refusals > 0) {
            // Nobody listens: every connection is refused until the peer comes back.
            m_peer->close();
            // QVERIFY returns only from this hook. If listening again fails, the failure is
            // recorded and the upload runs on.
            m_onPause = [this, refusals, port] {
                if (m_pauses.size() == refusals)
                    QVERIFY(m_peer->listen(port));
            };
        }
        pickAlways(writeFile(QStringLiteral("a.png")));

        const std::optional<UploadOutcome> outcome = uploadWith(storageOptions());
        QVERIFY(outcome);
        // Counts what reached the peer. Refused connections are not among them, so two refusals
        // and one success make 1.
        QCOMPARE(m_peer->requests().size(), requests);
        QList<int> waited;
        for (const auto wait : std::as_const(m_pauses))
            waited.append(int(wait.count()));
        QCOMPARE(waited, pauses);
        QCOMPARE(outcome->stored, stored);
        QCOMPARE(outcome->record ? outcome->record->className() : QString(), recordClass);
        // The "error" text in the body is passed on unchanged as the outcome's message.
        if (status == 500)
            QCOMPARE(outcome->message, QStringLiteral("Sunucu hatası"));
        if (!stored)
            QVERIFY(!outcome->message.isEmpty());
    }

    // The form: the fields in order, "connectedUserId" after them, the file part with its type
    // from the extension; the endpoint with its sub-path.
    void form_data()
    {
        QTest::addColumn<QString>("uploadPath");
        QTest::addColumn<QString>("subPath");
        QTest::addColumn<QString>("connectedUserId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QStringList>("fieldNames");
        QTest::addColumn<QByteArray>("contentType");
        // The fields come out as "aciklama", "tip", although form() gives "tip" first. In
        // alphabetical order "connectedUserId" would fall between the two, so its place at the end
        // shows that it is added after the others.
        QTest::newRow("sub-path and member")
            << QStringLiteral("custom-upload") << QStringLiteral("olcumler")
            << QStringLiteral("uye7") << QStringLiteral("olcum.png")
            << QByteArray("/api/100200/musteri/custom-upload/olcumler")
            << QStringList{QStringLiteral("aciklama"), QStringLiteral("tip"),
                           QStringLiteral("connectedUserId")}
            << QByteArray("image/png");
        // The upper-case ending still gives "application/pdf", and without a sub-path the target
        // ends without a slash.
        QTest::newRow("no sub-path, no member")
            << QStringLiteral("custom-upload") << QString() << QString()
            << QStringLiteral("belge.PDF") << QByteArray("/api/100200/musteri/custom-upload")
            << QStringList{QStringLiteral("aciklama"), QStringLiteral("tip")}
            << QByteArray("application/pdf");
        QTest::newRow("webp") << QStringLiteral("up") << QString() << QString()
                              << QStringLiteral("kapak.webp")
                              << QByteArray("/api/100200/musteri/up")
                              << QStringList{QStringLiteral("aciklama"), QStringLiteral("tip")}
                              << QByteArray("image/webp");
        // An extension without a known type falls back to "application/octet-stream", as does a
        // name without any extension in the next row.
        QTest::newRow("unknown extension")
            << QStringLiteral("up") << QString() << QString() << QStringLiteral("veri.zzq")
            << QByteArray("/api/100200/musteri/up")
            << QStringList{QStringLiteral("aciklama"), QStringLiteral("tip")}
            << QByteArray("application/octet-stream");
        QTest::newRow("no extension")
            << QStringLiteral("up") << QString() << QString() << QStringLiteral("README")
            << QByteArray("/api/100200/musteri/up")
            << QStringList{QStringLiteral("aciklama"), QStringLiteral("tip")}
            << QByteArray("application/octet-stream");
    }
    void form()
    {
        QFETCH(QString, uploadPath);
        QFETCH(QString, subPath);
        QFETCH(QString, connectedUserId);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, target);
        QFETCH(QStringList, fieldNames);
        QFETCH(QByteArray, contentType);
        m_peer->setAnswer(200, kRecordBody);
        // Holds a line break followed by two dashes, which is how a boundary line begins, and
        // letters outside ASCII. The file must arrive byte for byte in spite of both.
        const QByteArray content("içerik\r\n--ama sınır değil");
        pickAlways(writeFile(fileName, content));
        const std::optional<UploadOutcome> outcome =
            uploadWith({.allowedExtensions = {},
                        .modulePath = QStringLiteral("musteri"),
                        .uploadPath = uploadPath,
                        .subPath = subPath,
                        .connectedUserId = connectedUserId,
                        .postData = {{QStringLiteral("tip"), 3},
                                     {QStringLiteral("aciklama"), QStringLiteral("ön")}}});
        QVERIFY(outcome && outcome->stored);
        QCOMPARE(m_peer->requests().size(), 1);
        const testsupport::RawRequest &request = m_peer->requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, target);
        QVERIFY(!request.header("x-parse-session-token").isEmpty());
        // The boundary is read from the request's own header, so the body is split just as a
        // server would split it.
        const auto boundary = standin::multipart::boundaryOf(request.header("content-type"));
        QVERIFY(boundary);
        const auto parts = standin::multipart::parse(request.body, *boundary);
        QVERIFY(parts);
        QStringList names;
        // Stops before the last part, which is the file and is checked separately below.
        for (qsizetype i = 0; i + 1 < parts->size(); ++i)
            names.append(parts->at(i).name);
        QCOMPARE(names, fieldNames);
        // The second field is "tip": the number 3 from the options travels as the text "3".
        QCOMPARE(parts->at(1).data, QByteArray("3"));
        if (!connectedUserId.isEmpty())
            QCOMPARE(parts->at(2).data, connectedUserId.toUtf8());
        const standin::multipart::Part &file = parts->constLast();
        QCOMPARE(file.name, QStringLiteral("file"));
        // Only the bare name is sent, not the path of the temporary directory.
        QCOMPARE(file.fileName.value_or(QString()), fileName);
        QCOMPARE(file.contentType, contentType);
        QCOMPARE(file.data, content);
    }

    void mediaTypes()
    {
        QCOMPARE(DioUploader::toMediaType(QStringLiteral("image/webp")),
                 std::make_pair(QStringLiteral("image"), QStringLiteral("webp")));
        // Without a slash the whole text becomes the type and "octet-stream" is filled in as the
        // subtype.
        QCOMPARE(DioUploader::toMediaType(QStringLiteral("garip")),
                 std::make_pair(QStringLiteral("garip"), QStringLiteral("octet-stream")));
        QCOMPARE(DioUploader::endpointFor(QStringLiteral("a"), QString()), QStringLiteral("a"));
    }

    // Image-only lists ask camera or gallery first, with or without a camera; other lists open
    // the file dialog.
    void pickers_data()
    {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<bool>("camera");
        // An int rather than the enum, because the enum has no value for a dismissed sheet. It
        // also stands at -1 in rows where no sheet opens, and there it is never read.
        QTest::addColumn<int>("chosenSource"); // -1 dismissed
        QTest::addColumn<bool>("imagesOnly");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("sent"); // the file that went, empty: none
        const QStringList images{QStringLiteral("jpg"), QStringLiteral("png")};
        const int camera = int(widget::ImageSource::camera);
        const int gallery = int(widget::ImageSource::gallery);
        QTest::newRow("images, no camera: asked, gallery chosen")
            << images << false << gallery << true << 1 << QStringLiteral("galeri.png");
        QTest::newRow("upper-case JPG counts as an image")
            << QStringList{QStringLiteral("JPG")} << false << gallery << true << 1
            << QStringLiteral("galeri.png");
        // One extension that is not an image is enough to skip the sheet, even with a camera
        // present. The picker is then asked with imagesOnly false.
        QTest::newRow("jpg and pdf: file dialog")
            << QStringList{QStringLiteral("jpg"), QStringLiteral("pdf")} << true << -1 << false << 0
            << QStringLiteral("galeri.png");
        // An empty list allows everything and so does not count as image-only.
        QTest::newRow("empty list: file dialog")
            << QStringList() << true << -1 << false << 0 << QStringLiteral("galeri.png");
        QTest::newRow("camera chosen")
            << images << true << camera << true << 1 << QStringLiteral("kamera.jpg");
        QTest::newRow("gallery chosen")
            << images << true << gallery << true << 1 << QStringLiteral("galeri.png");
        QTest::newRow("sheet dismissed: nothing") << images << true << -1 << true << 1 << QString();
        // The capture function would hand over a picture here too, so nothing being sent shows
        // that availability is checked again after the choice.
        QTest::newRow("camera chosen where there is none: nothing")
            << images << false << camera << true << 1 << QString();
    }
    void pickers()
    {
        QFETCH(QStringList, extensions);
        QFETCH(bool, camera);
        QFETCH(int, chosenSource);
        QFETCH(bool, imagesOnly);
        QFETCH(int, sheets);
        QFETCH(QString, sent);
        m_peer->setAnswer(200, kRecordBody);
        QStringList askedExtensions;
        bool askedImages = false;
        pickAlways(writeFile(QStringLiteral("galeri.png")), &askedExtensions, &askedImages);
        const QString shot = writeFile(QStringLiteral("kamera.jpg"), QByteArray("\xff\xd8\xff", 3));
        DioUploader::setCameraSupport({.available = [camera] { return camera; },
                                       .capture = [shot](QWidget *) { return answer(shot); }});
        int shown = 0;
        // Starts as the opposite of the expected value, so the comparison below can succeed only
        // if the chooser really wrote to it.
        bool cameraOffered = !camera;
        DioUploader::setImageSourceChooser(
            [&shown, &cameraOffered, chosenSource](QWidget *, bool cameraAvailable)
                -> QCoro::Task<std::optional<widget::ImageSource>> {
                ++shown;
                cameraOffered = cameraAvailable;
                // Turns -1 into the empty answer of a dismissed sheet; any other number is cast
                // back to the enum.
                if (chosenSource < 0)
                    co_return std::nullopt;
                co_return widget::ImageSource(chosenSource);
            });
        std::optional<UploadOutcome> outcome;
        auto *trigger = new QPushButton(QStringLiteral("yükle"));
        // Built here and not through uploadWith(), which gives no access to isBusy() and would
        // wait out the full limit in the rows where no outcome comes.
        StorageUploadWidget upload({.allowedExtensions = extensions,
                                    .modulePath = QStringLiteral("storage"),
                                    .uploadPath = QStringLiteral("upload/f1")},
                                   trigger, [&outcome](const UploadOutcome &o) { outcome = o; });
        trigger->click();
        if (sent.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!upload.isBusy(), kLimitMs);
            // Once the control is idle, another 50 milliseconds must pass without a callback, so a
            // late one is caught as well.
            QVERIFY(testsupport::expectNothingFor(50ms, [&] { return outcome.has_value(); }));
            QCOMPARE(m_peer->requests().size(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), kLimitMs);
            QCOMPARE(m_peer->requests().size(), 1);
            // The file name in the body tells the sources apart: "kamera.jpg" comes from the
            // camera and "galeri.png" from the picker.
            const QByteArray disposition = QByteArray("filename=\"") + sent.toUtf8() + '"';
            QVERIFY(m_peer->requests().constFirst().body.contains(disposition));
        }
        QCOMPARE(shown, sheets);
        // With no sheet the chooser did not run, and cameraOffered still holds its deliberately
        // wrong start value.
        if (sheets)
            QCOMPARE(cameraOffered, camera);
        // The picker runs only for the gallery or when no sheet opens. In the camera rows and the
        // dismissed row its two records stay untouched, so there is nothing to compare.
        if (chosenSource == int(widget::ImageSource::gallery) || !sheets) {
            QCOMPARE(askedImages, imagesOnly);
            QCOMPARE(askedExtensions, extensions);
        }
    }

    // The menu itself: both entries always; without a camera the camera's entry stays in the
    // menu, disabled, saying that this computer has none, and tapping it does nothing.
    void imageSourceMenu_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("chosen"); // the entry tapped last
        QTest::addColumn<QString>("sent");
        QTest::newRow("no camera: gallery")
            << false << QStringLiteral("imageSourceGallery") << QStringLiteral("galeri.png");
        QTest::newRow("camera: camera")
            << true << QStringLiteral("imageSourceCamera") << QStringLiteral("kamera.jpg");
        QTest::newRow("camera: gallery")
            << true << QStringLiteral("imageSourceGallery") << QStringLiteral("galeri.png");
    }
    void imageSourceMenu()
    {
        QFETCH(bool, camera);
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        // The labels are compared with Turkish texts below, and init() of this class does not load
        // a language.
        core::Lang::load(QStringLiteral("tr"));
        m_peer->setAnswer(200, kRecordBody);
        pickAlways(writeFile(QStringLiteral("galeri.png")));
        const QString shot = writeFile(QStringLiteral("kamera.jpg"), QByteArray("\xff\xd8\xff", 3));
        int captures = 0;
        DioUploader::setCameraSupport({.available = [camera] { return camera; },
                                       .capture =
                                           [shot, &captures](QWidget *) {
                                               ++captures;
                                               return answer(shot);
                                           }});
        std::optional<UploadOutcome> outcome;
        // The control sits in a window that is really shown, because the popup and the mouse
        // clicks need one. The window owns it through the layout and is destroyed before the
        // outcome the callback writes to.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *trigger = new QPushButton(QStringLiteral("yükle"));
        auto *upload = new StorageUploadWidget(
            {.allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("png")},
             .modulePath = QStringLiteral("storage"),
             .uploadPath = QStringLiteral("upload/f1")},
            trigger, [&outcome](const UploadOutcome &o) { outcome = o; });
        column->addWidget(upload);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The test works the menu from here on, so opening it must not block; with a nested loop
        // from exec() the lines below would not run until the menu had closed.
        trigger->click();
        QMenu *menu = nullptr;
        // The assignment belongs to the condition, so each poll looks again. The cast gives null
        // while no popup is open and also when the popup is not a menu.
        QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())),
                                 kLimitMs);
        QCOMPARE(menu->objectName(), QStringLiteral("imageSourceMenu"));
        auto *cameraEntry = menu->findChild<QAction *>(QStringLiteral("imageSourceCamera"));
        auto *galleryEntry = menu->findChild<QAction *>(QStringLiteral("imageSourceGallery"));
        QVERIFY(cameraEntry && galleryEntry);
        // Comparing the whole list settles the order and rules out further entries.
        QCOMPARE(menu->actions(), (QList<QAction *>{cameraEntry, galleryEntry}));
        QCOMPARE(cameraEntry->isEnabled(), camera);
        QCOMPARE(cameraEntry->text(), camera ? QStringLiteral("Kamera")
                                             : QStringLiteral("Kamera: bu bilgisayarda kamera "
                                                              "bulunamadı"));
        QVERIFY(galleryEntry->isEnabled());
        QCOMPARE(galleryEntry->text(), QStringLiteral("Galeri"));
        QVERIFY(!cameraEntry->icon().isNull() && !galleryEntry->icon().isNull());
        // A click on the disabled entry must leave the menu open, since the gallery entry is
        // tapped in it afterwards.
        if (!camera) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(cameraEntry).center());
            QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !menu->isVisible(); }));
        }
        QAction *tapped = chosen == cameraEntry->objectName() ? cameraEntry : galleryEntry;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tapped).center());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), kLimitMs);
        QVERIFY(outcome->stored);
        // Without a camera this also covers the earlier click on the disabled entry: the count is
        // still 0.
        QCOMPARE(captures, tapped == cameraEntry ? 1 : 0);
        QCOMPARE(m_peer->requests().size(), 1);
        const QByteArray disposition = QByteArray("filename=\"") + sent.toUtf8() + '"';
        QVERIFY(m_peer->requests().constFirst().body.contains(disposition));
    }

    // The control went while the upload was on its way: nobody is called back.
    void closedControlCallsNothing()
    {
        // The peer takes the request and gives no answer, which keeps the upload under way while
        // the control is deleted.
        m_peer->setBehaviour(RawHttpPeer::Behaviour::Silent);
        pickAlways(writeFile(QStringLiteral("a.png")));
        bool called = false;
        auto *trigger = new QPushButton(QStringLiteral("yükle"));
        auto *upload = new StorageUploadWidget(storageOptions(), trigger,
                                               [&called](const UploadOutcome &) { called = true; });
        trigger->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->requests().size(), 1, kLimitMs);
        // While busy, the progress bar stands in the trigger's place. The control is never shown,
        // so isVisible() would be false for both; isVisibleTo() asks only about the state inside
        // the control.
        QVERIFY(upload->progressBar()->isVisibleTo(upload));
        QVERIFY(!trigger->isVisibleTo(upload));
        // The control has to go before the peer. The other way round, the broken connection would
        // end the upload while there was still someone to call back.
        delete upload;
        // The peer goes and with it the connection: the upload ends, with nobody to tell.
        delete m_peer;
        // cleanup() deletes m_peer as well, and null turns that into a no-op.
        m_peer = nullptr;
        QVERIFY(testsupport::expectNothingFor(150ms, [&] { return called; }));
    }
};

QTEST_MAIN(TestStorageUpload)
#include "tst_storage_upload.moc"
