// The portfolio report's table and a representative's customers, measured against plain Qt in
// the same run:
//
// - Paint at row 100,000: the portfolio's table (ReportRowModel behind ReportCellsProxy with the
//   page's own cells: badges, names, the row action) scrolled to its last row and painted, in
//   turns with a bare QTableView over a QStandardItemModel of the same rows' texts scrolled and
//   painted alike, both in a 1366 x 768 window. Goal: the ratio at most 1.5.
// - 5,000 customers appended a page of 50 at a time to the customers' list (its model and card
//   delegate in a 700 x 900 window), each page followed and painted; the longest of these steps
//   is the longest stall of the interface thread. Goal: under 50 ms.
//
//   bench_crm_portfoy

#include "bench_stats.h"
#include "module/crm/view/page/temsilci/crm_temsilci_musterileri_page.h"
#include "module/crm/view/report/portfoy/portfoy_reports.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cells_proxy.h"
#include "report/view/report_table_view.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kRows = benchsupport::benchSize("LARGE", 100'000);
const int kCustomers = benchsupport::benchSize("CUSTOMERS", 5'000);
constexpr double kGoal = 1.5;
constexpr double kStallGoalMs = 50;

// Eleven keys, one per column. The widths in PortfolioTable and the column count of BareTable
// follow this number and have to change with it.
const char *const kKeys[] = {"temsilciAdi",  "nameSurname", "gsmNo",      "leadStatus",
                             "leadCategory", "paketAdi",    "expiryDate", "kalanGun",
                             "branchName",   "segmentTipi", "leadId"};

QList<QJsonObject> portfolioRows(int count)
{
    static const char *const statuses[] = {"new", "contacted", "won", "lost", "x"};
    static const char *const segments[] = {"aktif", "azalan", "pasif", "potansiyel", "aktif_lead"};
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The phone number is padded to seven digits: i = 42 gives +90 532 0000042. The status and
        // the segment both repeat after five rows.
        QJsonObject row{
            {"temsilciAdi", i % 2 ? "Nazlı Güneş" : "Ece Kaptan"},
            {"temsilciId", i % 2 ? "temsilciKdk1" : "temsilciIkiSube"},
            {"userId", QStringLiteral("u%1").arg(i)},
            {"nameSurname", QStringLiteral("Üye %1 Yılmaz").arg(i)},
            {"gsmNo", QStringLiteral("+90 532 %1").arg(i % 10'000'000, 7, 10, QLatin1Char('0'))},
            {"leadStatus", statuses[i % 5]},
            {"leadCategory", "Sıcak"},
            {"paketAdi", "Aylık Fitness"},
            {"expiryDate", "2026-03-05T21:30:00.000Z"},
            {"kalanGun", i % 365},
            {"branchName", i % 2 ? "Kadıköy Merkez Şube" : "Ataşehir Şube"},
            {"segmentTipi", segments[i % 5]}};
        // Rows 0, 3, 6 and so on get no lead id, so rows with and without one lie side by side at
        // the end of the table as well.
        if (i % 3)
            row.insert(QStringLiteral("leadId"), QStringLiteral("l%1").arg(i));
        rows.append(row);
    }
    return rows;
}

// Built on the first call and then shared, so both tables show the same rows and the cost falls in
// the setup, not in a timed paint.
const QList<QJsonObject> &rows()
{
    static const QList<QJsonObject> list = portfolioRows(kRows);
    return list;
}

// A window and an image of the same size; painting goes into the image, so the measured work does
// not depend on a screen.
struct Canvas
{
    QWidget window;
    QImage image{1366, 768, QImage::Format_ARGB32_Premultiplied};

    // Call once per canvas, as it installs the window's layout. The layout makes the content a
    // child of the window, which then deletes it. Without margins the content fills the whole
    // image.
    void show(QWidget *content)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        window.resize(image.size());
        window.show();
    }
    // Pending events go first, so that queued layout and scroll work is done, and counted, before
    // the widget is rendered.
    void paint(QWidget *what)
    {
        QCoreApplication::processEvents();
        QPainter painter(&image);
        what->render(&painter);
    }
};

// Scrolled to the top and painted (not measured), then to the last row and painted.
double timedPaintAtEnd(Canvas &canvas, QAbstractItemView *table)
{
    // Going back to the top makes each timed part travel the full way; without it, the second turn
    // would start at the last row and measure a mere repaint.
    table->scrollToTop();
    canvas.paint(table);
    const auto start = std::chrono::steady_clock::now();
    table->scrollToBottom();
    canvas.paint(table);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Rows pass from the model through the proxy, where portfolioRow turns each one into cells, to the
// view. The canvas is declared first and so destroyed last: the models go before the view, which
// Qt allows, since a view lets go of a model that is destroyed.
struct PortfolioTable
{
    Canvas canvas;
    report::ReportRowModel model;
    report::ReportCellsProxy cells{&crm::portfoycells::portfolioRow};
    report::ReportTableView *table = nullptr;

    PortfolioTable()
    {
        QStringList headers;
        for (const char *key : kKeys)
            headers.append(QLatin1String(key));
        model.setPlainColumns(headers);
        cells.setSourceModel(&model);
        model.setRows(rows());
        table = new report::ReportTableView;
        table->setModel(&cells);
        // Two widths here and nine from the loop make one for each of the eleven keys.
        QList<report::TableSize> widths{report::TableSize(150), report::TableSize(0, 200)};
        for (int w : {130, 150, 150, 150, 120, 80, 150, 120, 150})
            widths.append(report::TableSize(w));
        table->setWidths(widths, widths);
        canvas.show(table);
    }
    double paintAtEnd() { return timedPaintAtEnd(canvas, table); }
};

struct BareTable
{
    Canvas canvas;
    QStandardItemModel model{kRows, 11};
    QTableView *table = new QTableView;

    //! Rows as tall as the portfolio's, so that both paint as many.
    explicit BareTable(int rowHeight)
    {
        for (int row = 0; row < kRows; ++row) {
            // Uses the portfolio's own cell function, so both tables show the same words. A cell
            // without text falls back to the name beside its avatar, which would otherwise be
            // missing from the bare table.
            const QList<report::CellView> cells = crm::portfoycells::portfolioRow(rows().at(row));
            for (int column = 0; column < cells.size(); ++column)
                model.setItem(row, column,
                              new QStandardItem(cells.at(column).text.isEmpty()
                                                    ? cells.at(column).avatar.nameSurname
                                                    : cells.at(column).text));
        }
        table->setModel(&model);
        // The height decides how many rows are painted: about 16 rows of 48 pixels fit in 768, but
        // 32 of 24 pixels, which would double the bare table's work.
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        canvas.show(table);
    }
    double paintAtEnd() { return timedPaintAtEnd(canvas, table); }
};

benchsupport::SideMedians g_paint;
double g_longestAppendMs = 0;

// The portfolio table comes first because the bare one needs its row height. Each is painted once
// before the turns, so first-use costs stay out of the medians. The bare table is the small side,
// which makes the ratio portfolio over bare.
void BM_PaintAtRow100000(benchmark::State &state)
{
    PortfolioTable portfolio;
    portfolio.paintAtEnd();
    BareTable bare(portfolio.table->rowHeight(0));
    bare.paintAtEnd();
    g_paint = benchsupport::takeTurns(
        state, [&] { return bare.paintAtEnd(); }, [&] { return portfolio.paintAtEnd(); },
        {.small = "bare_table_ms", .large = "portfolio_ms"});
}
// No fixed count: the library picks the iterations to reach about three seconds of the reported
// time.
BENCHMARK(BM_PaintAtRow100000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// Starts each iteration with an empty model and a new list. The model is declared before the
// canvas, so the list goes with the canvas's window while its model still exists.
void BM_CustomersAppended(benchmark::State &state)
{
    for (auto _ : state) {
        crm::TemsilciMusteriModel model;
        Canvas canvas;
        // Replaced before show(), which takes the window's size from the image.
        canvas.image = QImage(700, 900, QImage::Format_ARGB32_Premultiplied);
        auto *list = new QListView;
        list->setModel(&model);
        // The view does not take ownership of a delegate, so the list is made its parent.
        list->setItemDelegate(new crm::TemsilciMusteriDelegate(list));
        // Lets the view measure one card and use its size for the rest, so layout does not ask for
        // the size of each of up to 5,000 cards.
        list->setUniformItemSizes(true);
        canvas.show(list);
        canvas.window.resize(canvas.image.size());
        QJsonArray customers;
        double longest = 0;
        double total = 0;
        for (int start = 0; start < kCustomers; start += 50) {
            // The array keeps its earlier customers, so follow() gets 50, then 100, up to the full
            // list. The bound cuts the last page short: with 5,020 customers, the step from 5,000
            // adds 20.
            for (int i = start; i < std::min(kCustomers, start + 50); ++i)
                customers.append(
                    QJsonObject{{"objectId", QStringLiteral("m%1").arg(i)},
                                {"nameSurname", QStringLiteral("Müşteri %1").arg(i)},
                                {"gsmNo", "+90 532 000 00 00"},
                                {"balance", i % 3 ? -12.5 : 40.0},
                                {"branch", QJsonObject{{"branchName", "Kadıköy Merkez Şube"}}}});
            // Started after the page's JSON is built, so a step is the model's update, the scroll
            // and the paint.
            const auto begun = std::chrono::steady_clock::now();
            model.follow(customers);
            list->scrollToBottom();
            canvas.paint(list);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                    .count();
            longest = std::max(longest, ms);
            total += ms;
        }
        // Keeps the worst step across the iterations, as one long step is enough to be felt as a
        // stall.
        g_longestAppendMs = std::max(g_longestAppendMs, longest);
        // The library expects seconds: a total of 2,500 ms is passed as 2.5.
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["longest_append_ms"] = g_longestAppendMs;
}
BENCHMARK(BM_CustomersAppended)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Drops the offscreen platform's messages about size hints and hands the rest on to Qt's own
// output.
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin when it is constructed, so this has to come first;
    // the handler is in place by then too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    // Held until main returns, so the signed-in state lasts through both benchmarks and ends
    // before the application object does.
    auto signedIn = testsupport::SignedInApp::local(testsupport::Staff::admin());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stays 0 when the paint benchmark did not run, which avoids a division by zero.
    const double ratio = g_paint.smallMs > 0 ? g_paint.largeMs / g_paint.smallMs : 0;
    std::printf("portfolio paint at row %d: %.2f ms, bare QTableView %.2f ms, ratio %.2f (goal "
                "at most %.1f)\n",
                kRows, g_paint.largeMs, g_paint.smallMs, ratio, kGoal);
    std::printf("%d customers appended 50 at a time: longest step %.1f ms (goal under %.0f ms)\n",
                kCustomers, g_longestAppendMs, kStallGoalMs);
    // The exit status carries no verdict here; the figures are printed beside their goals for the
    // reader to compare.
    return 0;
}
