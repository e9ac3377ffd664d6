// The PDF page against a loopback file server: documents are made with QPdfWriter at test time,
// downloaded for real, shown, printed through the printer seam into PDF files and read back.
#include "core/i18n/lang.h"
#include "media/pdf/pdf_download.h"
#include "media/pdf/pdf_page_list.h"
#include "media/pdf/pdf_view_page.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/log_capture.h"
#include "support/loopback_file_server.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"
#include "widget/theme_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

using media::PdfViewPage;
using testsupport::expectNothingFor;
using testsupport::FileRoute;
using testsupport::LoopbackFileServer;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

// An upper bound for the polling waits, not a delay: each wait ends as soon as its condition
// holds.
constexpr int kLimitMs = 20'000;
const QString kPath = QStringLiteral("/files/report.pdf");
// Access information of the server that must never reach a log line.
const QString kQuery = QStringLiteral("?download=1&token=s3cr3t-ab12");

// A document of `pages` A4 pages: page n carries "Sayfa n" in large type and a black band at a
// height of its own, so that pages can be told apart once rasterised.
QByteArray makePdf(int pages, QPageSize size = QPageSize(QPageSize::A4))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Painter and writer live in an inner block so that both are destroyed before the buffer
        // is read. The end of the document is only written when painting ends, so reading earlier
        // would give a truncated file.
        QPdfWriter writer(&buffer);
        writer.setPageSize(size);
        // Without margins the painter's viewport is the whole page, so the positions below count
        // from the paper's edge.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 72 dots per inch one drawing unit is one point, which makes an A4 page about 595 by
        // 842 units.
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // The writer already starts on a first page, so a new one is begun only between pages;
            // doing it for page 0 as well would add a blank sheet.
            if (page > 0)
                writer.newPage();
            const QRect area = painter.viewport();
            QFont font = painter.font();
            font.setPixelSize(48);
            painter.setFont(font);
            painter.drawText(area.adjusted(40, 40, -40, -40), Qt::AlignTop | Qt::AlignLeft,
                             QStringLiteral("Sayfa %1").arg(page + 1));
            // Page 0 has its band at 150, page 1 at 250 and page 5 at 650, ending at 710 and so
            // still on an A4 sheet. Page 6 starts again at 150, so band heights are distinct only
            // within six consecutive pages.
            const int bandTop = 150 + (page % 6) * 100;
            painter.fillRect(QRect(40, bandTop, area.width() - 80, 60), Qt::black);
        }
    }
    return buffer.data();
}

// The status is left at the route's default; tests that need a failure set it on the returned
// route.
FileRoute pdfRoute(const QByteArray &body,
                   FileRoute::Delivery delivery = FileRoute::Delivery::Whole)
{
    FileRoute route;
    route.contentType = QByteArrayLiteral("application/pdf");
    route.body = body;
    route.delivery = delivery;
    return route;
}

// A small grey image of `image`, for comparing pages drawn at different sizes.
QImage thumbnail(const QImage &image)
{
    // The image is first laid over white, because a rendered page may have transparent parts and
    // these would otherwise not count as paper.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted on when it is scaled.
    QPainter(&flat).drawImage(0, 0, image);
    // The fixed size, close to the proportions of A4, gives all thumbnails the same dimensions.
    // difference() depends on that, as it walks both images with the size of the first.
    return flat.scaled(60, 85, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

// Mean difference of two thumbnails, 0 (equal) to 255.
double difference(const QImage &a, const QImage &b)
{
    // The thumbnails are grey, so the red channel alone carries the brightness. A black image
    // against a white one gives 255.
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            total += std::abs(int(a.pixelColor(x, y).red()) - int(b.pixelColor(x, y).red()));
    return total / (a.width() * a.height());
}

// Refuses every print dialog: the user cancelled.
class CancellingPrinter final : public widget::DocumentPrinter
{
public:
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget>,
                                                         widget::PrintJob job) override
    {
        // The job's name is kept so that a test can see that the printer was asked, even though no
        // device is handed out.
        jobs.append(job.name);
        // A null device is how this printer reports the cancelled dialog.
        co_return std::unique_ptr<QPagedPaintDevice>();
    }
    bool succeeded(const QPagedPaintDevice &) const override { return false; }
    QStringList jobs;
};

} // namespace

// Each test function and each data row gets its own theme, server and window from init(). The page
// itself is created by open(), after the test has set the route it wants served.
class TestPdfViewPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The theme and the language come first, so that they are in place before any widget is
        // built.
        m_theme.emplace();
        core::Lang::load(QStringLiteral("tr"));
        m_server.emplace();
        QVERIFY(m_server->listen());
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
    }

    // The window goes first and takes its child page with it, while the server and the theme still
    // exist. The printer seam is process-wide and is reset so that one test's printer does not
    // serve the next.
    void cleanup()
    {
        m_page = nullptr;
        m_window.reset();
        widget::PrintSeams::reset();
        m_server.reset();
        m_theme.reset();
    }

    // The progress indicator until the bytes arrive, then the pages in a list with the action
    // bar below them; the request is a plain GET without the session's headers.
    void pagesAreShown_data()
    {
        QTest::addColumn<int>("delivery");
        QTest::newRow("whole") << int(FileRoute::Delivery::Whole);
        QTest::newRow("without a length") << int(FileRoute::Delivery::NoLength);
        QTest::newRow("slowly") << int(FileRoute::Delivery::Slow);
    }
    void pagesAreShown()
    {
        QFETCH(int, delivery);
        m_server->setRoute(kPath, pdfRoute(makePdf(3), FileRoute::Delivery(delivery)));
        open(m_server->url(kPath + kQuery).toString());
        // open() does not run the event loop, so no answer can have been handled yet and the
        // Loading state can be checked without a race.
        QCOMPARE(m_page->state(), PdfViewPage::State::Loading);
        QVERIFY(m_page->pageList()->isHidden());

        // The spy is connected before the event loop first runs, so the signal cannot slip past
        // it.
        QSignalSpy shown(m_page, &PdfViewPage::firstPageShown);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        // Reaching the Pages state and having drawn the first page are separate moments, so each
        // gets its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kLimitMs);
        media::PdfPageList *list = m_page->pageList();
        QCOMPARE(list->pageCount(), 3);
        QVERIFY(list->isVisible());
        QVERIFY(list->isShown(0));
        // One page under the other, each as wide as the list allows.
        QVERIFY(list->pageRect(1).top() > list->pageRect(0).bottom());
        QCOMPARE(list->pageRect(0).width(),
                 std::min(list->viewport()->width() - 2 * media::PdfPageList::kGap,
                          media::PdfPageList::kMaxPageWidth));
        QVERIFY(m_page->actionBar()->isVisible());
        QVERIFY(m_page->actionBar()->geometry().top() >= list->geometry().bottom());
        QVERIFY(m_page->printButton()->isEnabled());
        QVERIFY(m_page->errorText().isEmpty());

        // One request must do for every kind of delivery, including the answer that names no
        // length.
        QCOMPARE(m_server->requestCount(kPath), 1);
        const testsupport::RawRequest &request = m_server->requests().constLast();
        QCOMPARE(request.method, QByteArrayLiteral("GET"));
        // The query has to reach the server untouched, since it may be what grants access to the
        // file.
        QCOMPARE(QString::fromUtf8(request.target), kPath + kQuery);
        for (const auto &[name, value] : request.headers) {
            // Header names are case-insensitive, so they are lowered before comparing.
            const QByteArray lower = name.toLower();
            QVERIFY2(lower != "authorization" && !lower.startsWith("x-") && lower != "cookie",
                     name.constData());
        }
    }

    // Scrolling to the end rasterises the last page too; the first stays shown meanwhile.
    void scrollingShowsLaterPages()
    {
        // Twelve pages are far taller than the window, so the last one cannot have been needed
        // before scrolling.
        m_server->setRoute(kPath, pdfRoute(makePdf(12)));
        open(m_server->url(kPath).toString());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        media::PdfPageList *list = m_page->pageList();
        QTRY_VERIFY(list->isShown(0));
        QVERIFY(!list->isShown(11));
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(list->isShown(11), kLimitMs);
        // Page rectangles are relative to the viewport and move with scrolling: at the end of the
        // range the last page's bottom must lie within the viewport's height.
        QVERIFY(list->pageRect(11).bottom() <= list->viewport()->height());
    }

    // What fails the download shows its text in place of the pages and no page.
    void failuresShowTheirText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("404") << 404 << QByteArrayLiteral("not here")
                             << QStringLiteral(
                                    "The request returned an invalid status code of 404.");
        QTest::newRow("500") << 500 << QByteArray()
                             << QStringLiteral(
                                    "The request returned an invalid status code of 500.");
        QTest::newRow("empty body") << 200 << QByteArray() << QStringLiteral("Belge boş geldi.");
        // A 204 has no body by definition and must lead to the same text as a 200 with an empty
        // one.
        QTest::newRow("no content") << 204 << QByteArray() << QStringLiteral("Belge boş geldi.");
        // pdfRoute() still labels this answer application/pdf, so it has to be turned down for its
        // content and not for its type.
        QTest::newRow("html, not a PDF")
            << 200 << QByteArrayLiteral("<html><body>Oturum süresi doldu</body></html>")
            << PdfViewPage::kUnableToDisplay;
        // The beginning is that of a real PDF, but the page data and the closing table are cut
        // off, so looking at the first bytes alone would not reveal the failure.
        QTest::newRow("first bytes of a PDF only")
            << 200 << makePdf(3).left(200) << PdfViewPage::kUnableToDisplay;
    }
    void failuresShowTheirText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The body comes from the row and only the status is overridden, so a row can fail through
        // either of them.
        FileRoute route = pdfRoute(body);
        route.status = status;
        m_server->setRoute(kPath, route);
        open(m_server->url(kPath + kQuery).toString());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Error, kLimitMs);
        QCOMPARE(m_page->errorText(), expected);
        const auto *label = m_page->findChild<QLabel *>(QStringLiteral("pdfError"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), expected);
        QCOMPARE(m_page->pageList()->pageCount(), 0);
        QVERIFY(!m_page->pageList()->isVisible());
        QVERIFY(!m_page->printButton()->isEnabled());
        // Nothing is retried.
        QVERIFY(expectNothingFor(50ms, [&] { return m_server->requestCount(kPath) > 1; }));
        // The wait above rules out a second request; this also makes sure that the first one was
        // really sent.
        QCOMPARE(m_server->requestCount(kPath), 1);
    }

    // Nobody listens: the transport's text, without the address.
    void unreachableServerShowsTheTransportError()
    {
        // Listening briefly makes the system hand out a free port. Closing the socket again leaves
        // a port where a connection is refused.
        QTcpServer reserved;
        QVERIFY(reserved.listen(QHostAddress::LocalHost));
        // The port is read before close(), after which the server no longer reports it.
        const quint16 port = reserved.serverPort();
        reserved.close();
        const QString url =
            QStringLiteral("http://127.0.0.1:%1/files/x.pdf%2").arg(port).arg(kQuery);
        open(url);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Error, kLimitMs);
        QVERIFY(!m_page->errorText().isEmpty());
        QVERIFY2(!m_page->errorText().contains(QStringLiteral("s3cr3t")),
                 qPrintable(m_page->errorText()));
        QVERIFY(!m_page->errorText().contains(QStringLiteral("/files/x.pdf")));
    }

    // Transport texts that spell the address out lose every spelling of it.
    void failureTextsLoseTheAddress_data()
    {
        QTest::addColumn<QString>("message");
        const QUrl url(QStringLiteral("https://files.example.test/belge/fatura.pdf?token=s3cr3t"));
        QTest::newRow("whole")
            << QStringLiteral("Error transferring %1 - server replied: Gone").arg(url.toString());
        // Here the message holds the address without its query, so replacing only the complete
        // address would leave the file's path in the text.
        QTest::newRow("without the query")
            << QStringLiteral("Error transferring %1 - server replied: Gone")
                   .arg(url.adjusted(QUrl::RemoveQuery).toString());
        QTest::newRow("encoded")
            << QStringLiteral("Protocol error on %1").arg(QString::fromUtf8(url.toEncoded()));
    }
    void failureTextsLoseTheAddress()
    {
        QFETCH(QString, message);
        const QUrl url(QStringLiteral("https://files.example.test/belge/fatura.pdf?token=s3cr3t"));
        const QString shown = media::withoutAddress(message, url);
        QVERIFY2(!shown.contains(QStringLiteral("s3cr3t")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("fatura.pdf")), qPrintable(shown));
        // The first twelve characters, such as "Error transf", must survive. Without this check an
        // empty text would pass the two above.
        QVERIFY(shown.startsWith(message.left(12)));
    }

    // Another paper or orientation asks for the document again and shows the same pages: the
    // document keeps its own page sizes.
    void paperAndOrientationDownloadAgain()
    {
        m_server->setRoute(kPath, pdfRoute(makePdf(3)));
        open(m_server->url(kPath).toString());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        // Kept for comparison after each new download, to show that the chosen paper never changes
        // the document's own page size.
        const QSizeF a4Page = m_page->document()->pagePointSize(0);
        QCOMPARE(m_page->paperFormat().name, QStringLiteral("A4"));
        QCOMPARE(m_page->paperFormatButton()->text(), QStringLiteral("A4 ▾"));

        // Through the button's menu, as the user chooses.
        QTest::mouseClick(m_page->paperFormatButton(), Qt::LeftButton);
        QTRY_VERIFY(m_page->paperFormatMenu()->isVisible());
        // The entry is looked up by its text, so the test does not depend on the order of the
        // menu.
        QAction *letter = nullptr;
        for (QAction *action : m_page->paperFormatMenu()->actions())
            if (action->text() == QStringLiteral("Letter"))
                letter = action;
        QVERIFY(letter);
        letter->trigger();
        // The change to Loading happens within trigger() itself. The wait that follows therefore
        // cannot be satisfied by the Pages state of the previous download.
        QCOMPARE(m_page->state(), PdfViewPage::State::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        QCOMPARE(m_server->requestCount(kPath), 2);
        QCOMPARE(m_page->paperFormat().name, QStringLiteral("Letter"));
        QCOMPARE(m_page->paperFormatButton()->text(), QStringLiteral("Letter ▾"));
        QCOMPARE(m_page->pageList()->pageCount(), 3);
        QCOMPARE(m_page->document()->pagePointSize(0), a4Page);

        QTest::mouseClick(m_page->orientationButton(), Qt::LeftButton);
        // One click turns the orientation from portrait to landscape, again at the cost of one
        // download, the third.
        QCOMPARE(m_page->orientation(), QPageLayout::Landscape);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        QCOMPARE(m_server->requestCount(kPath), 3);
        QCOMPARE(m_page->document()->pagePointSize(0), a4Page);

        // Choosing the paper already chosen asks for nothing.
        m_page->setPaperFormat(QStringLiteral("Letter"));
        QVERIFY(expectNothingFor(50ms, [&] { return m_server->requestCount(kPath) > 3; }));
        // Three requests in all: the opening, the Letter paper and the landscape orientation.
        QCOMPARE(m_server->requestCount(kPath), 3);
    }

    // Two quick choices: the answer of the first arrives after the second started and is
    // dropped, so the page ends showing what the last download brought.
    void latestDownloadWins()
    {
        FileRoute slow = pdfRoute(makePdf(3), FileRoute::Delivery::Slow);
        // Small chunks stretch the first answer, so that it is still on its way when the second
        // download starts.
        slow.slowChunk = 512;
        m_server->setRoute(kPath, slow);
        open(m_server->url(kPath).toString());
        // The first request must have reached the server before the route is replaced; otherwise
        // it could be answered with the second document and there would be no stale answer to
        // drop.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(kPath), 1, kLimitMs);
        // Five pages against three let the page count tell which answer is on show.
        m_server->setRoute(kPath, pdfRoute(makePdf(5)));
        m_page->setPaperFormat(QStringLiteral("Letter"));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        QCOMPARE(m_page->pageList()->pageCount(), 5);
        // The slow first answer arrives later and changes nothing.
        QVERIFY(expectNothingFor(600ms, [&] {
            return m_page->state() != PdfViewPage::State::Pages ||
                   m_page->pageList()->pageCount() != 5;
        }));
        QCOMPARE(m_page->state(), PdfViewPage::State::Pages);
        QCOMPARE(m_page->pageList()->pageCount(), 5);
    }

    // The printout goes through the widget library's printer seam on the chosen paper, every
    // page of the document on a sheet of its own, in order, with its content.
    void printGoesThroughTheSeam_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<qreal>("margin");
        // Sizes and margins are in points. A4 is 210 by 297 mm, and 56.69 points are 20 mm.
        QTest::newRow("A4") << QStringLiteral("A4") << false << QSizeF(595.28, 841.89) << 56.69;
        // Letter is 612 by 792 points, swapped here for landscape, and 72 points are one inch.
        QTest::newRow("Letter, landscape")
            << QStringLiteral("Letter") << true << QSizeF(792, 612) << 72.0;
    }
    void printGoesThroughTheSeam()
    {
        QFETCH(QString, format);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, paper);
        QFETCH(qreal, margin);
        QTemporaryDir prints;
        auto printer = std::make_shared<widget::PdfFileDocumentPrinter>(prints.path());
        widget::PrintSeams::setPrinter(printer);
        const QByteArray source = makePdf(3);
        m_server->setRoute(kPath, pdfRoute(source));
        open(m_server->url(kPath).toString());
        // A4 is what a new page starts with, so that row downloads once, while Letter and
        // landscape start further downloads before the wait below.
        m_page->setPaperFormat(format);
        if (landscape)
            m_page->setOrientation(QPageLayout::Landscape);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);

        const std::optional<bool> printed = testsupport::awaitWithin(m_page->print());
        // The optional tells two failures apart: empty when print() did not finish in time, false
        // when it finished without success.
        QVERIFY(printed && *printed);
        QCOMPARE(printer->files().size(), 1);
        QCOMPARE(QFileInfo(printer->files().first()).fileName(), QStringLiteral("Document-1.pdf"));

        QPdfDocument original;
        QBuffer originalBytes;
        originalBytes.setData(source);
        // An open buffer allows random access, so load() completes at once and the pages can be
        // rendered without waiting.
        originalBytes.open(QIODevice::ReadOnly);
        original.load(&originalBytes);
        QPdfDocument printout;
        QCOMPARE(printout.load(printer->files().first()), QPdfDocument::Error::None);
        QCOMPARE(printout.pageCount(), 3);
        for (int page = 0; page < 3; ++page) {
            // Paper sizes are compared within one point, which leaves room for rounding in the
            // written file.
            const QSizeF sheet = printout.pagePointSize(page);
            QVERIFY2(std::abs(sheet.width() - paper.width()) < 1 &&
                         std::abs(sheet.height() - paper.height()) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
        }
        // Where the A4 page lies on the sheet: inside the margins, scaled to fit, centred.
        const QSizeF area = paper - QSizeF(2 * margin, 2 * margin);
        // For landscape Letter the area is 648 by 468 points. The height limits the A4 page, which
        // shrinks to about 331 by 468 and, once centred, starts at about x = 230.5, y = 72.
        const QSizeF fitted = QSizeF(595.28, 841.89).scaled(area, Qt::KeepAspectRatio);
        const QRectF placed(
            QPointF(margin, margin) +
                QPointF(area.width() - fitted.width(), area.height() - fitted.height()) / 2,
            fitted);
        const qreal scale = 2; // pixels per point for the comparison
        for (int page = 0; page < 3; ++page) {
            const QImage sheet = printout.render(page, (paper * scale).toSize());
            // Only the part of the sheet where the page should lie is cut out, so a wrong position
            // or scale shows up as a difference even if the content is right.
            const QRect crop = QRectF(placed.topLeft() * scale, placed.size() * scale).toRect();
            const QImage printedPage = thumbnail(sheet.copy(crop));
            // The original is rendered at another size than the printout; both end as thumbnails
            // of equal size, which is what makes them comparable.
            const QImage expected = thumbnail(original.render(page, QSize(300, 424)));
            QVERIFY2(difference(printedPage, expected) < 8,
                     qPrintable(QStringLiteral("page %1 differs by %2")
                                    .arg(page)
                                    .arg(difference(printedPage, expected))));
            // The pages are mostly white, so a small difference alone proves little. The next page
            // must therefore differ clearly more: with an own difference of 3, the other has to
            // exceed 8. Two bands at different heights alone give about 31, so a swapped page
            // order is caught.
            const QImage other = thumbnail(original.render((page + 1) % 3, QSize(300, 424)));
            QVERIFY(difference(printedPage, other) > 2 * difference(printedPage, expected) + 2);
        }
    }

    // A cancelled dialog prints nothing and shows nothing; the job is named "Document".
    void cancelledPrintShowsNothing()
    {
        auto printer = std::make_shared<CancellingPrinter>();
        widget::PrintSeams::setPrinter(printer);
        m_server->setRoute(kPath, pdfRoute(makePdf(1)));
        open(m_server->url(kPath).toString());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        // The button is clicked here instead of calling print(), so the way from the click to the
        // printer is covered too.
        QTest::mouseClick(m_page->printButton(), Qt::LeftButton);
        // The whole list is compared, so a second job from the same click would fail as well.
        QTRY_COMPARE(printer->jobs, QStringList{QStringLiteral("Document")});
        // The button being enabled again is taken as the end of the print run; only after that
        // does it make sense to look for toasts.
        QTRY_VERIFY(m_page->printButton()->isEnabled());
        const widget::ToastLayer *toasts = widget::ToastLayer::of(m_window.get());
        // No layer at all is accepted as well as an empty one, since either means that nothing was
        // shown.
        QVERIFY(!toasts || toasts->toasts().isEmpty());
    }

    // A printer that cannot take the job: the failure is shown, not success.
    void failedPrintIsShown()
    {
        QTemporaryDir dir;
        // A regular file stands where the printer needs a folder, so nothing can be created
        // beneath it. This fails even for a user whom folder permissions would not stop.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        widget::PrintSeams::setPrinter(std::make_shared<widget::PdfFileDocumentPrinter>(
            blocker.fileName() + QStringLiteral("/x")));
        m_server->setRoute(kPath, pdfRoute(makePdf(2)));
        open(m_server->url(kPath).toString());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Pages, kLimitMs);
        const std::optional<bool> printed = testsupport::awaitWithin(m_page->print());
        // The run must have finished and reported false; a timeout would leave the optional empty
        // and fail here.
        QVERIFY(printed && !*printed);
        const widget::ToastLayer *toasts = widget::ToastLayer::of(m_window.get());
        QVERIFY(toasts);
        QCOMPARE(toasts->toasts().size(), 1);
        // The expected text is looked up by its key, so rewording the translation does not break
        // the test.
        QCOMPARE(toasts->toasts().first()->text(),
                 core::Lang::txt(QStringLiteral("yazdirma_basarisiz")));
    }

    // The address may carry access information: no log line holds it, whatever happens.
    void logNeverHoldsTheAddress()
    {
        // The capture starts before the first page is opened, so it also holds what is logged
        // while a download is being set up.
        testsupport::LogCapture log;
        // Each entry pairs an answer with the state it must lead to: a document, a missing file,
        // and a body that is no PDF.
        const struct
        {
            QString path;
            FileRoute route;
            PdfViewPage::State state;
        } cases[] = {
            {QStringLiteral("/ok.pdf"), pdfRoute(makePdf(2)), PdfViewPage::State::Pages},
            {QStringLiteral("/missing.pdf"),
             [] {
                 FileRoute r;
                 r.status = 404;
                 return r;
             }(),
             PdfViewPage::State::Error},
            {QStringLiteral("/page.pdf"), pdfRoute(QByteArrayLiteral("<html></html>")),
             PdfViewPage::State::Error},
        };
        for (const auto &entry : cases) {
            m_server->setRoute(entry.path, entry.route);
            // The route is registered under the bare path while the request carries the query, so
            // the secret is part of each address asked for.
            open(m_server->url(entry.path + kQuery).toString());
            QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), entry.state, kLimitMs);
            // A new page starts on A4, so choosing Letter is a real change and sends the download
            // through a second time, from the error state too.
            m_page->setPaperFormat(QStringLiteral("Letter"));
            QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), entry.state, kLimitMs);
        }
        // The last case fails in the transport, before any HTTP status exists, and so takes
        // another error path than the entries above.
        QTcpServer reserved;
        QVERIFY(reserved.listen(QHostAddress::LocalHost));
        const quint16 port = reserved.serverPort();
        reserved.close();
        open(QStringLiteral("http://127.0.0.1:%1/gone.pdf%2").arg(port).arg(kQuery));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), PdfViewPage::State::Error, kLimitMs);

        // The failures were logged, by kind.
        QVERIFY(!log.lines().isEmpty());
        // With no captured lines this loop would pass without checking anything, which is why the
        // capture is first required to hold some.
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(QStringLiteral("s3cr3t")), qPrintable(line));
            for (const QString &path : {QStringLiteral("/ok.pdf"), QStringLiteral("/missing.pdf"),
                                        QStringLiteral("/page.pdf"), QStringLiteral("/gone.pdf")})
                QVERIFY2(!line.contains(path), qPrintable(line));
            // The host counts as part of the address too, not only the path and the query.
            QVERIFY2(!line.contains(QStringLiteral("127.0.0.1")), qPrintable(line));
        }
    }

    // The two faces at the window sizes the client runs at, left to right and mirrored: the
    // action bar keeps its order in reading direction and the pages stay centred. The frames
    // are written to the render folder for a look.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("failing");
        QTest::newRow("pages 1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr") << false;
        QTest::newRow("pages 700x900 tr") << QSize(700, 900) << QStringLiteral("tr") << false;
        QTest::newRow("pages 1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar") << false;
        QTest::newRow("error 1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr") << true;
        QTest::newRow("error 700x900 ar") << QSize(700, 900) << QStringLiteral("ar") << true;
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, failing);
        // Replaces the language set by init(), and has to happen before open() builds the page
        // with its texts.
        core::Lang::load(language);
        const bool rightToLeft = language == QStringLiteral("ar");
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        FileRoute route = pdfRoute(makePdf(3));
        if (failing)
            route.status = 404;
        m_server->setRoute(kPath, route);
        // The window gets its size before open(), because open() copies that size to the page.
        m_window->resize(size);
        open(m_server->url(kPath).toString());
        QSignalSpy shown(m_page, &PdfViewPage::firstPageShown);
        const PdfViewPage::State expected =
            failing ? PdfViewPage::State::Error : PdfViewPage::State::Pages;
        QTRY_COMPARE_WITH_TIMEOUT(m_page->state(), expected, kLimitMs);
        // The Pages state may come before the first page is drawn; grabbing without this wait
        // could catch an empty sheet.
        if (!failing)
            QTRY_VERIFY_WITH_TIMEOUT(m_page->pageList()->isShown(0), kLimitMs);
        // Both the frame and the geometry below depend on a finished layout.
        QVERIFY(laidOut(m_page.data()));

        const QImage shot = m_page->grab().toImage();
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        shot.save(QStringLiteral(STRAVON_RENDER_DIR "/pdf-%1-%2x%3-%4.png")
                      .arg(failing ? QStringLiteral("error") : QStringLiteral("pages"))
                      .arg(size.width())
                      .arg(size.height())
                      .arg(language));
        // The checks below still expect the mirrored positions, so nothing that runs the event
        // loop, and with it a new layout, belongs between this line and them.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);

        const QRect print = m_page->printButton()->geometry();
        const QRect orientation = m_page->orientationButton()->geometry();
        // Print comes first in reading order: left of the orientation button in Turkish, right of
        // it in Arabic.
        QCOMPARE(print.center().x() > orientation.center().x(), rightToLeft);
        QVERIFY(m_page->actionBar()->geometry().bottom() <= m_page->height());
        if (!failing) {
            const QRect first = m_page->pageList()->pageRect(0);
            const int viewport = m_page->pageList()->viewport()->width();
            // right() is the last pixel inside the rectangle, hence the extra 1. In a viewport
            // 1000 wide, a page 800 wide has left 100 and right 899, and 1000 - 899 - 1 gives 100
            // again. One pixel of slack covers an odd remainder.
            QVERIFY(std::abs(first.left() - (viewport - first.right() - 1)) <= 1);
            // The page is drawn: dark text and band pixels inside it, not only white.
            const QPoint origin = m_page->pageList()->viewport()->mapTo(m_page, first.topLeft());
            const QImage page = shot.copy(QRect(origin, first.size()));
            // Every fourth pixel is sampled in both directions, so this counts samples, about one
            // for sixteen pixels.
            int dark = 0;
            for (int y = 0; y < page.height(); y += 4)
                for (int x = 0; x < page.width(); x += 4)
                    dark += page.pixelColor(x, y).lightness() < 80 ? 1 : 0;
            QVERIFY(dark > 20);
        }
    }

private:
    void open(const QString &url)
    {
        // A test may open several pages in turn. Deleting the previous one also clears the
        // QPointer, and on the first call it is null, which delete accepts.
        delete m_page;
        m_page = new PdfViewPage(url, m_window.get());
        // The window has no layout, so the page has to be sized by hand and would not follow a
        // later resize of the window.
        m_page->resize(m_window->size());
        m_window->show();
        // A child created after its parent became visible stays hidden until it is shown itself,
        // as happens from the second open() of a test on.
        m_page->show();
    }

    // Theme and server are optionals so that init() can build them afresh and cleanup() can end
    // them in a fixed order.
    std::optional<ThemeFixture> m_theme;
    std::optional<LoopbackFileServer> m_server;
    std::unique_ptr<QWidget> m_window;
    // The window owns the page; the QPointer turns null when the page is deleted with it.
    QPointer<PdfViewPage> m_page;
};

QTEST_MAIN(TestPdfViewPage)
#include "tst_pdf_view_page.moc"
