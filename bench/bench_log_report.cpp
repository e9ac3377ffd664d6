// The session log report's table painted at row 100,000 side by side with row 1,000, in turns:
// the rows are session records as the server sends them, the cells are made by the report's
// own cell builder and painted by its delegate (badge, chips, two-line cells, icons) when they
// show, never as widgets. The table stands in a 1366 x 768 window and is rendered into an image
// offscreen. Prints the ratio of the two medians; the goal is at most 1.5.
//
//   bench_log_report

#include "bench_stats.h"
#include "module/brinvale/public/log_reports.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cells_proxy.h"
#include "report/view/report_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

const char *const kTypes[] = {"login", "logout", "removeByLogin", "remove", "expired"};

QList<QJsonObject> sessionRows(int count)
{
    QList<QJsonObject> rows;
    rows.reserve(count);
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("log%1").arg(i)},
            {QStringLiteral("userId"),
             i % 7 ? QJsonValue(QStringLiteral("user%1").arg(i % 50)) : QJsonValue()},
            {QStringLiteral("username"), QStringLiteral("Personel %1 Yılmaz").arg(i % 50)},
            {QStringLiteral("type"), QLatin1String(kTypes[i % 5])},
            {QStringLiteral("createdAt"),
             start.addSecs(qint64(i) * 61).toString(Qt::ISODateWithMs)},
            {QStringLiteral("ipAdress"), QStringLiteral("10.0.%1.%2").arg(i % 250).arg(i % 200)},
            {QStringLiteral("logData"),
             QJsonObject{{QStringLiteral("browser"), i % 3 ? QStringLiteral("Chrome") : QString()},
                         {QStringLiteral("version"), QStringLiteral("120.%1").arg(i % 10)},
                         {QStringLiteral("isWindows"), i % 2 == 0},
                         {QStringLiteral("isAndroid"), i % 2 == 1},
                         {QStringLiteral("isEdge"), true},
                         {QStringLiteral("isTablet"), i % 4 == 1},
                         {QStringLiteral("isBot"), i % 11 == 0}}},
        });
    }
    return rows;
}

//! A window holding the session log table over `count` rows, as the report lays it out.
struct LogTable
{
    QWidget window;
    report::ReportRowModel rows;
    std::unique_ptr<report::ReportCellsProxy> cells;
    report::ReportTableView *table = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};

    explicit LogTable(int count)
    {
        const brinvale::LogLabels labels{
            QStringLiteral("Giriş"),           QStringLiteral("Çıkış"),
            QStringLiteral("Oturum Kaldırma"), QStringLiteral("Manuel Çıkış"),
            QStringLiteral("Eklendi"),         QStringLiteral("Kaldırıldı"),
            QStringLiteral("Bilinmiyor"),      QStringLiteral("Detaylar")};
        const brinvale::LogCellBuilder builder = [labels](const QJsonObject &row) {
            return brinvale::oturumLogCells(row, labels, true);
        };
        rows.setPlainColumns({QString(), QStringLiteral("Kullanıcı Adı"), QStringLiteral("İşlem"),
                              QStringLiteral("Tarih"), QStringLiteral("Platform"),
                              QStringLiteral("Tarayıcı"), QStringLiteral("Detay")});
        cells = std::make_unique<report::ReportCellsProxy>([builder](const QJsonObject &row) {
            QList<report::CellView> views;
            for (const brinvale::LogCell &cell : builder(row)) {
                report::CellView view;
                view.kind = report::CellKind::Text;
                view.text = brinvale::logCellText(cell);
                views << view;
            }
            return views;
        });
        cells->setSourceModel(&rows);
        rows.setRows(sessionRows(count));
        table = new report::ReportTableView(&window);
        table->setModel(cells.get());
        table->setItemDelegate(new brinvale::LogCellDelegate(builder, table));
        table->verticalHeader()->setDefaultSectionSize(48);
        using report::TableSize;
        table->setWidths({TableSize(50), TableSize(0, 200), TableSize(220), TableSize(100),
                          TableSize(120), TableSize(150), TableSize(80)},
                         {TableSize(50), TableSize(150), TableSize(100), TableSize(100),
                          TableSize(100), TableSize(120), TableSize(60)});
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

struct Figures
{
    double small = 0;
    double large = 0;
} g_figures;

// Scrolling to the last rows and painting what shows; the way back is not measured.
double timedPaintAtEnd(LogTable &shown)
{
    shown.table->scrollToTop();
    shown.paint();
    const auto start = std::chrono::steady_clock::now();
    shown.table->scrollToBottom();
    shown.paint();
    return benchsupport::elapsedMs(start);
}

bool showsLastRow(const LogTable &shown, int count)
{
    return shown.table->indexAt(QPoint(5, shown.table->viewport()->height() - 5)).row() >=
           count - 2;
}

void BM_SessionLogPaintAtEnd(benchmark::State &state)
{
    LogTable small(kSmall);
    LogTable large(kLarge);
    small.paint();
    large.paint();
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state, [&] { return timedPaintAtEnd(small); }, [&] { return timedPaintAtEnd(large); });
    if (!showsLastRow(small, kSmall) || !showsLastRow(large, kLarge))
        state.SkipWithError("the table did not reach its last row");
    g_figures.small = medians.smallMs;
    g_figures.large = medians.largeMs;
}

BENCHMARK(BM_SessionLogPaintAtEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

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
    if (g_figures.small <= 0)
        return 1;
    std::printf("\nsession log, median paint at the end: %d rows %.2f ms, %d rows %.2f ms\n",
                kSmall, g_figures.small, kLarge, g_figures.large);
    return benchsupport::printRatio(kSmall, kLarge, g_figures.small, g_figures.large, 1.5, " rows",
                                    "session log, paint at the end")
               ? 0
               : 1;
}
