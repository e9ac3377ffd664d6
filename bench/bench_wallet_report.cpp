// The wallet movements report from the fetch to the painted table, against the stand-in in a
// thread of its own (as a remote server would be): a club with 100,000 wallet movements today
// side by side with one of 1,000, in turns. Both are served by a route of this bench under its
// own module path that pages the day's movements the way an indexed database does (the range
// by binary search, then the page), so that the figures are the client's: request, reply
// parsing, the engine's rows and the painted page of 30.
//
// Measured: a fresh movements report opened until the table's first frame with the 30 rows of
// the first page was painted, and a refresh (the framework's "list" button) until the table was
// painted again with the answer. Prints the medians and the ratios against the 1,000-movement
// side of the same run (goal: at most 2, the page shown being of the same size). As the route
// pages, both sides show the same 30 rows; the figure that can fail is the opening against a
// bare client of the same request (QNetworkAccessManager, QJsonDocument, a plain QTableView;
// goal: at most 3).
//
//   bench_wallet_report [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"
#include "report/view/report_table_view.h"
#include "standin/body_readers.h"
#include "standin/router.h"
#include "standin/standin_server.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using testsupport::StandinFixture;

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr int kPageRows = 30;

QString modulePathOf(int count)
{
    return QStringLiteral("bench/cuzdan-%1").arg(count);
}

// One club's movements of today, oldest first.
struct Movements
{
    std::vector<qint64> moments; //!< msecs since the epoch, ascending
    std::vector<QJsonObject> rows;
};

std::shared_ptr<Movements> movementsOf(int count)
{
    auto movements = std::make_shared<Movements>();
    const QDateTime start(QDate::currentDate(), QTime(0, 0));
    const qint64 step = qMax<qint64>(1, 86'000'000 / count);
    movements->moments.reserve(count);
    movements->rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDateTime moment = start.addMSecs(step * i);
        const bool in = i % 3 != 0;
        movements->moments.push_back(moment.toMSecsSinceEpoch());
        movements->rows.push_back(QJsonObject{
            {"avatar", QJsonObject{{"avatarUrl", ""}, {"uname", "Üye"}, {"isWoman", i % 2 == 0}}},
            {"branch", QJsonObject{{"branchName", "Merkez"}}},
            {"createdAt", moment.toString(Qt::ISODateWithMs)},
            {"uname", QStringLiteral("Üye %1").arg(i % 997)},
            {"nameSurname", QStringLiteral("Üye %1").arg(i % 997)},
            {"userId", QStringLiteral("uye%1").arg(i % 997)},
            {"title", in ? QStringLiteral("Kredi yükleme") : QStringLiteral("Satış")},
            {"urunler", in ? QString() : QStringLiteral("Protein bar, Su")},
            {"createdusername", QStringLiteral("Personel")},
            {"direction", in ? "in" : "out"},
            {"amount", 25 + i % 400}});
    }
    return movements;
}

// GET <module path>/cuzdan-hareketleri: the movements between "startDate" and "expiryDate"
// (ascending), paged by "skip" and "limit" (0: all).
standin::Reply pageOf(const Movements &movements, const standin::RequestContext &context)
{
    const auto momentOf = [&context](const char *key) {
        return QDateTime::fromString(
                   context.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded),
                   Qt::ISODateWithMs)
            .toMSecsSinceEpoch();
    };
    const auto first =
        std::lower_bound(movements.moments.begin(), movements.moments.end(), momentOf("startDate"));
    const auto last = std::upper_bound(first, movements.moments.end(), momentOf("expiryDate"));
    const qint64 total = last - first;
    const qint64 skip = context.query.queryItemValue(QStringLiteral("skip")).toLongLong();
    const qint64 limit = context.query.queryItemValue(QStringLiteral("limit")).toLongLong();
    const qint64 from = std::min(total, skip);
    const qint64 to = limit > 0 ? std::min(total, from + limit) : total;
    QJsonArray items;
    const qint64 base = first - movements.moments.begin();
    for (qint64 i = from; i < to; ++i)
        items.append(movements.rows.at(std::size_t(base + i)));
    return standin::ok({{"items", items}, {"totalCount", double(total)}});
}

void addRoute(StandinFixture &standin, int count)
{
    std::shared_ptr<Movements> movements = movementsOf(count);
    standin.server().router().add(
        "GET", modulePathOf(count) + QStringLiteral("/cuzdan-hareketleri"),
        [movements](const standin::RequestContext &context) { return pageOf(*movements, context); },
        standin::Guard::staff());
}

benchsupport::TwoSteps measure(int count)
{
    benchsupport::TwoSteps measured;
    QWidget window;
    window.resize(1366, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the report window was not shown");

    // The report asks at once: the clock starts before it is made.
    const auto opened = std::chrono::steady_clock::now();
    auto *page = new finans::SanalCuzdanRaporPage(modulePathOf(count));
    layout->addWidget(page);
    report::ReportPageBase *base = page->findChild<report::ReportPageBase *>();
    if (!base)
        qFatal("the movements report has no report page");
    report::ReportNotifier &engine = base->engine();
    int answers = 0;
    QObject::connect(&engine, &core::ChangeNotifier::changed, &window, [&engine, &answers] {
        if (!engine.loading)
            ++answers;
    });
    const auto shown = [&engine, count](int) {
        return !engine.loading && !engine.error && engine.items.size() == kPageRows &&
               engine.totalCount == count;
    };
    {
        benchsupport::ViewportPaintWatch watch(base->table()->viewport(), [&] { return shown(0); });
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
            qFatal("the movements of %d were not painted (%s)", count,
                   qPrintable(engine.error.value_or(QStringLiteral("no error"))));
        measured.firstMs = benchsupport::elapsedMs(opened);
    }
    benchsupport::spinUntil([] { return false; }, 20);
    {
        const int before = answers;
        benchsupport::ViewportPaintWatch watch(base->table()->viewport(),
                                               [&] { return answers > before && shown(0); });
        const auto started = std::chrono::steady_clock::now();
        page->refresh();
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
            qFatal("the refreshed movements of %d were not painted", count);
        measured.secondMs = benchsupport::elapsedMs(started);
    }
    return measured;
}

// The bare side: the same request for the large club's first page of today's movements through
// a plain QNetworkAccessManager, the reply parsed by QJsonDocument and its 30 records shown as
// text cells of a plain QTableView, timed from the request to the first painted frame.
double measureBare(int count)
{
    benchsupport::StandinThread *server = benchsupport::currentStandin();
    if (!server)
        qFatal("no stand-in for the bare side");
    QWidget window;
    benchsupport::showWindow(window, QSize(1366, 900));
    QUrl url = server->tenantUrl(modulePathOf(count) + QStringLiteral("/cuzdan-hareketleri"));
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("startDate"), today.toString(Qt::ISODateWithMs));
    query.addQueryItem(QStringLiteral("expiryDate"),
                       today.addMSecs(86'399'999).toString(Qt::ISODateWithMs));
    query.addQueryItem(QStringLiteral("skip"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kPageRows));
    url.setQuery(query);
    QNetworkAccessManager network;
    const auto started = std::chrono::steady_clock::now();
    QNetworkReply *reply = network.get(server->signedRequest(url));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const QJsonArray items = QJsonDocument::fromJson(reply->readAll())
                                 .object()
                                 .value(QLatin1String("result"))
                                 .toObject()
                                 .value(QLatin1String("items"))
                                 .toArray();
    reply->deleteLater();
    if (items.size() != kPageRows)
        qFatal("the bare request got %d movements", int(items.size()));
    return benchsupport::bareTableToPaint(window, items,
                                          {"createdAt", "uname", "nameSurname", "title", "urunler",
                                           "createdusername", "direction", "amount"},
                                          started);
}

//! The report's opening may take at most this many times the bare client's.
constexpr double kBareGoal = 3.0;

benchsupport::TwoStepMedians g_figures;
double g_bareMs = 0;

void BM_MovementCount(benchmark::State &state)
{
    benchsupport::BareTurns bare([] { return measureBare(kLarge); });
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state, [] { return measure(kSmall); }, bare.before([] { return measure(kLarge); }), "open",
        "refresh");
    g_bareMs = bare.medianMs();
}

BENCHMARK(BM_MovementCount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runAgainstTwoClubs(argc, argv, kSmall, kLarge, addRoute);

    if (g_figures.first.smallMs <= 0)
        return 2;
    bool ok = true;
    std::printf("\nmovements report, opened to the painted first page (median): %d %.1f ms, %d "
                "%.1f ms\n",
                kSmall, g_figures.first.smallMs, kLarge, g_figures.first.largeMs);
    ok = benchsupport::printRatio(kSmall, kLarge, g_figures.first) && ok;
    std::printf("movements report, refresh to the painted page (median): %d %.1f ms, %d %.1f ms\n",
                kSmall, g_figures.second.smallMs, kLarge, g_figures.second.largeMs);
    ok = benchsupport::printRatio(kSmall, kLarge, g_figures.second) && ok;
    // The server pages the movements, so both sides above get the same 30 rows: the figure that
    // can tell a slow report is the one against a bare client of the same request.
    ok = benchsupport::printAgainstBareTable("opened to painted page",
                                             std::to_string(kLarge) + " movements, 30 shown",
                                             g_figures.first.largeMs, g_bareMs, kBareGoal) &&
         ok;
    return ok ? 0 : 1;
}
