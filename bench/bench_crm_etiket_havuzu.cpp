// The tag pool report's reply of 50,000 tags read to displayable rows as the report reads it
// (`ReplyItemsReader` into compact rows, in the chunks a reply arrives in, then the rows of the
// first screen read back), in turns with a bare `QJsonDocument` parse of the same reply. Goal:
// the ratio at most 2.
//
// Then the VIP page's search over 10,000 rows: each keystroke of a name typed letter by letter
// filters every row (`vipSearch`); the longest keystroke is the stall. Goal: under 50 ms.
//
//   bench_crm_etiket_havuzu
//   STRAVON_BENCH_TAGS, STRAVON_BENCH_VIPS

#include "bench_stats.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "report/api/reply_items_reader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kTags = benchsupport::benchSize("TAGS", 50'000);
const int kVips = benchsupport::benchSize("VIPS", 10'000);
constexpr qsizetype kChunk = 64 * 1024;

QByteArray poolReply(int count)
{
    static const char *const kinds[] = {"hobi", "ilgialani", "muzik"};
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"etiket", QStringLiteral("Etiket %1 Yüzme").arg(i)},
                                 {"etiketTipi", kinds[i % 3]},
                                 {"musteriSayisi", (i * 7) % 500}});
    return QJsonDocument(
               QJsonObject{{"success", true},
                           {"result", QJsonObject{{"items", items}, {"totalCount", count}}}})
        .toJson(QJsonDocument::Compact);
}

struct Figures
{
    double bareMs = 0;
    double reportMs = 0;
    double stallMs = 0;
} g_figures;

void BM_TagPoolToDisplayable(benchmark::State &state)
{
    const QByteArray reply = poolReply(kTags);
    qsizetype parsedRows = 0;
    qsizetype readRows = 0;
    const benchsupport::SideMedians medians = benchsupport::takeTurns(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            const QJsonDocument document = QJsonDocument::fromJson(reply);
            parsedRows = document.object()["result"].toObject()["items"].toArray().size();
            return benchsupport::elapsedMs(start);
        },
        [&] {
            const auto start = std::chrono::steady_clock::now();
            report::ReplyItemsReader reader(report::RowForm::text);
            for (qsizetype at = 0; at < reply.size(); at += kChunk)
                reader.feed(QByteArrayView(reply).sliced(at, std::min(kChunk, reply.size() - at)));
            reader.finish();
            const QJsonObject envelope = QJsonDocument::fromJson(reader.envelope()).object();
            benchmark::DoNotOptimize(envelope);
            // The first screen's rows, as the table asks for them.
            for (qsizetype row = 0; row < std::min<qsizetype>(30, reader.rows().size()); ++row)
                benchmark::DoNotOptimize(crm::etiketKindLabel(
                    reader.rows().object(row).value(QStringLiteral("etiketTipi"))));
            readRows = reader.rows().size();
            return benchsupport::elapsedMs(start);
        });
    if (parsedRows != kTags || readRows != kTags)
        state.SkipWithError("not every tag was read");
    g_figures.bareMs = medians.smallMs;
    g_figures.reportMs = medians.largeMs;
}

BENCHMARK(BM_TagPoolToDisplayable)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void BM_VipSearchKeystroke(benchmark::State &state)
{
    QList<QJsonObject> rows;
    rows.reserve(kVips);
    for (int i = 0; i < kVips; ++i)
        rows.append(
            {{"customername", QStringLiteral("Üye %1 Yılmaz").arg(i)}, {"vipLevel", i % 6}});
    const QString typed = QStringLiteral("üye 99 yıl");
    double longest = 0;
    for (auto _ : state) {
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(crm::vipSearch(rows, typed.left(n)));
            longest = std::max(longest, benchsupport::elapsedMs(start));
        }
    }
    g_figures.stallMs = longest;
    state.counters["longest_keystroke_ms"] = longest;
}

BENCHMARK(BM_VipSearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_figures.bareMs <= 0)
        return 1;
    const double ratio = g_figures.reportMs / g_figures.bareMs;
    const bool poolOk = ratio <= benchsupport::kRatioGoal;
    std::printf("\ntag pool, %d tags to displayable: report %.2f ms, bare parse %.2f ms, ratio "
                "%.2f (goal: at most %.1f) %s\n",
                kTags, g_figures.reportMs, g_figures.bareMs, ratio, benchsupport::kRatioGoal,
                benchsupport::verdict(poolOk));
    const bool searchOk = g_figures.stallMs < benchsupport::kStallGoalMs;
    std::printf("VIP search over %d rows, longest keystroke %.2f ms (goal: under %lld ms) %s\n",
                kVips, g_figures.stallMs, benchsupport::kStallGoalMs,
                benchsupport::verdict(searchOk));
    return poolOk && searchOk ? 0 : 1;
}
