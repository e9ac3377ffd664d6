// A picture taken with the camera for an image upload, over a fake camera: the dialog waits for
// the camera's picture before it lets one be taken, the picture taken goes to the stand-in as the
// form's "file" through the upload control and is stored as taken, and a dialog closed without a
// picture or a camera that fails sends nothing. With STRAVON_RENDER_DIR set the dialog is written
// as a PNG file.

#include "core/i18n/lang.h"
#include "kod_oku_frames.h"
#include "module/stravon/view/page/qr/camera_shot_dialog.h"
#include "module/stravon/view/page/qr/kod_oku.h"
#include "standin/routes/storage_routes.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/upload/dio_uploader.h"
#include "widget/upload/storage_upload_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using core::Lang;
using stravon::CameraShotDialog;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using widget::DioUploader;
using widget::StorageUploadWidget;
using widget::UploadOutcome;

namespace {

constexpr int kLimit = 10000;
const QString kFolder = QStringLiteral("klasorGaleri");
const QString kUploadPath = QStringLiteral("/api/100200/storage/upload/") + kFolder;
const QSize kFrameSize(640, 480);

// A camera picture that tells its halves apart: the left half red, the right half blue.
QImage halvesPicture()
{
    QImage picture(kFrameSize, QImage::Format_RGB32);
    picture.fill(QColor(0xd0, 0x20, 0x20));
    QPainter painter(&picture);
    painter.fillRect(QRect(kFrameSize.width() / 2, 0, kFrameSize.width() / 2, kFrameSize.height()),
                     QColor(0x20, 0x30, 0xd0));
    return picture;
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

class TestCameraShot : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    StorageUploadWidget *m_upload = nullptr;
    std::optional<UploadOutcome> m_outcome;
    QPointer<kodoku::FakeCamera> m_camera;
    int m_cameraStarts = 0;

    StandinFixture &standin() { return m_app->standin(); }

    // The window with an image upload control into the gallery folder; the camera is the fake.
    void openUpload()
    {
        DioUploader::setCameraSupport(
            {.available = [] { return true; },
             .capture =
                 [this](QWidget *context) {
                     return CameraShotDialog::takePicture(context, [this] {
                         ++m_cameraStarts;
                         auto camera = std::make_unique<kodoku::FakeCamera>();
                         m_camera = camera.get();
                         return camera;
                     });
                 }});
        DioUploader::setImageSourceChooser(
            [](QWidget *, bool) -> QCoro::Task<std::optional<widget::ImageSource>> {
                co_return widget::ImageSource::camera;
            });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1024, 768);
        auto *column = new QVBoxLayout(m_window.get());
        auto *trigger = new QPushButton(QStringLiteral("yükle"));
        m_upload = new StorageUploadWidget(
            {.allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("png")},
             .modulePath = QStringLiteral("storage"),
             .uploadPath = QStringLiteral("upload/") + kFolder},
            trigger, [this](const UploadOutcome &outcome) { m_outcome = outcome; });
        column->addWidget(m_upload);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Taps the control and waits for the dialog with its camera asked for.
    CameraShotDialog *tapUpload()
    {
        static_cast<QPushButton *>(m_upload->label())->click();
        CameraShotDialog *dialog = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                dialog = m_window->findChild<CameraShotDialog *>();
                return dialog && dialog->isVisible() && m_camera;
            },
            kLimit);
        return opened ? dialog : nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_outcome.reset();
        m_cameraStarts = 0;
    }
    void cleanup()
    {
        DioUploader::setCameraSupport({});
        DioUploader::setImageSourceChooser({});
        m_window.reset();
        m_upload = nullptr;
        m_app.reset();
    }

    // Until the camera's first picture there is nothing to take; the picture taken is uploaded
    // as the form's "file" and stored as the camera showed it.
    void aPictureTakenIsUploaded()
    {
        openUpload();
        CameraShotDialog *dialog = tapUpload();
        QVERIFY(dialog);
        QCOMPARE(m_cameraStarts, 1);
        QVERIFY(dialog->statusLabel()->isVisible());
        QCOMPARE(dialog->statusLabel()->text(), QStringLiteral("Kamera açılıyor..."));
        QVERIFY(!dialog->shootButton()->isEnabled());
        QCOMPARE(dialog->shootButton()->text(), QStringLiteral("Fotoğraf Çek"));

        m_camera->show(kodoku::videoFrame(halvesPicture()));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->shootButton()->isEnabled(), kLimit);
        QVERIFY(dialog->preview()->isVisible());
        testsupport::saveRender(dialog, QStringLiteral("camera-shot"));
        QTest::mouseClick(dialog->shootButton(), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(m_outcome.has_value(), kLimit);
        QVERIFY2(m_outcome->stored, qPrintable(m_outcome->message));
        QCOMPARE(standin().requestCount(kUploadPath, "POST"), 1);
        QVERIFY(m_outcome->record);
        const QJsonObject stored = m_outcome->record->toJson();
        QVERIFY(stored.value(QStringLiteral("originalName"))
                    .toString()
                    .startsWith(QStringLiteral("kamera-")));
        const QStringList address = stored.value(QStringLiteral("fileName")).toString().split(u'/');
        QCOMPARE(address.size(), 4);
        QCOMPARE(address.value(2), kFolder);
        QFile file(standin::storage::filePath(QFileInfo(standin().databasePath()).absolutePath(),
                                              address.value(1), address.value(2),
                                              address.value(3)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage uploaded = QImage::fromData(file.readAll());
        QCOMPARE(uploaded.size(), kFrameSize);
        QVERIFY(near(uploaded.pixelColor(80, 240), QColor(0xd0, 0x20, 0x20)));
        QVERIFY(near(uploaded.pixelColor(560, 240), QColor(0x20, 0x30, 0xd0)));
        // The camera ends with the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!m_camera, kLimit);
        QVERIFY(!m_upload->isBusy());
    }

    // No picture, no upload: the dialog cancelled or closed, a camera that fails (its reason
    // shows and nothing can be taken); the control is ready again and calls nobody.
    void noPictureSendsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
        QTest::newRow("closed") << QStringLiteral("close");
        QTest::newRow("camera fails") << QStringLiteral("fail");
    }
    void noPictureSendsNothing()
    {
        QFETCH(QString, how);
        openUpload();
        CameraShotDialog *dialog = tapUpload();
        QVERIFY(dialog);
        m_camera->show(kodoku::videoFrame(halvesPicture()));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->shootButton()->isEnabled(), kLimit);
        if (how == QLatin1String("fail")) {
            m_camera->fail(QStringLiteral("kamera_acilamadi"));
            QVERIFY(dialog->statusLabel()->isVisible());
            QCOMPARE(dialog->statusLabel()->text(), Lang::txt(QStringLiteral("kamera_acilamadi")));
            QVERIFY(!dialog->shootButton()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(!m_camera, kLimit);
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        } else if (how == QLatin1String("close")) {
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_upload->isBusy(), kLimit);
        QVERIFY(testsupport::expectNothingFor(100ms, [&] { return m_outcome.has_value(); }));
        QCOMPARE(standin().requestCount(kUploadPath, "POST"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_camera, kLimit);
    }
};

QTEST_MAIN(TestCameraShot)
#include "tst_camera_shot.moc"
