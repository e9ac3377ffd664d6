// Renders the player's faces (fake player) and a row of file tiles at the two window sizes, once
// right to left in Arabic, into the build's renders folder for review, and checks what a glance
// at them would: the faces are black, the tiles carry their colours, Arabic mirrors the overlay.
#include "core/i18n/lang.h"
#include "fake_video_backend.h"
#include "media/file/file_view.h"
#include "media/video/fullscreen_video_page.h"
#include "media/video/video_controls.h"
#include "media/video/video_player_widget.h"
#include "support/loopback_file_server.h"
#include "widget/display/network_image.h"
#include "widget/theme_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace media;

namespace {

// The picture is drawn in memory, so the test needs no image file on disk. Its sky starts with a
// red value of 0x4F, which is 79, at the top edge; renders() relies on that low red to tell the
// picture from a pale background.
QByteArray pictureBytes()
{
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x4F, 0xA3, 0xE0));
    sky.setColorAt(1, QColor(0xD8, 0xEE, 0xFA));
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 140, 320, 60), QColor(0x3C, 0x8D, 0x40));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named because a buffer has no file suffix to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// The fake player's picture: a plain coloured area stands for the video.
void paintPicture(FakeVideoBackend *fake)
{
    QWidget *view = fake->videoView();
    // A plain child widget does not paint its palette's Window colour unless auto fill is on, so
    // the colour set below would not show without this.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor(0x35, 0x5C, 0x7D));
    view->setPalette(palette);
}

} // namespace

// The server is started once and serves all rows, while the fake player backend is installed and
// removed around each row.
class TestMediaRenders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        m_server.setRoute(QStringLiteral("/img/photo.png"),
                          {.contentType = "image/png", .body = pictureBytes(), .headers = {}});
    }
    // The fake has to be in place before renders() constructs a player widget, since the row then
    // asks FakeVideoBackend::last() for the backend behind it.
    void init() { FakeVideoBackend::install(); }
    void cleanup()
    {
        FakeVideoBackend::uninstall();
        // The layout direction belongs to the whole application. It is put back here because
        // cleanup() also runs when a failed check leaves renders() early.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768-tr") << QSize(1366, 768) << "tr";
        QTest::newRow("700x900-tr") << QSize(700, 900) << "tr";
        QTest::newRow("1366x768-ar") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Declared before the page so that it is destroyed after it.
        ThemeFixture theme;
        QVERIFY(core::Lang::load(language));
        const bool rtl = language == QLatin1String("ar");
        // Widgets without a direction of their own follow the application's, so this one call
        // mirrors both the grid and the overlays.
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);

        QWidget page;
        page.resize(size);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, Qt::white);
        page.setPalette(palette);
        auto *grid = new QGridLayout(&page);
        grid->setContentsMargins(16, 16, 16, 16);
        grid->setSpacing(12);
        // At 700 pixels the tiles stand in two columns and the players two to a row; at 1366 there
        // are four columns and all three players share the first row.
        const bool narrow = size.width() < 900;
        const int columns = narrow ? 2 : 4;

        const QString clip = m_server.url(QStringLiteral("/v/clip.mp4")).toString();
        auto *loading = new VideoPlayerWidget(clip, true);
        auto *failed = new VideoPlayerWidget(clip, true);
        // last() is read right after the failed player is constructed. Once the next player exists
        // it would return that one's backend, so these statements must keep their order.
        FakeVideoBackend::last()->fail(
            QStringLiteral("Could not open resource for reading and writing: connection refused "
                           "by 127.0.0.1 while the player was asking for the first bytes of the "
                           "clip, and it gave up after trying again a few more times than once"));
        auto *playing = new VideoPlayerWidget(clip, true, true);
        FakeVideoBackend *fake = FakeVideoBackend::last();
        paintPicture(fake);
        fake->succeed(0, 16.0 / 9);
        // The position is 65 min 7 s, or 3,907,000, and the length 70 min 30 s, or 4,230,000, so
        // both times are past the hour.
        fake->report((65 * 60 + 7) * 1000, (70 * 60 + 30) * 1000);
        playing->controls()->toggleVolumeRow();
        playing->setVolume(0.3);
        const QList<VideoPlayerWidget *> players{loading, failed, playing};
        for (int i = 0; i < players.size(); ++i) {
            players[i]->setMinimumHeight(narrow ? 200 : 240);
            // In the narrow grid the third player goes to row 1, column 0. In the wide grid it
            // goes to row 0, column 2, and spans two columns so that the row fills all four.
            grid->addWidget(players[i], i / (narrow ? 2 : 3), i % (narrow ? 2 : 3), 1,
                            (!narrow && i == 2) ? 2 : 1);
        }
        const int tilesRow = narrow ? 2 : 1;
        // The order matters: the checks below read the tiles by index, 0 for the picture, 1 for
        // the PDF and 6 for the PDF address with a query.
        const QStringList urls{m_server.url(QStringLiteral("/img/photo.png")).toString(),
                               QStringLiteral("/f/rapor.pdf"),
                               QStringLiteral("/f/tanitim.MOV"),
                               QStringLiteral("/f/liste.xlsx"),
                               QStringLiteral("/f/sunum.pptx"),
                               QStringLiteral("/f/not.txt"),
                               QStringLiteral("/f/rapor.pdf?download=1"),
                               QString()};
        QList<FileView *> tiles;
        for (int i = 0; i < urls.size(); ++i) {
            auto *tile = new FileView(urls[i], 300, narrow ? 110 : 160);
            tiles << tile;
            // Tile 5 lands in row 2, column 1 of the wide grid (1 + 5 / 4) and in row 4, column 1
            // of the narrow one (2 + 5 / 2).
            grid->addWidget(tile, tilesRow + i / columns, i % columns);
        }
        // The empty row after the last tiles takes the spare height, row 3 when wide and row 6
        // when narrow, so the rows above are not pulled apart.
        grid->setRowStretch(tilesRow + (urls.size() - 1) / columns + 1, 1);

        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The picture has arrived and faded in.
        QTRY_VERIFY(tiles.first()->findChild<widget::NetworkImage *>());
        auto *picture = tiles.first()->findChild<widget::NetworkImage *>();
        QTRY_COMPARE(picture->state(), widget::NetworkImage::State::Loaded);
        // The Loaded state alone does not show that the fade has ended, so a pixel near the top is
        // polled until the sky's low red shows through.
        QTRY_VERIFY(picture->grab().toImage().pixelColor(picture->width() / 2, 10).red() < 120);
        // The volume row was opened above; its disabled effect marks the end of its fade, and only
        // then is the frame taken.
        QTRY_VERIFY(!playing->controls()->volumeRow()->graphicsEffect()->isEnabled());

        const QImage shot = page.grab().toImage();
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        shot.save(QStringLiteral(STRAVON_RENDER_DIR "/media-%1x%2-%3.png")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(language));

        // The loading and error faces are black.
        QCOMPARE(shot.pixelColor(loading->mapTo(&page, QPoint(3, 3))), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(failed->mapTo(&page, QPoint(3, 3))), QColor(Qt::black));
        // The full-screen button sits at the trailing top corner: right, or left in Arabic.
        const QWidget *top = playing->controls()->topButton();
        const int centreX = top->mapTo(playing, top->rect().center()).x();
        // One comparison serves both directions: the button's centre must be in the right half
        // when left to right and must not be when right to left.
        QCOMPARE(centreX > playing->width() / 2, !rtl);
        // The tiles show their colours: red PDF border, grey neutral card.
        const QColor pdfEdge =
            shot.pixelColor(tiles[1]->mapTo(&page, QPoint(tiles[1]->width() / 2, 0)));
        QVERIFY2(pdfEdge.red() > 200 && pdfEdge.green() < 150, qPrintable(pdfEdge.name()));
        const QColor neutral = shot.pixelColor(tiles[6]->mapTo(&page, QPoint(20, 20)));
        // Neutral means bright with almost equal red and blue. The query after the suffix is what
        // sets this tile apart from the red-edged one at index 1.
        QVERIFY2(neutral.red() > 230 && qAbs(neutral.red() - neutral.blue()) < 5,
                 qPrintable(neutral.name()));

        // The full-screen page over the same player: exit button at the leading top corner.
        playing->openFullscreen();
        // A QPointer, because the page is expected to delete itself on closing and the pointer
        // turning null is how that is noticed below.
        QPointer<FullscreenVideoPage> fullscreen = playing->fullscreenPage();
        QVERIFY(fullscreen);
        QVERIFY(QTest::qWaitForWindowExposed(fullscreen));
        fullscreen->controls()->toggleVolumeRow();
        QTRY_VERIFY(!fullscreen->controls()->volumeRow()->graphicsEffect()->isEnabled());
        fullscreen->grab().toImage().save(
            QStringLiteral(STRAVON_RENDER_DIR "/media-fullscreen-%1.png").arg(language));
        const QWidget *exit = fullscreen->controls()->topButton();
        QCOMPARE(exit->mapTo(fullscreen, exit->rect().center()).x() < fullscreen->width() / 2,
                 !rtl);
        fullscreen->close();
        QTRY_VERIFY(fullscreen.isNull());
        // The video view must be back inside the player once the full-screen page is gone.
        QVERIFY(playing->isAncestorOf(fake->videoView()));
    }

private:
    testsupport::LoopbackFileServer m_server;
};

QTEST_MAIN(TestMediaRenders)
#include "tst_media_renders.moc"
