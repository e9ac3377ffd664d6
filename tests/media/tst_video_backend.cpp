// The player on the real platform engine: a clip served over loopback plays (frames arrive, the
// position moves), an address nobody answers and an address that is not one show the error face.
#include "media/video/multimedia_video_backend.h"
#include "media/video/video_player_widget.h"
#include "mjpeg_clip.h"
#include "support/loopback_file_server.h"

#include <QLabel>
#include <QMediaFormat>
#include <QTcpServer>
#include <QTest>
#include <memory>

using namespace media;

// Runs VideoPlayerWidget on Qt Multimedia itself, so loading, frames and errors arrive
// asynchronously and the tests poll for them with timeouts. A test builds its player through
// show(), which hands it to m_window, and cleanup() destroys both.
class TestVideoBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase() skips the test functions of the whole class, so a machine
        // without a media plugin reports a skip, not a failure.
        if (QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty())
            QSKIP("Qt Multimedia found no media backend on this machine (no GStreamer or FFmpeg "
                  "plugin): the real player cannot be tested here");
    }
    void cleanup() { m_window.reset(); }

    void playsALoopbackClip()
    {
        testsupport::LoopbackFileServer server;
        QVERIFY(server.listen());
        server.setRoute(
            QStringLiteral("/clip.avi"),
            {.contentType = "video/x-msvideo", .body = testclip::mjpegAvi(), .headers = {}});
        auto *player =
            show(new VideoPlayerWidget(server.url(QStringLiteral("/clip.avi")).toString()));
        // Waits for either outcome, so a failure ends the wait early and the next check can print
        // the player's own error text.
        QTRY_VERIFY_WITH_TIMEOUT(player->isInitialized() || player->hasFailed(), 20000);
        QVERIFY2(!player->hasFailed(), qPrintable(player->errorText()));
        QVERIFY(server.requestCount(QStringLiteral("/clip.avi")) >= 1);

        auto *view = qobject_cast<VideoFrameView *>(player->player()->videoView());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->framesReceived() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->player()->positionMs() > 0, 20000);
        QVERIFY(player->player()->isPlaying()); // without controls it starts by itself
        QTRY_COMPARE_WITH_TIMEOUT(player->player()->aspectRatio(), 160.0 / 120.0, 10000);
        QVERIFY(view->isVisible());
        // The tolerance absorbs rounding to whole pixels: 480 by 359 gives 1.337, still within
        // 0.02 of 4:3.
        QVERIFY(qAbs(double(view->width()) / view->height() - 4.0 / 3) < 0.02);

        // The drawn picture is the clip's: its blue background fills the view.
        const QImage drawn = view->grab().toImage();
        // Only a clear lead of blue over red is asked for, since JPEG compression and colour
        // conversion shift exact values.
        const QColor corner = drawn.pixelColor(4, 4);
        QVERIFY2(corner.blue() > corner.red() + 40, qPrintable(corner.name()));
    }

    void unreachableAddressShowsTheErrorFace_data()
    {
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("closed loopback port") << true;
        QTest::newRow("not an address") << false;
    }
    void unreachableAddressShowsTheErrorFace()
    {
        QFETCH(bool, closedPort);
        QString url = QStringLiteral("::not an address::");
        if (closedPort) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            // The system picked a free port for the probe; once it is closed, nobody listens
            // there. The number must be read before close(), because serverPort() returns 0
            // afterwards.
            url = QStringLiteral("http://127.0.0.1:%1/clip.avi").arg(probe.serverPort());
            probe.close();
        }
        auto *player = show(new VideoPlayerWidget(url, true));
        QTRY_VERIFY_WITH_TIMEOUT(player->hasFailed(), 20000);
        QVERIFY(!player->errorText().isEmpty());
        const auto labels = player->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text() == QStringLiteral("Video yüklenemedi") && label->isVisible();
        }));
    }

private:
    // The window becomes the player's parent and so its owner: the returned pointer is valid until
    // cleanup() or the next show().
    VideoPlayerWidget *show(VideoPlayerWidget *player)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 360);
        player->setParent(m_window.get());
        player->setGeometry(0, 0, 480, 360);
        m_window->show();
        return player;
    }

    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestVideoBackend)
#include "tst_video_backend.moc"
