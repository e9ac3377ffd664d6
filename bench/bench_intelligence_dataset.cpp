// A saved dataset run over a club of 100,000 members (filled through the test control
// "musteri-synthetic"): the members joined to their branches, the women only, in name order. Two
// figures from one run, the sides taking turns:
//  - the report's first page (50 rows and the count of every matching row), the exec-report
//    route's handler called in process on the stand-in's thread after the router matched it (the
//    document compiled, run on its read-only connection, the answer written as the wire carries
//    it), against the same query written by hand on a bare SQLite connection of the same
//    database, its rows read into the same answer (goal: at most 1.5);
//  - the export of every row (limit 0, the answer streamed), by the report's own client from the
//    request to the rows in hand, against a bare QNetworkAccessManager POST of the same request
//    whose reply is parsed by QJsonDocument (goal: at most 2).
//
//   bench_intelligence_dataset

#include "bench_stats.h"
#include "bench_support.h"
#include "module/intelligence/public/dataset/dataset_api.h"
#include "standin/router.h"
#include "widget_bench.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// This size is handed to the club filler and printed with the results. The number of matching rows
// is not derived from it but read from the route's own answer.
const int kMembers = benchsupport::benchSize("LARGE", 100'000);
// Both page measurements stop the bench unless they get exactly this many rows, so a smaller club
// must still hold at least 50 women with a branch.
constexpr int kPageRows = 50;
constexpr double kPageGoal = 1.5;
constexpr double kExportGoal = 2.0;
// Bound as the tenant in the handwritten SQL. It has to be the account whose club was filled, or
// the bare count would differ from the route's and stop the bench.
const QString kAccount = benchsupport::StandinFixture::kDemoAccountNo;
// Qt ties an SQL connection to the thread that created it, so this one is opened, queried and
// removed inside `onServer` calls only.
const QString kBareConnection = QStringLiteral("bench-dataset-bare");

// Builds a column reference for the document. The alias has to be that of the main table or of a
// join; callers add an "alias" key for output columns, while the filter and the order use the bare
// reference.
QJsonObject column(const char *name, const char *table, const char *alias)
{
    return {{QStringLiteral("name"), QString::fromLatin1(name)},
            {QStringLiteral("table"), QString::fromLatin1(table)},
            {QStringLiteral("tableAlias"), QString::fromLatin1(alias)}};
}

//! The members with their branch names, the women only, by name.
QJsonObject membersByBranch()
{
    // The three output aliases are the same keys that `bareFirstPage` writes by hand, so both
    // sides build rows of the same shape.
    QJsonObject name = column("nameSurname", "members", "main_members");
    name.insert(QStringLiteral("alias"), QStringLiteral("nameSurname"));
    QJsonObject gender = column("gender", "members", "main_members");
    gender.insert(QStringLiteral("alias"), QStringLiteral("gender"));
    QJsonObject branch = column("name", "branches", "t_branchid_branches");
    branch.insert(QStringLiteral("alias"), QStringLiteral("branchId_name"));
    // An inner join, like the plain JOIN of the handwritten query: a member whose branchId matches
    // no branch falls out of the rows and of the count on both sides.
    const QJsonObject join{
        {QStringLiteral("type"), QStringLiteral("inner")},
        {QStringLiteral("table"), QStringLiteral("branches")},
        {QStringLiteral("alias"), QStringLiteral("t_branchid_branches")},
        {QStringLiteral("on"),
         QJsonObject{
             {QStringLiteral("left"), QJsonObject{{QStringLiteral("table"), "members"},
                                                  {QStringLiteral("tableAlias"), "main_members"},
                                                  {QStringLiteral("column"), "branchId"}}},
             {QStringLiteral("right"),
              QJsonObject{{QStringLiteral("table"), "branches"},
                          {QStringLiteral("tableAlias"), "t_branchid_branches"},
                          {QStringLiteral("column"), "objectId"}}}}}};
    // The same value is bound to the gender placeholder of the bare SQL; changing one without the
    // other makes the totals differ and stops the bench.
    const QJsonObject women{{QStringLiteral("column"), column("gender", "members", "main_members")},
                            {QStringLiteral("operator"), QStringLiteral("equals")},
                            {QStringLiteral("value"), QStringLiteral("K")}};
    // The single condition sits in an "and" group without subgroups. The order by name matters for
    // the comparison, since the bare page also sorts before it cuts off its 50 rows.
    return {{QStringLiteral("table"), QStringLiteral("members")},
            {QStringLiteral("columns"), QJsonArray{name, gender, branch}},
            {QStringLiteral("joins"), QJsonArray{join}},
            {QStringLiteral("filters"),
             QJsonArray{QJsonObject{{QStringLiteral("operator"), QStringLiteral("and")},
                                    {QStringLiteral("filters"), QJsonArray{women}},
                                    {QStringLiteral("groups"), QJsonArray()}}}},
            {QStringLiteral("orderBy"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("column"), column("nameSurname", "members", "main_members")},
                 {QStringLiteral("direction"), QStringLiteral("ASC")}}}},
            {QStringLiteral("groupBy"), QJsonArray()}};
}

// The same query by hand: the club's members (no staff) joined to the club's branches.
const QString kBareWhere =
    QStringLiteral(" FROM records m JOIN records b ON b.tenant = m.tenant AND b.class = 'Sube'"
                   " AND b.objectId = json_extract(m.fields, '$.branchId')"
                   " WHERE m.tenant = ? AND m.class = '_User'"
                   " AND COALESCE(json_extract(m.fields, '$.isStaff'), 0) = 0"
                   " AND json_extract(m.fields, '$.gender') = ?");

// Holds the filled club and the four measurements. They are linked by `matching`: `firstPage`
// writes it and the other three check their answers against it, so `firstPage` has to run first.
struct Bench
{
    benchsupport::StandinThread server;
    QJsonObject document = membersByBranch();
    qint64 matching = 0;

    Bench()
    {
        server.startClub(QStringLiteral("musteri-synthetic"),
                         {{QStringLiteral("count"), kMembers}});
        // The handle lives only inside the lambda, so no copy of it is left when the destructor
        // removes the connection. The connect options are set before `open`, as they have no
        // effect on a connection already open.
        server.onServer([](benchsupport::StandinFixture &standin) {
            QSqlDatabase bare =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kBareConnection);
            bare.setDatabaseName(standin.databasePath());
            bare.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!bare.open())
                qFatal("the bare connection did not open: %s", qPrintable(bare.lastError().text()));
        });
        // An untimed round of each side before the benchmarks. The order is fixed: `bareFirstPage`
        // compares its total with `matching`, which is still 0 until `firstPage` has answered.
        firstPage();
        bareFirstPage();
    }
    ~Bench()
    {
        // Passing false keeps the lookup from reopening the connection. The temporary handle is
        // gone at the end of its statement, so `removeDatabase` finds the connection no longer in
        // use.
        server.onServer([](benchsupport::StandinFixture &) {
            QSqlDatabase::database(kBareConnection, false).close();
            QSqlDatabase::removeDatabase(kBareConnection);
        });
    }

    //! The route's first page, in process.
    double firstPage()
    {
        double ms = 0;
        server.onServer([this, &ms](benchsupport::StandinFixture &standin) {
            standin::RequestContext context =
                benchsupport::StandinThread::administratorContext(standin);
            const standin::Router::Match match = standin.server().router().match(
                "POST", {QStringLiteral("intelligence"), QStringLiteral("dataset"),
                         QStringLiteral("exec-report")});
            // The handler is called directly instead of through a request, so what the match found
            // is put into the context by hand. All of this happens before the clock starts.
            context.params = match.params;
            context.route = match.route;
            context.body = {{QStringLiteral("sqlJson"), document},
                            {QStringLiteral("limit"), kPageRows},
                            {QStringLiteral("skip"), 0}};
            const auto start = std::chrono::steady_clock::now();
            const standin::Reply reply = (*match.handler)(context);
            // Serialising is part of the timed work, as it is in `bareFirstPage`; the checks below
            // come after the clock has been read.
            const QByteArray wire = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
            ms = benchsupport::elapsedMs(start);
            const QJsonObject result = reply.body.value(QLatin1String("result")).toObject();
            if (reply.status != 200 ||
                result.value(QLatin1String("items")).toArray().size() != kPageRows ||
                wire.isEmpty())
                qFatal("the first page failed: %s",
                       QJsonDocument(reply.body).toJson(QJsonDocument::Compact).constData());
            // The count of all matching rows, not of the 50 on the page. It is written again on
            // each run.
            matching = result.value(QLatin1String("totalCount")).toInteger();
        });
        return ms;
    }

    //! The same page and count by hand on the bare connection.
    double bareFirstPage()
    {
        double ms = 0;
        server.onServer([this, &ms](benchsupport::StandinFixture &) {
            const QSqlDatabase bare = QSqlDatabase::database(kBareConnection, false);
            const auto start = std::chrono::steady_clock::now();
            // Count and page are two statements inside one timed span, because the route's answer
            // carries both. The values are bound in the order of the placeholders in `kBareWhere`:
            // tenant, then gender.
            QSqlQuery count(bare);
            count.prepare(QStringLiteral("SELECT COUNT(*)") + kBareWhere);
            count.addBindValue(kAccount);
            count.addBindValue(QStringLiteral("K"));
            if (!count.exec() || !count.next())
                qFatal("the bare count failed: %s", qPrintable(count.lastError().text()));
            const qint64 total = count.value(0).toLongLong();
            QSqlQuery page(bare);
            page.prepare(QStringLiteral("SELECT json_extract(m.fields, '$.nameSurname'),"
                                        " json_extract(m.fields, '$.gender'),"
                                        " json_extract(b.fields, '$.name')") +
                         kBareWhere +
                         QStringLiteral(" ORDER BY json_extract(m.fields, '$.nameSurname')"
                                        " LIMIT ? OFFSET 0"));
            page.addBindValue(kAccount);
            page.addBindValue(QStringLiteral("K"));
            // The third placeholder, LIMIT, follows the two of the shared condition.
            page.addBindValue(kPageRows);
            if (!page.exec())
                qFatal("the bare page failed: %s", qPrintable(page.lastError().text()));
            QJsonArray items;
            while (page.next())
                items.append(
                    QJsonObject{{QStringLiteral("nameSurname"), page.value(0).toString()},
                                {QStringLiteral("gender"), page.value(1).toString()},
                                {QStringLiteral("branchId_name"), page.value(2).toString()}});
            const QByteArray wire =
                QJsonDocument(QJsonObject{{QStringLiteral("items"), items},
                                          {QStringLiteral("totalCount"), total}})
                    .toJson(QJsonDocument::Compact);
            ms = benchsupport::elapsedMs(start);
            // An equal total shows that the handwritten condition selects as many rows as the
            // document does; without this check the two times could belong to different queries.
            if (items.size() != kPageRows || total != matching || wire.isEmpty())
                qFatal("the bare page found other rows");
        });
        return ms;
    }

    //! Every row through the report's client, from the request to the rows in hand.
    double exportRows()
    {
        // Signing in comes before the clock, so its cost is not part of the export.
        server.signInAdministrator();
        intelligence::dataset::DatasetApi api;
        const auto start = std::chrono::steady_clock::now();
        // Both zeros match the limit and skip that `bareExport` sends. `waitFor` runs an event
        // loop until the coroutine is done, which the network reply needs in order to arrive.
        const core::RestResult result = QCoro::waitFor(api.execReport(0, 0, document));
        const double ms = benchsupport::elapsedMs(start);
        if (!result.success ||
            result.result.toObject().value(QLatin1String("items")).toArray().size() != matching)
            qFatal("the export failed: %s", qPrintable(result.messageOr(QString())));
        return ms;
    }

    //! The same request by a bare client, its reply parsed by QJsonDocument.
    double bareExport()
    {
        QNetworkRequest request = server.signedRequest(
            server.tenantUrl(QStringLiteral("intelligence/dataset/exec-report")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Ten minutes, in milliseconds.
        request.setTransferTimeout(600'000);
        // The body is serialised before the clock starts, so the baseline covers only the request,
        // the transfer and the parsing.
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("sqlJson"), document},
                                                          {QStringLiteral("limit"), 0},
                                                          {QStringLiteral("skip"), 0}})
                                    .toJson(QJsonDocument::Compact);
        QNetworkAccessManager network;
        const auto start = std::chrono::steady_clock::now();
        QNetworkReply *reply = network.post(request, body);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QJsonDocument parsed = QJsonDocument::fromJson(reply->readAll());
        const double ms = benchsupport::elapsedMs(start);
        reply->deleteLater();
        // This also catches a failed request: a reply that is not the expected JSON yields an
        // empty array, whose size 0 differs from `matching`.
        if (parsed.object()
                .value(QLatin1String("result"))
                .toObject()
                .value(QLatin1String("items"))
                .toArray()
                .size() != matching)
            qFatal("the bare export got other rows");
        return ms;
    }
};

// Filled by the two benchmark functions and read in `main` after they have run; a benchmark that
// was not run leaves its side unmeasured.
struct Figures
{
    benchsupport::SideMedians page;
    benchsupport::SideMedians exported;
} g_figures;

// Benchmark functions receive only their state, so they reach the bench through this pointer,
// which `main` passes to `runWithBench`.
Bench *g_bench = nullptr;

// Both sides work on the same club: "small" is the baseline and "large" the code being judged.
// Medians of 12 ms for the route and 10 ms for bare SQL make a ratio of 1.2, within the goal of
// 1.5.
void BM_FirstPageAgainstBareSql(benchmark::State &state)
{
    g_figures.page = benchsupport::takeTurns(
        state, [] { return g_bench->bareFirstPage(); }, [] { return g_bench->firstPage(); },
        {.small = "bare_sql_ms", .large = "route_ms"});
}
// Manual time leaves out the setup and checks around each clock. The fixed iteration count
// replaces the library's own search for one.
BENCHMARK(BM_FirstPageAgainstBareSql)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

void BM_ExportAgainstBareParse(benchmark::State &state)
{
    // One export whose time is thrown away, so that the first counted turn is not the first export
    // of the process.
    g_bench->bareExport();
    g_figures.exported = benchsupport::takeTurns(
        state, [] { return g_bench->bareExport(); }, [] { return g_bench->exportRows(); },
        {.small = "bare_parse_ms", .large = "client_ms"});
}
BENCHMARK(BM_ExportAgainstBareParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Prints the judged side first and the baseline second, then returns whether the ratio met its
// goal.
bool printAgainst(const std::string &what, const std::string &baseline,
                  const benchsupport::SideMedians &sides, double goal)
{
    std::printf("%s: %.2f ms, %s %.2f ms (%d members)\n", what.c_str(), sides.largeMs,
                baseline.c_str(), sides.smallMs, kMembers);
    benchsupport::TableRow row;
    row.figure = what + " against " + baseline;
    row.sizes = std::to_string(kMembers) + " members";
    row.baseline = baseline + " (" + benchsupport::decimals(sides.smallMs, 2) + " ms)";
    return benchsupport::printRatio(what + " / " + baseline, sides.ratio(), goal, row);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    // If either pair has no figures, there is nothing to judge and the exit code is 2, distinct
    // from 1 for a missed goal.
    if (!g_figures.page.measured() || !g_figures.exported.measured())
        return 2;
    bool ok = printAgainst("dataset first page", "bare SQLite", g_figures.page, kPageGoal);
    // The call stands left of `&&`, so the export's figures are printed even when the first page
    // has missed its goal.
    ok = printAgainst("dataset export of every row", "bare QJsonDocument", g_figures.exported,
                      kExportGoal) &&
         ok;
    return ok ? 0 : 1;
}
