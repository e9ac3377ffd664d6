// The vending sales report at page size "all" on the list report frame, from its reply to its
// painted page and to its Excel file, four figures from one run:
//  - fetch to display per row, 100,000 sales against 1,000, the sides taking turns (goal: at
//    most 1.5);
//  - xlsx export of the shown page per row, 100,000 against 1,000 (goal: at most 1.5);
//  - fetch to painted page of 100,000 against a plain client (the reply fetched whole and read
//    into a document off the interface thread) and a QTableView over the same reply (goal: at
//    most 3);
//  - the longest stall of the interface thread while the 100,000 rows open and the page closes
//    (goal: under 50 ms).
// The reply is the stand-in's wire form of "otomatSatislari", served on loopback by a thread of
// its own; the report asks for it as the page does (`OtomatProvider::otomatSatislariAkisi`, the
// rows read into compact rows while they arrive).
//
//   bench_otomat_satislar

#include "bench_stats.h"
#include "core/app_context.h"
#include "module/otomat/view/report/otomat_satis_raporlari.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "support/loopback_file_server.h"
#include "widget_bench.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

const int kLarge = benchsupport::benchSize("LARGE", 100'000);
const int kSmall = benchsupport::benchSize("SMALL", 1'000);
constexpr double kPerRowGoal = 1.5;
constexpr double kPlainGoal = 3.0;

//! The function's reply of `count` sales, as the server sends it.
QByteArray salesReply(int count)
{
    QJsonArray items;
    const QStringList products{QStringLiteral("Su 0,5 L"), QStringLiteral("Protein Bar"),
                               QStringLiteral("Karışık Kuruyemiş")};
    const QDateTime start(QDate(2026, 12, 29), QTime(23, 59));
    qint64 kurus = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 price = 500 + (i % 37) * 25;
        kurus += price;
        QJsonObject row{
            {QStringLiteral("__className"), QStringLiteral("OtomatSatis")},
            {QStringLiteral("objectId"), QStringLiteral("satis%1").arg(i)},
            {QStringLiteral("createdAt"), start.addSecs(-i).toString(Qt::ISODateWithMs)},
            {QStringLiteral("branchname"),
             i % 2 ? QStringLiteral("Kadıköy Merkez Şube") : QStringLiteral("Ataşehir Şube")},
            {QStringLiteral("userId"), QStringLiteral("musteri%1").arg(i % 500)},
            {QStringLiteral("nameSurname"), QStringLiteral("Üye %1 Yılmaz").arg(i % 500)},
            {QStringLiteral("itemName"), products.at(i % products.size())},
            {QStringLiteral("devicename"), QStringLiteral("Lobi MDB Otomatı")},
            {QStringLiteral("otomatRafKod"), QString::number(11 + i % 4)},
            {QStringLiteral("total"), double(price) / 100},
            {QStringLiteral("currencyName"), QStringLiteral("TL")},
            {QStringLiteral("createdusername"), QStringLiteral("Resepsiyon %1").arg(i % 3)},
            {QStringLiteral("amount"), 1}};
        if (i % 4 != 3)
            row.insert(QStringLiteral("user"),
                       QJsonObject{
                           {QStringLiteral("objectId"), QStringLiteral("musteri%1").arg(i % 500)}});
        items.append(row);
    }
    const QJsonObject result{{QStringLiteral("items"), items},
                             {QStringLiteral("totalCount"), count},
                             {QStringLiteral("sum"), double(kurus) / 100}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}})
        .toJson(QJsonDocument::Compact);
}

//! One reply of the function, served on loopback by a thread of its own (the interface thread
//! of the bench only does what a client does); `apiUrl` is the server address the client is
//! given.
class ReplyServer
{
public:
    explicit ReplyServer(const QByteArray &reply)
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        quint16 port = 0;
        onServer([&] {
            m_server = new testsupport::LoopbackFileServer;
            if (m_server->listen())
                port = m_server->port();
        });
        if (port == 0)
            qFatal("the reply server did not listen");
        apiUrl = QStringLiteral("http://127.0.0.1:%1/api").arg(port);
        core::AppContext::instance().primaryApiUrl = apiUrl;
        functionUrl =
            QUrl(core::ProviderController().getFunctionUrl(QStringLiteral("otomatSatislari")));
        testsupport::FileRoute route;
        route.contentType = QByteArrayLiteral("application/json");
        route.body = reply;
        onServer([&] { m_server->setRoute(functionUrl.path(), route); });
    }
    ~ReplyServer()
    {
        onServer([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }

    QString apiUrl;
    QUrl functionUrl;

private:
    void onServer(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_anchor;
    testsupport::LoopbackFileServer *m_server = nullptr;
};

//! The sales report's table, cells and exports over the served reply, asked for as the page
//! asks for it.
class BenchSales : public report::ReportDynamicListViewTable
{
public:
    explicit BenchSales(const ReplyServer &server)
    {
        orderFilter = QStringLiteral("za");
        printActive = true;
        gelecekTarihSecimi = false;
        listLimit = QStringLiteral("all");
        reportName = QStringLiteral("otomat satislari");
        const QString apiUrl = server.apiUrl;
        setCompactQuery([this, apiUrl]() -> QCoro::Task<report::CompactReply> {
            core::AppContext::instance().primaryApiUrl = apiUrl;
            return [](otomat::SatisSorgu query) -> QCoro::Task<report::CompactReply> {
                otomat::OtomatProvider provider;
                co_return otomat::raporCevabi(
                    co_await provider.otomatSatislariAkisi(std::move(query)));
            }(otomat::raporSorgusu(*this, {}));
        });
    }
    QStringList printTableHeader() override
    {
        return {"Tarih", "Şube", "Üye", "İşlem", "Yetkili", "Adet", "Tutar"};
    }
    QStringList printerTableItem(const QJsonObject &row) override
    {
        return otomat::OtomatSatislarRaporPage::printRowOf(row);
    }

protected:
    QStringList tableHeader() override
    {
        return {"Tarih", "Şube", "Üye", "İşlem", "Otomat", "Raf", "Tutar"};
    }
    QMap<int, report::TableWidth> columnWidths() override
    {
        return {{0, {130}}, {1, {120}}, {2, {200}}, {3, {0, 100}},
                {4, {100}}, {5, {100}}, {6, {100}}};
    }
    QMap<int, report::TableWidth> mobileColumnWidths() override { return columnWidths(); }
    QList<report::CellView> itemCells(const QJsonObject &row) override
    {
        return otomat::OtomatSatislarRaporPage::cellsOf(row);
    }
};

//! The plain side: the reply read into a document and a table model over its rows.
class PlainModel : public QAbstractTableModel
{
public:
    explicit PlainModel(QJsonArray rows)
        : m_rows(std::move(rows))
    {}
    int rowCount(const QModelIndex & = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return 7; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        static const char *keys[] = {"createdAt",  "branchname",   "nameSurname", "itemName",
                                     "devicename", "otomatRafKod", "total"};
        return m_rows.at(index.row())
            .toObject()
            .value(QLatin1String(keys[index.column()]))
            .toVariant();
    }

private:
    QJsonArray m_rows;
};

struct Bench
{
    QWidget window;
    ReplyServer large{salesReply(kLarge)};
    ReplyServer small{salesReply(kSmall)};
    QTemporaryDir downloads;
    QNetworkAccessManager plainClient;

    Bench()
    {
        benchsupport::showWindow(window);
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
    }
    ~Bench() { report::ReportOutputSeams::reset(); }

    //! Milliseconds from the query to the painted page of every row.
    double open(const ReplyServer &reply, int count)
    {
        return benchsupport::pageToPaint(
            window,
            [&] {
                auto *page = new BenchSales(reply);
                page->setParent(&window);
                page->getBuild();
                return page;
            },
            [count](BenchSales *page) { return !page->loading && page->shownRowCount() == count; },
            [count](BenchSales *page) { return page->tableModel()->rowCount() == count; },
            "the report did not show its rows");
    }

    //! Milliseconds of the Excel file of the shown page, as its button writes it.
    double exportExcel(const ReplyServer &reply, int count)
    {
        BenchSales page(reply);
        page.setParent(&window);
        page.getBuild();
        benchsupport::spinUntil([&] { return !page.loading; });
        if (page.shownRowCount() != count)
            qFatal("the report did not load its rows");
        const auto started = std::chrono::steady_clock::now();
        report::ReportOutput output;
        output.title = page.reportName;
        output.header = page.printTableHeader();
        for (qsizetype at = 0; at < page.shownRowCount(); ++at)
            output.rows << page.printerTableItem(page.rowAt(at));
        bool done = false;
        report::OutputResult written;
        auto task = [](QPointer<QWidget> context, report::ReportOutput output, bool &done,
                       report::OutputResult &written) -> QCoro::Task<> {
            written = co_await report::ReportExport::dumpExcel(context, std::move(output));
            done = true;
        }(&page, std::move(output), done, written);
        benchsupport::spinUntil([&] { return done; });
        const double ms = benchsupport::elapsedMs(started);
        if (!written.ok)
            qFatal("the Excel file was not written");
        QFile::remove(written.path);
        return ms;
    }

    //! The plain client and table over the same reply: the reply fetched whole, read into a
    //! document off the interface thread, a table model over its rows.
    double plain(const ReplyServer &reply, int count)
    {
        const auto started = std::chrono::steady_clock::now();
        QNetworkRequest request(reply.functionUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QNetworkReply *fetched = plainClient.post(request, QByteArrayLiteral("{}"));
        benchsupport::spinUntil([&] { return fetched->isFinished(); });
        const QByteArray body = fetched->readAll();
        fetched->deleteLater();
        return benchsupport::plainTableMs(window, body, count, started, [](QJsonArray items) {
            return new PlainModel(std::move(items));
        });
    }
};

struct Figures
{
    benchsupport::SideMedians perRow;
    benchsupport::SideMedians excelPerRow;
    double largeMs = 0;
    double plainMs = 0;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_DisplayPerRow(benchmark::State &state)
{
    g_figures.perRow = benchsupport::perRowTurns(
        state, kSmall, kLarge, [] { return g_bench->open(g_bench->small, kSmall); },
        [] { return g_bench->open(g_bench->large, kLarge); });
}
BENCHMARK(BM_DisplayPerRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ExcelPerRow(benchmark::State &state)
{
    g_figures.excelPerRow = benchsupport::perRowTurns(
        state, kSmall, kLarge, [] { return g_bench->exportExcel(g_bench->small, kSmall); },
        [] { return g_bench->exportExcel(g_bench->large, kLarge); });
}
BENCHMARK(BM_ExcelPerRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_AgainstPlainTable(benchmark::State &state)
{
    const auto sides = benchsupport::againstPlain(
        state, [] { return g_bench->plain(g_bench->large, kLarge); },
        [] { return g_bench->open(g_bench->large, kLarge); });
    g_figures.plainMs = sides.smallMs;
    g_figures.largeMs = sides.largeMs;
}
BENCHMARK(BM_AgainstPlainTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_Stall(benchmark::State &state)
{
    benchsupport::stallRounds(state, g_figures.stallMs,
                              [] { g_bench->open(g_bench->large, kLarge); });
}
BENCHMARK(BM_Stall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.perRow.measured() || g_figures.plainMs <= 0)
        return 2;
    const bool perRowOk = benchsupport::printSides("fetch to display per row", "sales", kSmall,
                                                   kLarge, g_figures.perRow, 5, kPerRowGoal);
    const bool excelOk = benchsupport::printSides("xlsx export per row", "sales", kSmall, kLarge,
                                                  g_figures.excelPerRow, 5, kPerRowGoal);
    const bool plainOk = benchsupport::printAgainstBareList(
        "fetch to painted page", kLarge, g_figures.largeMs, g_figures.plainMs, kPlainGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return perRowOk && excelOk && plainOk && stallOk ? 0 : 1;
}
