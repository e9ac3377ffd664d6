// The member account statement from the fetch to the painted table, against the stand-in in a
// thread of its own (as a remote server would be), with members seeded straight into its store:
//
//   - ledger size: a member with 100,000 ledger postings side by side with one of 1,000, in
//     turns; both hold 10 instalments and the same newest rows (orders of package sales with
//     their collections, payments taken by a staff user), so the page shown is alike and only
//     the ledger behind it differs;
//   - schedule size: a member with 1,000 instalments ("vadeListesi") side by side with one of
//     10, both with 1,000 postings.
//
// Measured: a fresh statement page opened (first page, the newest 30 rows) until the table's
// first frame with those rows was painted, and a tap on page 2 of the pager (scrolled into view
// below the schedule) until the table was painted with the rows of that page. Prints the
// medians and the ratios of each pair (goal: at most 1.5 for the ledger, whose sums and page the
// stand-in reads in SQL, and 2 for the schedule, as the page shown is of the same size on both
// sides), and beside them the stand-in's reply alone for the two ledgers (the server's share of
// the page turn).
//
//   bench_statement [--benchmark_min_time=...]

#include "bench_stats.h"
#include "bench_support.h"
#include "module/finans/notifier/page/hesap_extresi_notifier.h"
#include "module/finans/view/page/hesap_extresi_page.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"
#include "widget/table/responsive_table.h"
#include "widget/table/responsive_table_model.h"
#include "widget_bench.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

namespace ledger = standin::ledger;
using testsupport::StandinFixture;

const int kSmallLedger = benchsupport::benchSize("SMALL_LEDGER", 1'000);
const int kLargeLedger = benchsupport::benchSize("LARGE_LEDGER", 100'000);
const int kFewInstalments = benchsupport::benchSize("FEW_INSTALMENTS", 10);
const int kManyInstalments = benchsupport::benchSize("MANY_INSTALMENTS", 1'000);
constexpr int kPageRows = 30;
// The statement's sums and page are index reads: a long ledger costs hardly more than a short.
constexpr double kLedgerGoal = 1.5;

const QString kTenant = StandinFixture::kDemoAccountNo;
const QString kBranch = QStringLiteral("subeMerkez");

const QString kSmallMember = QStringLiteral("benchUyeKucuk");
const QString kLargeMember = QStringLiteral("benchUyeBuyuk");
const QString kScheduleMember = QStringLiteral("benchUyeVadeli");

ledger::Posting posting(const QString &member, ledger::Direction direction, const QString &kind,
                        qint64 kurus, const QDateTime &date, const QString &source)
{
    ledger::Posting p;
    p.memberId = member;
    p.branchId = kBranch;
    p.kind = kind;
    p.direction = direction;
    p.amountKurus = kurus;
    p.date = date;
    p.source = source;
    return p;
}

// A member with `postings` ledger postings and `instalments` instalments, written as the club's
// routes would have written them over the years: an opening balance, then a debit and a
// collection in turns, one every half hour, and last (the newest page) five package sales with
// their orders and a collection each at the sale, and ten collections taken by the
// administrator.
void seedMember(standin::RecordStore &store, const QString &member, int postings, int instalments)
{
    store.create(
        kTenant, QStringLiteral("_User"),
        {{"tip", "musteri"}, {"isStaff", false}, {"nameSurname", member}, {"branchId", kBranch}},
        member);
    constexpr int kNewest = 5 * 2 + 10;
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-qint64(postings + 10) * 1800);
    int written = 0;
    const auto at = [&start](int index) { return start.addSecs(qint64(index) * 1800); };

    standin::WriteTransaction transaction(store);
    ledger::Posting opening =
        ledger::openingPosting(member, kBranch, 25'000, QStringLiteral("_User/") + member);
    opening.date = at(0);
    ledger::append(store, transaction, kTenant, opening);
    ++written;

    // The bulk: records behind them are long gone from this store (their sources name nothing).
    for (int i = 0; written < postings - kNewest; ++i, ++written) {
        const bool debit = i % 2 == 0;
        const qint64 kurus = 5'000 + (i % 97) * 125;
        ledger::append(store, transaction, kTenant,
                       debit ? posting(member, ledger::Direction::Debit, QStringLiteral("paket"),
                                       kurus, at(written),
                                       ledger::sourceOf(QStringLiteral("GymUserPackets"),
                                                        QStringLiteral("eski%1").arg(i)))
                             : posting(member, ledger::Direction::Credit,
                                       QStringLiteral("tahsilat"), kurus, at(written),
                                       ledger::sourceOf(QStringLiteral("FinansHareket"),
                                                        QStringLiteral("eski%1").arg(i))));
    }

    // The newest rows: sales with their order, pack and collection at the sale.
    for (int i = 0; i < 5; ++i) {
        const QString order = store
                                  .create(kTenant, QStringLiteral("Siparis"),
                                          {{"userId", member},
                                           {"branchId", kBranch},
                                           {"tutar", 1200.0},
                                           {"staffId", StandinFixture::kAdminUserId},
                                           {"cancel", false}})
                                  .objectId;
        const QString pack = store
                                 .create(kTenant, QStringLiteral("GymUserPackets"),
                                         {{"userId", member},
                                          {"orderId", order},
                                          {"packName", QStringLiteral("Fitness 12 Ay")}})
                                 .objectId;
        store.update(kTenant, QStringLiteral("Siparis"), order, {{"userPackId", pack}});
        const QString source = ledger::sourceOf(QStringLiteral("GymUserPackets"), pack);
        ledger::append(store, transaction, kTenant,
                       posting(member, ledger::Direction::Debit, QStringLiteral("paket"), 120'000,
                               at(written++), source));
        ledger::Posting collected =
            posting(member, ledger::Direction::Credit, QStringLiteral("tahsilat"), 40'000,
                    at(written++), source);
        collected.payment = {{"source", "cash"}};
        ledger::append(store, transaction, kTenant, collected);
    }
    // Collections taken at the desk.
    for (int i = 0; i < 10; ++i) {
        const QString payment = store
                                    .create(kTenant, QStringLiteral("FinansHareket"),
                                            {{"userId", member},
                                             {"branchId", kBranch},
                                             {"direction", "in"},
                                             {"type", "paket"},
                                             {"sourceType", i % 2 ? "kk" : "nakit"},
                                             {"meblag", 150.0},
                                             {"aciklama", QStringLiteral("Taksit ödemesi")},
                                             {"staffId", StandinFixture::kAdminUserId},
                                             {"cancel", false}})
                                    .objectId;
        ledger::Posting collected =
            posting(member, ledger::Direction::Credit, QStringLiteral("tahsilat"), 15'000,
                    at(written++), ledger::sourceOf(QStringLiteral("FinansHareket"), payment));
        collected.payment = {{"source", i % 2 ? "kk" : "cash"}};
        ledger::append(store, transaction, kTenant, collected);
    }

    // The schedule: monthly instalments, the older ones paid, one partly.
    const QDateTime firstDue = QDateTime::currentDateTimeUtc().addDays(-30 * (instalments / 2));
    for (int i = 0; i < instalments; ++i) {
        const bool paid = i < instalments / 2 - 1;
        store.create(kTenant, QStringLiteral("Taksit"),
                     {{"branchId", kBranch},
                      {"userId", member},
                      {"tutar", 250.0},
                      {"odenen", paid ? 250.0 : (i == instalments / 2 - 1 ? 100.0 : 0.0)},
                      {"vadeTarih", firstDue.addDays(30 * i).toString(Qt::ISODateWithMs)},
                      {"aciklama", QStringLiteral("Taksit %1").arg(i + 1)},
                      {"cancel", false}});
    }
    transaction.commit();
}

// Opens the statement of `member` in a fresh window, takes the time to the painted first page,
// then taps page 2 and takes the time to its painted rows.
benchsupport::TwoSteps measure(const QString &member)
{
    benchsupport::TwoSteps measured;
    QWidget window;
    window.resize(1366, 1400);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new finans::UserHesapExtre(
        core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", member}}));
    layout->addWidget(page);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the statement window was not shown");
    benchsupport::spinUntil([] { return false; }, 20);
    widget::ResponsiveTable *table = page->table();
    if (!table)
        qFatal("the statement shows no table");
    const finans::UserHesapHareketNotifier &notifier = page->notifier();
    const auto pageShown = [table, &notifier](int number) {
        return notifier.finishedLoads() >= number && notifier.page() == number &&
               !notifier.loadFailure() && table->model()->items().size() == kPageRows;
    };

    {
        benchsupport::ViewportPaintWatch watch(table->view()->viewport(),
                                               [&] { return pageShown(1); });
        const auto started = std::chrono::steady_clock::now();
        page->start();
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
            qFatal("the first page of %s was not painted (failure: %s)", qPrintable(member),
                   notifier.loadFailure()
                       ? qPrintable(notifier.loadFailure()->messageOr(QStringLiteral("?")))
                       : "none");
        measured.firstMs = benchsupport::elapsedMs(started);
    }
    benchsupport::spinUntil([] { return false; }, 20);
    // The pager sits below the schedule and the ledger: brought into view once the schedule is
    // laid out, as a user scrolls down to it before a tap.
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("extreScroll"));
    if (!scroll)
        qFatal("the statement does not scroll");
    const auto pagerTop = [scroll, page] {
        return page->pager()->mapTo(scroll->viewport(), QPoint(0, 0)).y();
    };
    // The schedule's rows settle over a few turns of the event loop; the pager's place with them.
    int lastTop = pagerTop();
    QElapsedTimer settled;
    settled.start();
    benchsupport::spinUntil([&] {
        if (pagerTop() != lastTop) {
            lastTop = pagerTop();
            settled.restart();
        }
        return settled.elapsed() >= 200;
    });
    scroll->ensureWidgetVisible(page->pager());
    benchsupport::spinUntil([] { return false; }, 20);
    if (pagerTop() < 0 || pagerTop() + page->pager()->height() > scroll->viewport()->height())
        qFatal("the pager of %s did not come into view", qPrintable(member));
    benchsupport::spinUntil([] { return false; }, 20);
    {
        benchsupport::ViewportPaintWatch watch(table->view()->viewport(),
                                               [&] { return pageShown(2); });
        const auto started = std::chrono::steady_clock::now();
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(2).center());
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
            qFatal("page 2 of %s was not painted (page %d, %d rows, %d loads, table at %d of %d)",
                   qPrintable(member), notifier.page(), int(table->model()->items().size()),
                   int(notifier.finishedLoads()),
                   table->mapTo(scroll->viewport(), QPoint(0, 0)).y(),
                   scroll->viewport()->height());
        measured.secondMs = benchsupport::elapsedMs(started);
    }
    return measured;
}

benchsupport::TwoStepMedians g_ledger;
benchsupport::TwoStepMedians g_schedule;
double g_serverSmallMs = 0;
double g_serverLargeMs = 0;
double g_serverFirstSmallMs = 0;
double g_serverFirstLargeMs = 0;
benchsupport::StandinThread *g_server = nullptr;

void runPair(benchmark::State &state, const QString &small, const QString &large,
             benchsupport::TwoStepMedians &figures)
{
    figures = benchsupport::takeTurnsInTwoSteps(
        state, [&] { return measure(small); }, [&] { return measure(large); }, "open", "turn");
}

void BM_LedgerSize(benchmark::State &state)
{
    runPair(state, kSmallMember, kLargeMember, g_ledger);
}

void BM_ScheduleSize(benchmark::State &state)
{
    runPair(state, kSmallMember, kScheduleMember, g_schedule);
}

// The stand-in's reply alone (a page of the statement, as raw bytes): the server's share of the
// figures above. Page 1 holds the rows of the sales and collections, page 2 plain rows.
double serverReply(QNetworkAccessManager &network, const QString &member, int page)
{
    QUrl url = g_server->tenantUrl(QStringLiteral("finans/hesap-extresi/") + member);
    url.setQuery(
        QStringLiteral("pageSize=30&page=%1&iptalGoster=false&calculateBalance=0").arg(page));
    const auto started = std::chrono::steady_clock::now();
    QNetworkReply *reply = network.get(g_server->signedRequest(url));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    const double ms = benchsupport::elapsedMs(started);
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                    !reply->readAll().isEmpty();
    reply->deleteLater();
    if (!ok)
        qFatal("the statement of %s was not answered", qPrintable(member));
    return ms;
}

void BM_ServerReply(benchmark::State &state)
{
    QNetworkAccessManager network;
    std::vector<double> small, large, firstSmall, firstLarge;
    for (auto _ : state) {
        small.push_back(serverReply(network, kSmallMember, 2));
        large.push_back(serverReply(network, kLargeMember, 2));
        firstSmall.push_back(serverReply(network, kSmallMember, 1));
        firstLarge.push_back(serverReply(network, kLargeMember, 1));
        state.SetIterationTime(
            (small.back() + large.back() + firstSmall.back() + firstLarge.back()) / 1000.0);
    }
    g_serverSmallMs = benchsupport::median(small);
    g_serverLargeMs = benchsupport::median(large);
    g_serverFirstSmallMs = benchsupport::median(firstSmall);
    g_serverFirstLargeMs = benchsupport::median(firstLarge);
    state.counters["small_ms"] = g_serverSmallMs;
    state.counters["large_ms"] = g_serverLargeMs;
}

BENCHMARK(BM_LedgerSize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ScheduleSize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ServerReply)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void printPair(const char *what, int small, int large, const benchsupport::TwoStepMedians &figures,
               double goal, bool *ok)
{
    std::printf("\n%s, opened to the painted first page (median): %d %.1f ms, %d %.1f ms\n", what,
                small, figures.first.smallMs, large, figures.first.largeMs);
    *ok = benchsupport::printRatio(small, large, figures.first, goal) && *ok;
    std::printf("%s, pager tap to the painted page 2 (median): %d %.1f ms, %d %.1f ms\n", what,
                small, figures.second.smallMs, large, figures.second.largeMs);
    *ok = benchsupport::printRatio(small, large, figures.second, goal) && *ok;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        benchsupport::StandinThread server;
        QElapsedTimer seeding;
        seeding.start();
        const bool started = server.start([](StandinFixture &standin) {
            seedMember(standin.store(), kSmallMember, kSmallLedger, kFewInstalments);
            seedMember(standin.store(), kLargeMember, kLargeLedger, kFewInstalments);
            seedMember(standin.store(), kScheduleMember, kSmallLedger, kManyInstalments);
        });
        if (!started)
            qFatal("the stand-in did not start");
        std::printf("seeded %d + %d + %d postings in %lld ms\n", kSmallLedger, kLargeLedger,
                    kSmallLedger, static_cast<long long>(seeding.elapsed()));
        server.signInAdministrator();
        g_server = &server;
        benchmark::RunSpecifiedBenchmarks();
        g_server = nullptr;
        return true;
    });

    if (g_ledger.first.smallMs <= 0 || g_schedule.first.smallMs <= 0)
        return 2;
    bool ok = true;
    printPair("ledger postings", kSmallLedger, kLargeLedger, g_ledger, kLedgerGoal, &ok);
    printPair("instalments", kFewInstalments, kManyInstalments, g_schedule,
              benchsupport::kRatioGoal, &ok);
    if (g_serverSmallMs > 0)
        std::printf("\nthe stand-in's reply alone (median): page 1 %d postings %.1f ms, %d"
                    " postings %.1f ms; page 2 %d postings %.1f ms, %d postings %.1f ms"
                    " (ratio %.2f)\n",
                    kSmallLedger, g_serverFirstSmallMs, kLargeLedger, g_serverFirstLargeMs,
                    kSmallLedger, g_serverSmallMs, kLargeLedger, g_serverLargeMs,
                    g_serverLargeMs / g_serverSmallMs);
    return ok ? 0 : 1;
}
