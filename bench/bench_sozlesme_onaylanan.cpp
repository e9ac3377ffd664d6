// The approved contracts ("onaylanan_sozlesmeler") over a club of 100,000 approvals side by side
// with one of 1,000: two stand-ins in threads of their own, each seeded and then filled, straight
// into its store, with approvals of the seeded members, the page in a 1366 x 768 window. Both
// pages show the same first page of rows, newest first; what grows is what the stand-in must
// order and leave out.
//
// Measured, in nine turns each: from the report's request to the painted page (the reply applied
// and the table rendered), and beside it a bare QNetworkAccessManager fetch of the same query
// (until the reply's bytes are in); the page's figure less the bare fetch is the client's part,
// from the reply to the first paint. Prints the medians of the client's parts and their ratio
// (goal: at most 1.5), the ratio of the page's client part to a plain client over the same reply
// (the reply's rows in a QStandardItemModel under a QTableView shown in a window of its own,
// painted; goal: at most 3), and the longest stall of the interface thread over all the runs (goal:
// under 50 ms).
//
//   bench_sozlesme_onaylanan [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/sozlesme/view/sozlesme_raporlari.h"
#include "report/notifier/report_notifier.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "standin/record_store.h"
#include "standin/users.h"
#include "standin/write_transaction.h"
#include "widget_bench.h"

#include <QCoroNetworkReply>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QUrlQuery>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr double kGoal = 1.5;
constexpr double kPlainGoal = 3;

// `count` approvals of the seeded members, one a minute back from now.
void addApprovals(benchsupport::StandinFixture &standin, int count)
{
    standin::RecordStore &store = standin.store();
    const QString account = benchsupport::StandinFixture::kDemoAccountNo;
    standin::ListQuery everyone;
    everyone.limit = 100'000;
    QList<standin::Record> members;
    for (const standin::Record &user : store.list(account, standin::users::kClassName, everyone)) {
        if (!standin::users::isStaff(user))
            members.append(user);
    }
    if (members.isEmpty())
        qFatal("the seeded club has no members");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    standin::WriteTransaction transaction(store);
    for (int i = 0; i < count; ++i) {
        const standin::Record &member = members.at(i % members.size());
        store.create(
            account, QStringLiteral("SozlesmeOnay"),
            {{QStringLiteral("userId"), member.objectId},
             {QStringLiteral("uname"), member.fields.value(QStringLiteral("nameSurname"))},
             {QStringLiteral("sozlesmeId"), QStringLiteral("sozKvkk")},
             {QStringLiteral("type"), i % 2 ? QStringLiteral("kvkk") : QStringLiteral("genel")},
             {QStringLiteral("smsCode"), QString::number(100000 + i % 900000)},
             {QStringLiteral("content"), QStringLiteral("<p>Onay %1</p>").arg(i)},
             {QStringLiteral("onayTarihi"),
              now.addSecs(-60 * qint64(i + 1)).toString(Qt::ISODateWithMs)}});
    }
    transaction.commit();
}

//! One club: its stand-in and a window with the approved contracts.
struct Club
{
    benchsupport::StandinThread server;
    QWidget window;
    sozlesme::SozlesmeRaporPage *page = nullptr;
    QImage canvas{1366, 768, QImage::Format_ARGB32_Premultiplied};
    int approvals = 0;
    qsizetype rows = 0;
    QByteArray lastReply;
    QWidget plainWindow;

    explicit Club(int count)
        : approvals(count)
    {
        if (!server.start(
                [count](benchsupport::StandinFixture &standin) { addApprovals(standin, count); }))
            qFatal("the stand-in of %d approvals did not start", count);
        server.signInAdministrator();
        page = new sozlesme::SozlesmeRaporPage(sozlesme::SozlesmeRaporu::onaylanan);
        benchsupport::showInWindow(window, page, canvas.size());
        benchsupport::showWindow(plainWindow, canvas.size());
        if (!settle())
            qFatal("the first query did not end");
        run();
    }

    bool settle() { return benchsupport::settleReport(page->reportPage()->engine()); }

    double run()
    {
        server.signInAdministrator();
        report::ReportNotifier &engine = page->reportPage()->engine();
        const auto start = std::chrono::steady_clock::now();
        page->refresh();
        if (!settle() || engine.error || engine.items.isEmpty())
            qFatal("the approved contracts over %d approvals failed", approvals);
        rows = engine.items.size();
        QPainter painter(&canvas);
        page->render(&painter);
        return benchsupport::elapsedMs(start);
    }

    QUrl queryUrl() const
    {
        QUrl url = server.tenantUrl(QStringLiteral("sozlesme/onaylanan-sozlesmeler"));
        QUrlQuery query;
        const report::ReportModelPtr model = page->reportPage()->engine().model();
        query.addQueryItem(QStringLiteral("limit"), QString::number(model->limit));
        query.addQueryItem(QStringLiteral("skip"), QString::number(model->skip));
        url.setQuery(query);
        return url;
    }

    //! The page's query asked again by a bare client, until the reply's bytes are in.
    double bareFetch()
    {
        benchsupport::BareFetch fetched =
            benchsupport::bareGet(server.signedRequest(queryUrl()), "the approved contracts");
        lastReply = std::move(fetched.body);
        return fetched.ms;
    }

    //! A plain client over the reply just fetched: its document read, the page's rows put in a
    //! model under a table shown in a window of its own, painted (as the other report benches'
    //! plain clients are).
    double plainTable()
    {
        const auto started = std::chrono::steady_clock::now();
        return benchsupport::plainTableMs(
            plainWindow, lastReply, int(rows), started, [](const QJsonArray &items) {
                auto *model = new QStandardItemModel(int(items.size()), 4);
                for (int row = 0; row < items.size(); ++row) {
                    const QJsonObject record = items.at(row).toObject();
                    int column = 0;
                    for (const char *key : {"uname", "createdAt", "type", "smsCode"})
                        model->setItem(
                            row, column++,
                            new QStandardItem(record.value(QLatin1StringView(key)).toString()));
                }
                return model;
            });
    }
};

struct Figures
{
    benchsupport::SideMedians client;
    double smallPlainMs = 0;
    double largePlainMs = 0;
    long long stallMs = 0;
} g_figures;

Club *g_small = nullptr;
Club *g_large = nullptr;

void BM_ApprovedContracts(benchmark::State &state)
{
    std::vector<double> smallPlain;
    std::vector<double> largePlain;
    long long stallMs = 0;
    const auto side = [&](Club *club, std::vector<double> &plain) {
        const double bare = club->bareFetch();
        plain.push_back(club->plainTable());
        const double ms = benchsupport::stallWatched(stallMs, [club] { return club->run(); });
        return std::max(0.0, ms - bare);
    };
    g_figures.client = benchsupport::takeTurns(
        state, [&] { return side(g_small, smallPlain); },
        [&] { return side(g_large, largePlain); });
    g_figures.smallPlainMs = benchsupport::median(smallPlain);
    g_figures.largePlainMs = benchsupport::median(largePlain);
    g_figures.stallMs = std::max(g_figures.stallMs, stallMs);
}

BENCHMARK(BM_ApprovedContracts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    bool ok = true;
    benchsupport::runSignedInBenchmarks(argc, argv, [&ok] {
        Club small(kSmall);
        Club large(kLarge);
        benchsupport::runSides(small, large, g_small, g_large);
        if (small.rows != large.rows) {
            std::printf("the two pages showed different rows (%lld and %lld)\n",
                        (long long)small.rows, (long long)large.rows);
            ok = false;
        }
        ok = benchsupport::printSides("approved contracts, reply to painted page", "approvals",
                                      kSmall, kLarge, g_figures.client, 2, kGoal) &&
             ok;
        const double plainRatio =
            g_figures.largePlainMs > 0 ? g_figures.client.largeMs / g_figures.largePlainMs : 0;
        std::printf("plain client + QTableView over the same reply: %d approvals %.2f ms, "
                    "%d approvals %.2f ms; page / plain at %d: %.2f (goal at most %.0f)\n",
                    kSmall, g_figures.smallPlainMs, kLarge, g_figures.largePlainMs, kLarge,
                    plainRatio, kPlainGoal);
        ok = plainRatio <= kPlainGoal && ok;
        ok = benchsupport::printStall("longest interface stall", g_figures.stallMs) && ok;
        return true;
    });
    return ok ? 0 : 1;
}
