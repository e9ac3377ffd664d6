// The file tile: kinds from the address, the tile of each kind, and what a tap opens (picture
// dialog, video dialog, PDF page) or does not open.
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "fake_video_backend.h"
#include "media/file/file_view.h"
#include "media/pdf/pdf_view_page.h"
#include "media/video/video_player_widget.h"
#include "page/framed_dialog.h"
#include "support/event_waits.h"
#include "support/loopback_file_server.h"
#include "widget/display/network_image.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

using namespace media;

// Lets the data table carry the optional through addColumn and QFETCH, which need a known meta
// type. The macro must stand outside every namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(std::optional<media::FileType>)

namespace {

// Clicks through the native window instead of calling the target, so Qt's own hit testing picks
// the receiver and a widget lying over the target would take the click. The window must already be
// shown: windowHandle() is null before that. place() and placeInNavigator() wait for it.
void tap(QWidget *target, QPoint local = {-1, -1})
{
    // (-1, -1) stands for the centre, which in a 300 x 200 view is (149, 99), since QRect rounds
    // down.
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, local));
}

QByteArray pngBytes()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x99, 0x66));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

core::FramedDialog *openDialogIn(QWidget *window)
{
    // Looked up again on every poll, because the dialog may not exist yet when the tap returns. A
    // dialog that exists but is still hidden after two seconds gives null.
    core::FramedDialog *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            found = window->findChild<core::FramedDialog *>();
            return found && found->isVisible();
        },
        2000);
    return shown ? found : nullptr;
}

} // namespace

// Each test puts a FileView into a themed window with place() or placeInNavigator(), clicks it
// with tap(), then looks for a dialog, a pushed page or neither. The fake video factory is
// installed throughout, so a video tap gets a player that the test drives by hand.
class TestFileView : public QObject
{
    Q_OBJECT

private slots:
    // Expected captions are fetched by key from the same loaded language, so the checks follow the
    // translation instead of repeating its text. A failure here stops the whole run.
    void initTestCase() { QVERIFY(core::Lang::load(QStringLiteral("tr"))); }
    void init()
    {
        // Runs before every data row too, so each row has its own window and a count of created
        // players starting at 0.
        m_window = std::make_unique<ThemedWindow>();
        m_window->window()->resize(1000, 700);
        FakeVideoBackend::install();
    }
    void cleanup()
    {
        // Released while the fake factory is still in place, so nothing that happens during
        // teardown can ask for another backend.
        m_window.reset();
        FakeVideoBackend::uninstall();
    }

    void kindFromTheEndingOfTheAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<FileType>>("kind");
        using K = std::optional<FileType>;
        QTest::newRow("capital JPG") << "https://m.example/photo.JPG" << K(FileType::image);
        QTest::newRow("mixed Jpeg") << "photo.Jpeg" << K(FileType::image);
        QTest::newRow("svg is a picture") << "logo.svg" << K(FileType::image);
        QTest::newRow("pdf") << "report.PDF" << K(FileType::pdf);
        // The address is not split as a URL: the query belongs to the ending, which is then no
        // longer "pdf". The fragment row below follows the same rule.
        QTest::newRow("pdf with a query") << "report.pdf?download=1" << K(FileType::unknown);
        QTest::newRow("fragment after a video") << "clip.mp4#t=3" << K(FileType::unknown);
        QTest::newRow("MOV") << "clip.MOV" << K(FileType::video);
        QTest::newRow("webm") << "clip.webm" << K(FileType::video);
        QTest::newRow("xlsx") << "sheet.xlsx" << K(FileType::document);
        QTest::newRow("txt") << "notes.txt" << K(FileType::document);
        QTest::newRow("zip") << "archive.zip" << K(FileType::unknown);
        QTest::newRow("no ending") << "README" << K(FileType::unknown);
        // An empty address has no kind at all, which differs from FileType::unknown. The first
        // gives the "no file" tile, the second the unsupported one.
        QTest::newRow("empty") << "" << K();
    }
    void kindFromTheEndingOfTheAddress()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<FileType>, kind);
        QCOMPARE(fileTypeOf(url), kind);
    }

    void tileOfEachKind_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("label");
        // An invalid colour means that the row makes no claim about the accent.
        QTest::addColumn<QColor>("accent");
        QTest::newRow("picture") << "/img/photo.JPG"
                                 << "imageTile"
                                 << "" << QColor();
        QTest::newRow("pdf red") << "/f/report.pdf"
                                 << "pdfCard"
                                 << "" << QColor(0xF4, 0x43, 0x36);
        QTest::newRow("pdf with query is unsupported") << "/f/report.pdf?download=1"
                                                       << "unsupportedCard"
                                                       << "" << QColor();
        QTest::newRow("video blue") << "/f/clip.MOV"
                                    << "videoCard"
                                    << "" << QColor(0x21, 0x96, 0xF3);
        QTest::newRow("word blue") << "/f/a.docx"
                                   << "documentCard"
                                   << "Word" << QColor(0x21, 0x96, 0xF3);
        QTest::newRow("excel green") << "/f/a.xlsx"
                                     << "documentCard"
                                     << "Excel" << QColor(0x4C, 0xAF, 0x50);
        QTest::newRow("powerpoint orange") << "/f/a.pptx"
                                           << "documentCard"
                                           << "PowerPoint" << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("text grey") << "/f/a.txt"
                                   << "documentCard"
                                   << "Text" << QColor(0x75, 0x75, 0x75);
        QTest::newRow("unknown") << "/f/a.zip"
                                 << "unsupportedCard"
                                 << "" << QColor();
    }
    void tileOfEachKind()
    {
        QFETCH(QString, url);
        QFETCH(QString, tile);
        QFETCH(QString, label);
        QFETCH(QColor, accent);
        FileView *view = place(new FileView(url, 300, 200));
        QVERIFY(view->tile());
        QCOMPARE(view->tile()->objectName(), tile);
        QCOMPARE(view->size(), QSize(300, 200)); // every tile but "no_file" keeps the box
        // A tile without a "label" property yields an invalid QVariant, whose text is empty, so
        // such rows expect "".
        QCOMPARE(view->tile()->property("label").toString(), label);
        if (accent.isValid())
            QCOMPARE(view->tile()->property("accent").value<QColor>(), accent);
        if (tile == QLatin1String("unsupportedCard"))
            QCOMPARE(view->tile()->property("caption").toString(),
                     core::Lang::txt(QStringLiteral("unsupported_file_type")));
    }

    void emptyAddressFillsTheParentAndAPictureLaterStaysUnsupported()
    {
        FileView *view = place(new FileView(QString(), 300, 200));
        QCOMPARE(view->tile()->objectName(), QStringLiteral("noFileCard"));
        QCOMPARE(view->tile()->property("caption").toString(),
                 core::Lang::txt(QStringLiteral("no_file")));
        // The host is 500 x 400 with margins of 10, so the view should measure 480 x 380.
        QCOMPARE(view->size(), m_host->layout()->contentsRect().size()); // not 300 x 200
        QVERIFY(!view->kind());

        // Rebuilt with a picture address: no kind was worked out, so it is not a picture.
        view->setUrl(QStringLiteral("/img/photo.jpg"));
        QCOMPARE(view->tile()->objectName(), QStringLiteral("unsupportedCard"));
        QCOMPARE(view->size(), QSize(300, 200));
        tap(view);
        QVERIFY(!dialogOpens());

        // The other way round: the first kind stays, the new address is used.
        FileView *picture = place(new FileView(QStringLiteral("/img/a.png"), 300, 200));
        picture->setUrl(QStringLiteral("/f/clip.mp4"));
        QCOMPARE(picture->tile()->objectName(), QStringLiteral("imageTile"));
        // An empty address wins over the kind kept from construction.
        picture->setUrl(QString());
        QCOMPARE(picture->tile()->objectName(), QStringLiteral("noFileCard"));
    }

    void tapOnDocumentOrUnknownOpensNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("document") << "/f/a.xlsx";
        // Contains ".pdf" but counts as unknown, so the depth check below also proves that no PDF
        // page is pushed.
        QTest::newRow("unknown") << "/f/report.pdf?download=1";
        QTest::newRow("no file") << "";
    }
    void tapOnDocumentOrUnknownOpensNothing()
    {
        QFETCH(QString, url);
        core::Navigator *navigator = nullptr;
        FileView *view = placeInNavigator(new FileView(url, 300, 200), &navigator);
        tap(view);
        // Comes first because it waits: a page or player that appears slightly late is still
        // caught by the two checks after it.
        QVERIFY(!dialogOpens());
        QCOMPARE(navigator->depth(), 1);
        QCOMPARE(FakeVideoBackend::created(), 0);
    }

    void tapOnPictureOpensZoomableFullSizePicture()
    {
        // Must outlive the load awaited below, as the picture is fetched over real HTTP.
        testsupport::LoopbackFileServer server;
        QVERIFY(server.listen());
        server.setRoute(QStringLiteral("/img/photo.png"),
                        {.contentType = "image/png", .body = pngBytes(), .headers = {}});
        const QString url = server.url(QStringLiteral("/img/photo.png")).toString();
        FileView *view = place(new FileView(url, 300, 200));
        tap(view);
        core::FramedDialog *dialog = openDialogIn(m_window->window());
        QVERIFY(dialog);
        QVERIFY(dialog->titleLabel()->text().isEmpty());
        auto *zoom = dialog->findChild<PanZoomView *>();
        QVERIFY(zoom);
        auto *image = qobject_cast<widget::NetworkImage *>(zoom->content());
        QVERIFY(image);
        QCOMPARE(image->address(), tmpl::Template::imageUrl(url, false));
        QTRY_COMPARE(image->state(), widget::NetworkImage::State::Loaded);

        // 9 lies above the limit and has to be clamped. The width check then ties maxScale to 5
        // times the view's width.
        zoom->zoomTo(9, zoom->rect().center());
        QCOMPARE(zoom->scale(), PanZoomView::maxScale);
        QCOMPARE(image->width(), zoom->width() * 5);
        zoom->zoomTo(0.1, zoom->rect().center());
        QCOMPARE(zoom->scale(), PanZoomView::minScale);
        // One wheel notch (120) upwards at the centre. It starts from minScale, so the 0.6
        // expected below also relies on the clamp just tested.
        QWheelEvent wheel(QPointF(zoom->rect().center()),
                          zoom->mapToGlobal(QPointF(zoom->rect().center())), {}, QPoint(0, 120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(zoom, &wheel);
        QCOMPARE(zoom->scale(), 0.6);

        // Closing may hide the dialog or delete it. The guarded pointer turns null on deletion, so
        // either outcome can be checked without touching a dead object.
        QPointer<core::FramedDialog> held = dialog;
        tap(dialog->findChild<QAbstractButton *>(QStringLiteral("closePicture")));
        QTRY_VERIFY(held.isNull() || !held->isVisible());
    }

    void brokenPictureShowsTheStandIn()
    {
        // Relies on nothing answering at this local address, so that the load fails.
        FileView *view =
            place(new FileView(QStringLiteral("http://127.0.0.1:9/none.png"), 300, 200));
        QTRY_VERIFY(view->findChild<QWidget *>(QStringLiteral("brokenPicture")) &&
                    view->findChild<QWidget *>(QStringLiteral("brokenPicture"))->isVisible());
    }

    void tapOnVideoOpensLoopingPlayerWithoutControlsUntilClosed()
    {
        FileView *view =
            place(new FileView(QStringLiteral("http://127.0.0.1:9/clip.webm"), 300, 200));
        tap(view);
        core::FramedDialog *dialog = openDialogIn(m_window->window());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), core::Lang::txt(QStringLiteral("video")));
        auto *player = dialog->findChild<VideoPlayerWidget *>();
        QVERIFY(player);
        QVERIFY(!player->showControls());
        QCOMPARE(player->url(), QStringLiteral("http://127.0.0.1:9/clip.webm"));
        FakeVideoBackend *fake = FakeVideoBackend::last();
        // Emits initialized() within the call, and the checks that follow do not wait: the widget
        // has to start playback and set looping directly in response.
        fake->succeed(3000, 1.5);
        QVERIFY(fake->isPlaying());
        QVERIFY(fake->looping);

        QPointer<FakeVideoBackend> held = fake;
        dialog->closeButton()->click();
        QTRY_VERIFY(held.isNull()); // closing the dialog released the player
    }

    void tapOnPdfPushesThePdfPage()
    {
        core::Navigator *navigator = nullptr;
        FileView *view = placeInNavigator(
            new FileView(QStringLiteral("http://127.0.0.1:9/f/report.pdf"), 300, 200), &navigator);
        tap(view);
        // Depth 1 is the root page holding the tile, so 2 means exactly one page was pushed.
        QTRY_COMPARE(navigator->depth(), 2);
        auto *page = navigator->topPage()->findChild<PdfViewPage *>();
        QVERIFY(page);
        QVERIFY(navigator->pop());
    }

private:
    // Watches for 100 ms and negates the "nothing happened" result. Unlike openDialogIn(), it
    // counts a dialog that exists but is hidden.
    bool dialogOpens() const
    {
        return !testsupport::expectNothingFor(std::chrono::milliseconds(100), [this] {
            return m_window->window()->findChild<core::FramedDialog *>() != nullptr;
        });
    }

    // The layout reparents the view to the host, and the host belongs to the window, so callers
    // never delete the view. A second call in one test adds another host and redirects m_host to
    // it.
    FileView *place(FileView *view)
    {
        m_host = new QWidget(m_window->window());
        m_host->setGeometry(0, 0, 500, 400);
        auto *layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(view);
        m_host->show();
        // A timeout only warns; the test goes on and its own checks decide.
        if (!QTest::qWaitForWindowExposed(m_window->window()) ||
            !QTest::qWaitFor([view] { return view->tile() && view->tile()->isVisible(); }))
            qWarning("the tile was not shown");
        return view;
    }

    // Like place(), but the view sits on the root page of a Navigator, handed back through the
    // pointer so that tests can read its depth. It leaves m_host alone.
    FileView *placeInNavigator(FileView *view, core::Navigator **navigator)
    {
        auto *root = new QWidget;
        auto *layout = new QVBoxLayout(root);
        layout->addWidget(view);
        // Takes up the spare height, so the view stays at the top of the page.
        layout->addStretch(1);
        *navigator = new core::Navigator(root, m_window->window());
        (*navigator)->setGeometry(0, 0, 1000, 700);
        (*navigator)->show();
        if (!QTest::qWaitForWindowExposed(m_window->window()) ||
            !QTest::qWaitFor([view] { return view->tile() && view->tile()->isVisible(); }))
            qWarning("the tile was not shown");
        return view;
    }

    std::unique_ptr<ThemedWindow> m_window;
    // Not owned, and set by place() alone: read it only after calling place() in the same test,
    // since the host goes away with its window.
    QWidget *m_host = nullptr;
};

QTEST_MAIN(TestFileView)
#include "tst_file_view.moc"
