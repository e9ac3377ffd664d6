// The licence plates over a club of 100,000 plates side by side with one of 1,000: two stand-ins
// in threads of their own, each seeded and then filled through the test control
// "plaka-synthetic" (every tenth plate without a member, every seventh deleted), the plate report
// in a 1366 x 768 window. Five figures from one run:
//  - the gate's lookup of a plate ("plakatakip/sorgula/:plate", the route's handler called in
//    process on the stand-in's thread after the router matched it, its answer written as the
//    wire carries it), per lookup, 100,000 against 1,000 (goal: at most 1.5);
//  - the same lookups over the 100,000 plates against a bare indexed SQLite query of the same
//    database for the same plates (the plate and its member's name, read into the same answer)
//    (goal: at most 2);
//  - the report's first page, from its request to the painted page, 100,000 against 1,000
//    (goal: at most 1.5);
//  - that page over the 100,000 plates against a plain client of the same request (a bare
//    QNetworkAccessManager GET, QJsonDocument) and a QTableView over its rows (goal: at most 3);
//  - the longest stall of the interface thread while the pages open (goal: under 50 ms).
//
//   bench_plaka [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/plaka/view/pages/rapor/plaka_raporu.h"
#include "report/notifier/report_notifier.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "standin/router.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QAbstractTableModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
//! Plates looked up in one turn, spread over the club's plates.
constexpr int kProbes = 200;
constexpr double kSizeGoal = 1.5;
constexpr double kBareSqlGoal = 2.0;
constexpr double kPlainGoal = 3.0;

const QString kAccount = benchsupport::StandinFixture::kDemoAccountNo;

//! The plain side's table: the report's five columns as texts.
class PlainModel : public QAbstractTableModel
{
public:
    explicit PlainModel(QJsonArray rows)
        : m_rows(std::move(rows))
    {}
    int rowCount(const QModelIndex & = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return 5; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        static const char *const keys[] = {"plaka", "customername", "createdAt", "updatedAt",
                                           "remove"};
        if (role != Qt::DisplayRole)
            return {};
        return m_rows.at(index.row())
            .toObject()
            .value(QLatin1String(keys[index.column()]))
            .toVariant();
    }

private:
    QJsonArray m_rows;
};

//! One club: its stand-in, a window with the plate report, the plates it looks up.
struct Club
{
    benchsupport::StandinThread server;
    widget::BranchNotifier branches;
    QWidget window;
    plaka::PlakaRaporu *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int plates = 0;
    qsizetype pageRows = 0;
    QStringList probes;
    QString bareConnection;

    explicit Club(int count)
        : plates(count)
        , bareConnection(QStringLiteral("bench-plaka-bare-%1").arg(count))
    {
        server.startClub(QStringLiteral("plaka-synthetic"), {{QStringLiteral("count"), count}});
        for (int i = 0; i < kProbes; ++i)
            probes << QStringLiteral("34p%1").arg(qint64(i) * count / kProbes + i % 7, 6, 10,
                                                  QChar(u'0'));
        server.onServer([this](benchsupport::StandinFixture &standin) {
            QSqlDatabase bare =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), bareConnection);
            bare.setDatabaseName(standin.databasePath());
            bare.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!bare.open())
                qFatal("the bare connection did not open: %s", qPrintable(bare.lastError().text()));
        });
        benchsupport::everyBranch(branches);
        page = new plaka::PlakaRaporu(&branches);
        benchsupport::showInWindow(window, page, canvas.size());
        if (!settle())
            qFatal("the first query did not end");
        pageRows = page->reportPage()->engine().items.size();
        if (pageRows == 0)
            qFatal("the report of %d plates showed no row", count);
        // Warm: the page, the lookups and the bare side once.
        openFirstPage();
        lookUp();
        bareLookUp();
    }

    ~Club()
    {
        server.onServer([this](benchsupport::StandinFixture &) {
            QSqlDatabase::database(bareConnection, false).close();
            QSqlDatabase::removeDatabase(bareConnection);
        });
    }

    bool settle() { return benchsupport::settleReport(page->reportPage()->engine()); }

    //! Milliseconds from the report's request to its painted first page.
    double openFirstPage()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = page->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        page->refresh();
        if (!settle() || engine.error || engine.items.size() != pageRows)
            qFatal("the first page over %d plates failed", plates);
        QPainter painter(&canvas);
        page->render(&painter);
        return benchsupport::elapsedMs(start);
    }

    //! Milliseconds per lookup of the route, called in process on the stand-in's thread.
    double lookUp()
    {
        double ms = 0;
        server.onServer([this, &ms](benchsupport::StandinFixture &standin) {
            standin::RequestContext context =
                benchsupport::StandinThread::administratorContext(standin);
            // The router's dispatch is the stand-in's, before any route: matched first.
            const standin::Router &router = standin.server().router();
            QList<standin::Router::Match> matches;
            for (const QString &plate : std::as_const(probes))
                matches << router.match(
                    "GET", {QStringLiteral("plakatakip"), QStringLiteral("sorgula"), plate});
            const auto start = std::chrono::steady_clock::now();
            for (qsizetype i = 0; i < probes.size(); ++i) {
                const standin::Router::Match &match = matches.at(i);
                context.params = match.params;
                context.route = match.route;
                const standin::Reply reply = (*match.handler)(context);
                const QByteArray wire = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
                if (reply.status != 200 || !wire.contains(probes.at(i).toUtf8()))
                    qFatal("the lookup of %s failed", qPrintable(probes.at(i)));
            }
            ms = benchsupport::elapsedMs(start) / probes.size();
        });
        return ms;
    }

    //! Milliseconds per lookup of a bare indexed query of the same database: the plate's record
    //! and its member's name, read into the same answer.
    double bareLookUp()
    {
        double ms = 0;
        server.onServer([this, &ms](benchsupport::StandinFixture &) {
            QSqlQuery query(QSqlDatabase::database(bareConnection, false));
            query.prepare(QStringLiteral(
                "SELECT p.objectId, p.fields, p.createdAt, p.updatedAt, u.fields"
                " FROM records p LEFT JOIN records u ON u.tenant = p.tenant"
                " AND u.class = '_User' AND u.objectId = json_extract(p.fields, '$.userId')"
                " WHERE p.tenant = ? AND p.class = 'Plaka' AND p.pl_plate = ?"
                " ORDER BY json_extract(p.fields, '$.remove'), p.createdAt"));
            const auto start = std::chrono::steady_clock::now();
            for (const QString &plate : std::as_const(probes)) {
                query.bindValue(0, kAccount);
                query.bindValue(1, plate);
                if (!query.exec() || !query.next())
                    qFatal("the bare lookup of %s failed", qPrintable(plate));
                QJsonObject answer = QJsonDocument::fromJson(query.value(1).toByteArray()).object();
                answer.insert(QStringLiteral("objectId"), query.value(0).toString());
                answer.insert(QStringLiteral("createdAt"), query.value(2).toString());
                answer.insert(QStringLiteral("updatedAt"), query.value(3).toString());
                answer.insert(QStringLiteral("customername"),
                              QJsonDocument::fromJson(query.value(4).toByteArray())
                                  .object()
                                  .value(QLatin1String("nameSurname")));
                const QByteArray wire =
                    QJsonDocument(QJsonObject{{QStringLiteral("result"), answer}})
                        .toJson(QJsonDocument::Compact);
                if (!wire.contains(plate.toUtf8()))
                    qFatal("the bare lookup of %s found another plate", qPrintable(plate));
                query.finish();
            }
            ms = benchsupport::elapsedMs(start) / probes.size();
        });
        return ms;
    }

    //! The plain client of the report's first request and a QTableView over its rows.
    double plain()
    {
        QUrl url = server.tenantUrl(QStringLiteral("plakatakip/liste"));
        url.setQuery(QUrlQuery{{QStringLiteral("limit"), QString::number(pageRows)},
                               {QStringLiteral("skip"), QStringLiteral("0")}});
        const auto started = std::chrono::steady_clock::now();
        const benchsupport::BareFetch fetched =
            benchsupport::bareGet(server.signedRequest(url), "the plate list");
        return benchsupport::plainTableMs(
            window, fetched.body, int(pageRows), started,
            [](QJsonArray items) { return new PlainModel(std::move(items)); });
    }
};

struct Figures
{
    benchsupport::SideMedians lookUp;
    benchsupport::SideMedians againstBareSql;
    benchsupport::SideMedians firstPage;
    benchsupport::SideMedians againstPlain;
    long long stallMs = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_LookUp(benchmark::State &state)
{
    long long ignored = 0;
    g_figures.lookUp = benchsupport::takeSideTurns(state, g_small, g_large, &Club::lookUp, ignored);
}
BENCHMARK(BM_LookUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_LookUpAgainstBareSql(benchmark::State &state)
{
    g_figures.againstBareSql = benchsupport::takeTurns(
        state, [] { return g_large->bareLookUp(); }, [] { return g_large->lookUp(); },
        {.small = "bare_sql_ms", .large = "route_ms"});
}
BENCHMARK(BM_LookUpAgainstBareSql)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_FirstPage(benchmark::State &state)
{
    g_figures.firstPage = benchsupport::takeSideTurns(state, g_small, g_large, &Club::openFirstPage,
                                                      g_figures.stallMs);
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_FirstPageAgainstPlain(benchmark::State &state)
{
    benchsupport::StallMeter stall;
    g_figures.againstPlain = benchsupport::againstPlain(
        state, [] { return g_large->plain(); }, [] { return g_large->openFirstPage(); });
    g_figures.stallMs = std::max(g_figures.stallMs, stall.longestMs());
}
BENCHMARK(BM_FirstPageAgainstPlain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runTwoClubs<Club>(
        argc, argv, kSmall, kLarge, g_small, g_large, [](Club &, Club &) {
            if (!g_figures.lookUp.measured() || !g_figures.firstPage.measured())
                return false;
            bool ok = benchsupport::printSides("plate lookup, per lookup", "plates", kSmall, kLarge,
                                               g_figures.lookUp, 3, kSizeGoal);
            benchsupport::TableRow sqlRow;
            sqlRow.figure = "plate lookup against a bare indexed SQLite query";
            sqlRow.sizes = std::to_string(kLarge) + " plates";
            sqlRow.baseline = "bare SQLite (" +
                              benchsupport::decimals(g_figures.againstBareSql.smallMs, 3) + " ms)";
            std::printf("plate lookup: route %.3f ms, bare SQLite %.3f ms (%d plates)\n",
                        g_figures.againstBareSql.largeMs, g_figures.againstBareSql.smallMs, kLarge);
            ok = benchsupport::printRatio("plate lookup / bare SQLite",
                                          g_figures.againstBareSql.ratio(), kBareSqlGoal, sqlRow) &&
                 ok;
            ok = benchsupport::printSides("report's first page, request to painted page", "plates",
                                          kSmall, kLarge, g_figures.firstPage, 2, kSizeGoal) &&
                 ok;
            ok = benchsupport::printAgainstBareTable(
                     "report's first page", std::to_string(kLarge) + " plates",
                     g_figures.againstPlain.largeMs, g_figures.againstPlain.smallMs, kPlainGoal) &&
                 ok;
            ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
            return ok;
        });
}
