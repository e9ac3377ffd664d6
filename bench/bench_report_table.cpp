// Painting a report table scrolled to its last row with 1,000,000 rows side by side with
// 1,000 rows in the same run, for both ways report pages fill their table: the paged list
// table's cells made by the page's cell builder (ReportRowModel behind ReportCellsProxy, as
// ReportDynamicListViewTable and item reports use it) and a column report's cells drawn from
// column definitions (ReportRowModel alone). The table stands in a 1366 x 768 window and is
// rendered into an image offscreen. Prints the ratio of the two sizes for each; the goal is at
// most 1.5.
//
//   bench_report_table

#include "bench_stats.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cells_proxy.h"
#include "report/view/report_table_view.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::ReportCellsProxy;
using report::ReportRowModel;
using report::ReportTableView;
using report::TableSize;

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 1'000'000);

enum class Fill { CellBuilder = 0, Columns = 1 };

QList<QJsonObject> rowsOf(int count)
{
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("r%1").arg(i)},
            {QStringLiteral("adi"), QStringLiteral("Üye %1 Yılmaz").arg(i)},
            {QStringLiteral("telefon"),
             QStringLiteral("+90 532 %1").arg(i % 10'000'000, 7, 10, QLatin1Char('0'))},
            {QStringLiteral("sube"),
             i % 2 ? QStringLiteral("Kadıköy Merkez Şube") : QStringLiteral("Ataşehir Şube")},
            {QStringLiteral("tutar"), (i % 5000) + 0.5},
        });
    }
    return rows;
}

const QList<QJsonObject> &rowList(int count)
{
    static std::map<int, QList<QJsonObject>> lists;
    auto found = lists.find(count);
    if (found == lists.end())
        found = lists.emplace(count, rowsOf(count)).first;
    return found->second;
}

// What a paged list page's cell builder makes of one row.
QList<CellView> cellsOf(const QJsonObject &row)
{
    const auto text = [](QString value) {
        CellView cell;
        cell.kind = CellKind::Text;
        cell.text = std::move(value);
        return cell;
    };
    CellView amount;
    amount.kind = CellKind::Number;
    amount.text = QString::number(row.value(QLatin1String("tutar")).toDouble(), 'f', 2);
    return {text(row.value(QLatin1String("adi")).toString()),
            text(row.value(QLatin1String("telefon")).toString()),
            text(row.value(QLatin1String("sube")).toString()), amount};
}

//! A window holding one report table over `count` rows, as a report page lays it out.
struct TableWindow
{
    QWidget window;
    ReportRowModel rows;
    std::unique_ptr<ReportCellsProxy> cells;
    ReportTableView *table = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};

    TableWindow(int count, Fill fill)
    {
        QAbstractItemModel *shown = &rows;
        if (fill == Fill::CellBuilder) {
            rows.setPlainColumns({QStringLiteral("Ad"), QStringLiteral("Telefon"),
                                  QStringLiteral("Şube"), QStringLiteral("Tutar")});
            cells = std::make_unique<ReportCellsProxy>(&cellsOf);
            cells->setSourceModel(&rows);
            shown = cells.get();
        } else {
            rows.setColumns({AutoReportColumn::named(QStringLiteral("adi")),
                             AutoReportColumn::named(QStringLiteral("telefon")),
                             AutoReportColumn::named(QStringLiteral("sube")),
                             AutoReportColumn::named(QStringLiteral("tutar"))});
        }
        rows.setRows(rowList(count));
        table = new ReportTableView(&window);
        table->setModel(shown);
        table->setWidths({TableSize(250), TableSize(0), TableSize(0), TableSize(150)},
                         {TableSize(200), TableSize(150), TableSize(200), TableSize(150)});
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        window.resize(canvas.size());
        window.show();
    }

    void paint()
    {
        QCoreApplication::processEvents();
        QPainter painter(&canvas);
        table->render(&painter);
    }
};

// Scrolling to the end and painting what shows; the way back to the top is not measured. The
// two sizes are measured in turns inside one benchmark, so that drift of the machine (other
// load, clock changes) falls on both alike; the ratio is that of the per-paint medians.
struct PairedFigures
{
    double small = 0;
    double large = 0;
};
std::map<int, PairedFigures> g_figures;

double timedPaintAtEnd(TableWindow &shown)
{
    shown.table->scrollToTop();
    shown.paint();
    const auto start = std::chrono::steady_clock::now();
    shown.table->scrollToBottom();
    shown.paint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

bool showsLastRow(const TableWindow &shown, int count)
{
    return shown.table->indexAt(QPoint(5, shown.table->viewport()->height() - 5)).row() >=
           count - 2;
}

void BM_PaintAtEnd(benchmark::State &state)
{
    const auto fill = Fill(state.range(0));
    TableWindow small(kSmall, fill);
    TableWindow large(kLarge, fill);
    small.paint();
    large.paint();
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state, [&] { return timedPaintAtEnd(small); }, [&] { return timedPaintAtEnd(large); });
    if (!showsLastRow(small, kSmall) || !showsLastRow(large, kLarge))
        state.SkipWithError("the table did not reach its last row");
    PairedFigures &figures = g_figures[int(fill)];
    figures.small = medians.smallMs;
    figures.large = medians.largeMs;
}

BENCHMARK(BM_PaintAtEnd)
    ->Arg(int(Fill::CellBuilder))
    ->Arg(int(Fill::Columns))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

// The offscreen platform warns at every window shown; the figures should stay readable.
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool met = true;
    int compared = 0;
    for (const auto &[fill, label] : {std::pair{Fill::CellBuilder, "paged list (cell builder)"},
                                      std::pair{Fill::Columns, "column report"}}) {
        const auto found = g_figures.find(int(fill));
        if (found == g_figures.end() || found->second.small <= 0)
            continue;
        ++compared;
        std::printf("\n%s, median paint at the end: %d rows %.2f ms, %d rows %.2f ms\n", label,
                    kSmall, found->second.small, kLarge, found->second.large);
        met = benchsupport::printRatio(kSmall, kLarge, found->second.small, found->second.large,
                                       1.5, " rows", std::string(label) + ", paint at the end") &&
              met;
    }
    return compared > 0 && met ? 0 : 1;
}
