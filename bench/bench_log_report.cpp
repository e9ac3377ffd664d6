// The session log report's table painted at row 100,000 side by side with row 1,000, in turns:
// the rows are session records as the server sends them, held as the report holds them
// (compact rows), the cells are made by the report's own cell builder and painted by its
// delegate (badge, chips, two-line cells, icons) when they show, never as widgets. The table
// stands in a 1366 x 768 window and is rendered into an image offscreen. Prints the ratio of
// the two medians; the goal is at most 1.5.
//
// Before that, the memory of 1,000,000 records from the reply to the painted table: a loopback
// server on a thread of its own sends the session log's reply (made while it is sent, never
// held), the report reads it as it does (`ReportApi::streamReport`), the table shows it and
// paints its last rows. The figure is the process's peak resident memory (VmHWM) then, against
// the peak of the bare window before the reply; the goal is at most 400 MiB at a million rows
// (and as many times that as the rows are millions above one). The interface thread's longest
// stall while the reply is read stays under 50 ms.
//
//   bench_log_report
//   STRAVON_BENCH_SMALL, STRAVON_BENCH_LARGE (paint), STRAVON_BENCH_MEMORY_ROWS (memory)

#include "bench_stats.h"
#include "core/app_context.h"
#include "module/brinvale/public/log_reports.h"
#include "report/api/report_api.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cells_proxy.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"

#include <QApplication>
#include <QCoroTask>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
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
const int kMemoryRows = benchsupport::benchSize("MEMORY_ROWS", 1'000'000);
constexpr double kMemoryGoalMiB = 400;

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

report::CompactRowsPtr compactSessionRows(int count)
{
    auto compact = std::make_shared<report::CompactRows>();
    for (const QJsonObject &row : sessionRows(count))
        compact->append(row);
    return compact;
}

//! A window holding the session log table over `rows`, as the report lays it out.
struct LogTable
{
    QWidget window;
    report::ReportRowModel rows;
    std::unique_ptr<report::ReportCellsProxy> cells;
    report::ReportTableView *table = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};

    explicit LogTable(int count)
        : LogTable(compactSessionRows(count))
    {}

    explicit LogTable(report::CompactRowsPtr shown)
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
        rows.setRows(std::move(shown));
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

bool showsLastRow(const LogTable &shown, int count);

// ---------------------------------------------------------------------------------------------
// The memory figure.

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// One session record as the server writes it.
void appendSessionJson(QByteArray &out, int i)
{
    static const char *const types[] = {"login", "logout", "removeByLogin", "remove", "expired"};
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    const QDateTime moment =
        QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(i) * 61);
    out += "{\"objectId\":\"log";
    out += QByteArray::number(i);
    out += "\",\"userId\":";
    if (i % 7) {
        out += "\"user";
        out += QByteArray::number(i % 50);
        out += '"';
    } else {
        out += "null";
    }
    out += ",\"username\":\"Personel ";
    out += QByteArray::number(i % 50);
    out += " Y\xc4\xb1lmaz\",\"type\":\"";
    out += types[i % 5];
    out += "\",\"createdAt\":\"";
    out += moment.toString(Qt::ISODateWithMs).toLatin1();
    out += "\",\"ipAdress\":\"10.0.";
    out += QByteArray::number(i % 250);
    out += '.';
    out += QByteArray::number(i % 200);
    out += "\",\"logData\":{\"browser\":\"";
    out += i % 3 ? "Chrome" : "";
    out += "\",\"version\":\"120.";
    out += QByteArray::number(i % 10);
    out += "\",\"isWindows\":";
    out += flag(i % 2 == 0);
    out += ",\"isAndroid\":";
    out += flag(i % 2 == 1);
    out += ",\"isEdge\":true,\"isTablet\":";
    out += flag(i % 4 == 1);
    out += ",\"isBot\":";
    out += flag(i % 11 == 0);
    out += "}}";
}

//! Serves one reply of `rows` session records on loopback, made piece by piece while the
//! client reads (chunked), so that the server never holds more than a piece.
class SessionLogServer : public QObject
{
public:
    explicit SessionLogServer(int rows)
        : m_rows(rows)
    {}

    quint16 listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server->nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                m_request += socket->readAll();
                if (!m_headSent && m_request.contains("\r\n\r\n")) {
                    m_headSent = true;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
                    send(socket);
                }
            });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { send(socket); });
        });
        return m_server->serverPort();
    }

private:
    void send(QTcpSocket *socket)
    {
        while (socket->bytesToWrite() < 512 * 1024 && !m_done) {
            QByteArray piece;
            if (m_next == 0) {
                piece += "{\"success\":true,\"result\":{\"totalCount\":";
                piece += QByteArray::number(m_rows);
                piece += ",\"items\":[";
            }
            for (int end = std::min(m_rows, m_next + 500); m_next < end; ++m_next) {
                if (m_next > 0)
                    piece += ',';
                appendSessionJson(piece, m_next);
            }
            if (m_next == m_rows) {
                piece += "]}}";
                m_done = true;
            }
            socket->write(QByteArray::number(piece.size(), 16) + QByteArray("\r\n") + piece +
                          QByteArray("\r\n"));
            if (m_done) {
                socket->write("0\r\n\r\n");
                socket->disconnectFromHost();
            }
        }
    }

    int m_rows;
    int m_next = 0;
    bool m_headSent = false;
    bool m_done = false;
    QByteArray m_request;
    QTcpServer *m_server = nullptr;
};

struct MemoryFigure
{
    qint64 bareKiB = 0;
    qint64 peakKiB = 0;
    qint64 storedBytes = 0;
    //! The interface thread's longest stall while the reply was read.
    qint64 readStallMs = 0;
    bool shownAll = false;
};

MemoryFigure measureMemory(int rows)
{
    MemoryFigure figure;
    {
        // The bare window: the application and a table window shown and painted.
        LogTable bare(std::make_shared<report::CompactRows>());
        bare.paint();
    }
    figure.bareKiB = peakKiB();

    QThread serving;
    SessionLogServer server(rows);
    server.moveToThread(&serving);
    serving.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &server, [&] { port = server.listen(); }, Qt::BlockingQueuedConnection);
    core::AppContext::instance().primaryApiUrl =
        QStringLiteral("http://127.0.0.1:%1/api").arg(port);

    benchsupport::StallMeter meter;
    const report::CompactReply reply = QCoro::waitFor(report::ReportApi().streamReport(
        QStringLiteral("session"), QStringLiteral("oturum-loglari"), QJsonObject()));
    figure.readStallMs = meter.longestMs();
    figure.storedBytes = reply.rows->storedBytes();
    {
        LogTable shown(reply.rows);
        shown.paint();
        shown.table->scrollToBottom();
        shown.paint();
        figure.shownAll =
            reply.result.success && reply.rows->size() == rows && showsLastRow(shown, rows);
        figure.peakKiB = peakKiB();
    }
    serving.quit();
    serving.wait();
    return figure;
}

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
    // First, while the process's peak is still the bare window's.
    const MemoryFigure memory = measureMemory(kMemoryRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_figures.small <= 0)
        return 1;
    std::printf("\nsession log, median paint at the end: %d rows %.2f ms, %d rows %.2f ms\n",
                kSmall, g_figures.small, kLarge, g_figures.large);
    const bool paintOk = benchsupport::printRatio(kSmall, kLarge, g_figures.small, g_figures.large,
                                                  1.5, " rows", "session log, paint at the end");

    const double peakMiB = double(memory.peakKiB) / 1024.0;
    const double bareMiB = double(memory.bareKiB) / 1024.0;
    const double goalMiB = kMemoryGoalMiB * std::max(1.0, kMemoryRows / 1e6);
    const bool memoryOk = memory.shownAll && memory.peakKiB > 0 && peakMiB <= goalMiB;
    std::printf("\nsession log, %d rows from the reply to the painted table: peak resident "
                "%.1f MiB (bare window %.1f MiB, rows stored in %.1f MiB)%s\n",
                kMemoryRows, peakMiB, bareMiB, double(memory.storedBytes) / (1024.0 * 1024.0),
                memory.shownAll ? "" : ", NOT every row shown");
    std::printf("peak memory = %.1f MiB (goal: at most %.0f MiB) %s\n", peakMiB, goalMiB,
                benchsupport::verdict(memoryOk));
    benchsupport::TableRow row;
    row.figure = "session log, peak memory";
    row.sizes = std::to_string(kMemoryRows) + " rows";
    row.baseline = "bare window (" + benchsupport::decimals(bareMiB, 1) + " MiB)";
    row.goal = "<= " + benchsupport::decimals(goalMiB, 0) + " MiB";
    row.median = benchsupport::decimals(peakMiB, 1) + " MiB";
    benchsupport::tableRow(row, memoryOk);
    const bool stallOk = benchsupport::printStall(
        "session log, longest stall while " + std::to_string(kMemoryRows) + " rows are read",
        memory.readStallMs);
    return paintOk && memoryOk && stallOk ? 0 : 1;
}
