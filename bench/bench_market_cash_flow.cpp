// The shop's cash-flow report taking a reply of 100,000 money movements side by side with one of
// 1,000, in turns: from the page's creation (its reply answered at once, in memory, every row in
// one page as the report asks) until the table was painted with the rows and the summary of
// those rows (the finance module's digest) was applied. Prints the medians, the ratio per row of
// the large side against the small one (goal: at most 1.5) and the longest stall of the
// interface thread while the large reply was taken in (goal: under 50 ms).
//
//   bench_market_cash_flow

#include "bench_stats.h"
#include "module/market/view/report/market_nakit_akis_page.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "report/view/report_table_view.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

//! Each row's share of the large side's time may be at most this many times the small side's.
constexpr double kPerRowGoal = 1.5;

// Movements as the server writes them: till sales in cash and by card, transfers, payments out,
// over two registers and three bank accounts, most with a member.
core::RestResult cashFlowReply(int count)
{
    const QDateTime start(QDate::currentDate().addDays(-30), QTime(8, 0));
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const bool bank = i % 3 == 0;
        const bool in = i % 7 != 0;
        QJsonObject row{
            {"objectId", QStringLiteral("hareket%1").arg(i)},
            {"base_date", start.addSecs(qint64(i) * 25).toUTC().toString(Qt::ISODateWithMs)},
            {"branchname",
             i % 2 ? QStringLiteral("Kadıköy Merkez Şube") : QStringLiteral("Ataşehir Şube")},
            {"source", bank ? QStringLiteral("bank") : QStringLiteral("cash")},
            {"direction", in ? QStringLiteral("in") : QStringLiteral("out")},
            {"total", 15 + (i % 400) * 0.25},
            {"note", QStringLiteral("Market satışı")},
            {"createdusername", QStringLiteral("Ayşe Yılmaz")},
            {"evrakNo", QString()},
            {"ordertype", QStringLiteral("market")}};
        if (bank) {
            row.insert("bankahesapadi", QStringLiteral("Hesap %1").arg((i / 3) % 3));
            row.insert("extraType", i % 2 ? QStringLiteral("pos") : QStringLiteral("havaleeft"));
        } else {
            row.insert("kasaadi", QStringLiteral("Kasa %1").arg(i % 2));
        }
        if (i % 4 != 0) {
            row.insert("userId", QStringLiteral("uye%1").arg(i % 997));
            row.insert("nameSurname", QStringLiteral("Üye %1").arg(i % 997));
            row.insert("orderId", QStringLiteral("satis%1").arg(i));
        }
        items.append(row);
    }
    core::RestResult reply = core::RestResult::ok();
    reply.statusCode = 200;
    reply.result = QJsonObject{{"items", items}, {"totalCount", count}};
    return reply;
}

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;
    market::MarketNakitAkisPage *page = nullptr;
    qint64 lastStallMs = 0;

    Bench()
        : layout(new QVBoxLayout(&window))
    {
        layout->setContentsMargins(0, 0, 0, 0);
        benchsupport::showWindow(window);
    }
    ~Bench() { delete page; }

    //! A new report whose reply is `reply` of `count` rows; the milliseconds until its table was
    //! painted with the rows and its summary applied.
    double open(const core::RestResult &reply, int count)
    {
        delete page;
        page = nullptr;
        QCoreApplication::processEvents();
        const benchsupport::StallMeter stalls;
        const auto started = std::chrono::steady_clock::now();
        page = new market::MarketNakitAkisPage(
            nullptr, [&reply](market::NakitAkisiQuery) { return benchsupport::answered(reply); },
            &window);
        layout->addWidget(page);
        report::ReportNotifier &engine = page->reportPage()->engine();
        benchsupport::ViewportPaintWatch watch(page->reportPage()->table()->viewport(), [&] {
            return !engine.loading && engine.items.size() == count;
        });
        // The summary of these rows: five account lines (a small reply's may be applied before
        // the page's constructor returns).
        const auto summarised = [this] { return page->ozet().hesapOzetleri.size() == 5; };
        benchsupport::spinUntil([&] { return watch.painted && summarised(); }, 120'000);
        if (!watch.painted || !summarised())
            qFatal("the cash flow of %d movements was not painted and summarised", count);
        const double ms = benchsupport::elapsedMs(started);
        lastStallMs = stalls.longestMs();
        return ms;
    }
};

benchsupport::SideMedians g_figures;
long long g_stallMs = 0;
Bench *g_bench = nullptr;

void BM_ReplyToTableAndSummary(benchmark::State &state)
{
    const core::RestResult small = cashFlowReply(kSmall);
    const core::RestResult large = cashFlowReply(kLarge);
    g_bench->open(large, kLarge); // warms fonts, icons and the worker pool for both sides
    std::vector<double> stalls;
    g_figures = benchsupport::takeTurns(
        state, [&] { return g_bench->open(small, kSmall); },
        [&] {
            const double ms = g_bench->open(large, kLarge);
            stalls.push_back(double(g_bench->lastStallMs));
            return ms;
        });
    g_stallMs = (long long)benchsupport::median(stalls);
}

BENCHMARK(BM_ReplyToTableAndSummary)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    benchsupport::printMedians("cash flow, reply to painted table and summary (median)",
                               "movements", kSmall, kLarge, g_figures);
    const double perRow =
        (g_figures.largeMs / double(kLarge)) / (g_figures.smallMs / double(kSmall));
    benchsupport::TableRow row;
    row.figure = "per row";
    row.sizes = std::to_string(kLarge) + " / " + std::to_string(kSmall) + " movements";
    row.baseline = "per row at " + std::to_string(kSmall) + " (" +
                   benchsupport::decimals(g_figures.smallMs, 2) + " ms)";
    bool ok = benchsupport::printRatio("per row, " + row.sizes, perRow, kPerRowGoal, row);
    ok = benchsupport::printStall("longest stall while " + std::to_string(kLarge) +
                                      " movements were taken in (median)",
                                  g_stallMs) &&
         ok;
    return ok ? 0 : 1;
}
