// The PDF page opening a 300-page document side by side with a 3-page one, in turns: from the
// page's creation (the document served over loopback) to its first page drawn with content.
// Prints the ratio of the two medians (goal: at most 2) and the longest stall of the interface
// thread while the long document opens (goal: under 50 ms).
//
//   bench_pdf_first_page

#include "bench_stats.h"
#include "media/pdf/pdf_page_list.h"
#include "media/pdf/pdf_view_page.h"
#include "stall_meter.h"
#include "support/loopback_file_server.h"
#include "widget_bench.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 3);
const int kLarge = benchsupport::benchSize("LARGE", 300);

// An invoice-like document: a heading, a block of lines and a table on every A4 page.
QByteArray makePdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font = painter.font();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            font.setPixelSize(22);
            painter.setFont(font);
            painter.drawText(QPoint(40, 60), QStringLiteral("Fatura %1").arg(page + 1));
            font.setPixelSize(10);
            painter.setFont(font);
            for (int line = 0; line < 40; ++line) {
                const int y = 110 + line * 16;
                painter.drawText(QPoint(40, y),
                                 QStringLiteral("Satır %1 - Aylık üyelik paketi").arg(line + 1));
                painter.drawText(QPoint(420, y), QStringLiteral("%1,00").arg(100 + line * 7));
                painter.drawLine(40, y + 4, 500, y + 4);
            }
        }
    }
    return buffer.data();
}

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    testsupport::LoopbackFileServer server;
    media::PdfViewPage *page = nullptr;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        if (!server.listen())
            qFatal("the file server does not listen");
        for (const int pages : {kSmall, kLarge}) {
            testsupport::FileRoute route;
            route.contentType = QByteArrayLiteral("application/pdf");
            route.body = makePdf(pages);
            server.setRoute(QStringLiteral("/doc-%1.pdf").arg(pages), route);
        }
        window.resize(1000, 760);
        window.show();
        QTest::qWait(50);
    }

    //! Opens a new page on the document of `pages` pages; the milliseconds until its first page
    //! was drawn.
    double open(int pages)
    {
        delete page;
        page = nullptr;
        QCoreApplication::processEvents();
        const QString url = server.url(QStringLiteral("/doc-%1.pdf").arg(pages)).toString();
        const auto started = std::chrono::steady_clock::now();
        page = new media::PdfViewPage(url, &window);
        bool shown = false;
        QObject::connect(page, &media::PdfViewPage::firstPageShown, [&shown] { shown = true; });
        layout->addWidget(page);
        page->show();
        if (!benchsupport::spinUntil([&shown] { return shown; }))
            qFatal("the first page was not shown");
        const double ms = benchsupport::elapsedMs(started);
        if (page->pageList()->pageCount() != pages)
            qFatal("the page count is wrong");
        return ms;
    }
};

struct Figures
{
    benchsupport::SideMedians open;
    qint64 longestStallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_FirstPageSmallVsLarge(benchmark::State &state)
{
    g_bench->open(kLarge); // warms the font and PDF engines for both sides
    g_figures.open = benchsupport::takeTurns(
        state, [] { return g_bench->open(kSmall); },
        [] {
            benchsupport::StallMeter meter;
            const double ms = g_bench->open(kLarge);
            g_figures.longestStallMs = std::max(g_figures.longestStallMs, meter.longestMs());
            return ms;
        });
}

BENCHMARK(BM_FirstPageSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.open.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("median to the first page shown", "pages", kSmall,
                                                  kLarge, g_figures.open);
    const bool stallOk = benchsupport::printStallAfter("longest interface-thread stall while the " +
                                                           std::to_string(kLarge) + " pages open",
                                                       g_figures.longestStallMs);
    return ratioOk && stallOk ? 0 : 1;
}
