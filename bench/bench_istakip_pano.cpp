// A work-tracking board of 20,000 cards in ten lists, from the arrival of its detail to the
// first painted frame, against a bare `QListView` over a `QStandardItemModel` of the same
// 20,000 titles, in turns. Prints the ratio of the medians (goal: at most 3), and the interface
// thread's longest stall while a card is dragged to another list of the shown board, from the
// drop until both lists have laid their cards out again (goal: under 50 ms).
//
//   bench_istakip_pano

#include "bench_stats.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/page/istakip/istakip_pano_content.h"
#include "page/record_list/record_list_model.h"
#include "stall_meter.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardItemModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kCards = benchsupport::benchSize("CARDS", 20'000);
constexpr int kLists = 10;
constexpr double kRatioGoal = 3.0;
//! Long enough for two lists of 2,000 cards to be laid out in batches.
constexpr int kSettleMs = 400;

void spinFor(int ms)
{
    benchsupport::spinUntil([] { return false; }, ms);
}

QJsonObject benchDetail()
{
    QJsonArray lists;
    for (int i = 0; i < kLists; ++i)
        lists.append(QJsonObject{{"objectId", QStringLiteral("l%1").arg(i)},
                                 {"listeAdi", QStringLiteral("Liste %1").arg(i)},
                                 {"sira", i}});
    QJsonArray cards;
    for (int i = 0; i < kCards; ++i) {
        QJsonObject card{{"objectId", QStringLiteral("c%1").arg(i)},
                         {"title", QStringLiteral("Üyeyi ara ve paketi yenile %1").arg(i)},
                         {"sira", i / kLists},
                         {"createdUserId", "userAdmin1"},
                         {"listeId", QStringLiteral("l%1").arg(i % kLists)},
                         {"sahipadi", "Ayşe Yılmaz"},
                         {"tamamlandi", i % 5 == 0},
                         {"kontrolSayisi", i % 4},
                         {"tamamlananKontrolSayisi", i % 3}};
        cards.append(card);
    }
    QJsonArray people{QJsonObject{{"userId", "userAdmin1"}, {"katilimci", "Ayşe Yılmaz"}},
                      QJsonObject{{"userId", "userAdmin2"}, {"katilimci", "Selin Aksoy"}}};
    return {{"listeler", lists}, {"cardlar", cards}, {"katilimcilar", people}};
}

struct Bench
{
    QWidget window;
    QJsonObject detail = benchDetail();
    core::ServerRecord board{QStringLiteral("Pano"), {{"objectId", "p1"}, {"panoAdi", "Satış"}}};

    Bench()
    {
        window.resize(1366, 768);
        window.show();
        crm::IstakipPanoNotifier::setSeam(
            [this](QString operation, std::function<QCoro::Task<core::RestResult>()>) {
                return benchsupport::answeredWith(operation == u"getPano" ? detail : QJsonObject());
            });
    }
    ~Bench() { crm::IstakipPanoNotifier::setSeam({}); }

    double bare()
    {
        const auto started = std::chrono::steady_clock::now();
        auto *model = new QStandardItemModel;
        for (const QJsonValue &card : detail.value("cardlar").toArray())
            model->appendRow(new QStandardItem(card["title"].toString()));
        auto *view = new QListView(&window);
        view->setModel(model);
        view->resize(window.size());
        view->show();
        benchsupport::settleLayouts();
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        delete view;
        delete model;
        QCoreApplication::processEvents();
        return ms;
    }

    double pano()
    {
        auto *notifier = new crm::IstakipPanoNotifier;
        auto *content = new crm::IstakipPanoContent(notifier, &window);
        content->resize(window.size());
        content->show();
        const auto started = std::chrono::steady_clock::now();
        QCoro::waitFor(notifier->setSelectedPano(board));
        benchsupport::settleLayouts();
        window.repaint();
        const double ms = benchsupport::elapsedMs(started);
        if (!notifier->board() || content->cardModel(kLists - 1)->rowCount() != kCards / kLists)
            qFatal("the board was not shown whole");
        // The lists lay their cards out in batches after the first paint; the drag starts on
        // the board they laid out.
        spinFor(kSettleMs);
        {
            // A card dragged from the first list to the top of the last, through the models,
            // until the move is answered and both lists have laid their cards out again.
            const benchsupport::StallMeter meter;
            recordlist::RecordListModel *from = content->cardModel(0);
            std::unique_ptr<QMimeData> data(from->mimeData({from->index(5)}));
            content->cardModel(kLists - 1)->dropMimeData(data.get(), Qt::MoveAction, 0, 0, {});
            window.repaint();
            benchsupport::spinUntil([notifier] { return notifier->pendingMoves() == 0; });
            spinFor(kSettleMs);
            window.repaint();
            longestStallMs = std::max(longestStallMs, meter.longestMs());
        }
        delete content;
        delete notifier;
        QCoreApplication::processEvents();
        return ms;
    }

    qint64 longestStallMs = 0;
};

benchsupport::SideMedians g_figures;
qint64 g_longestStallMs = 0;
Bench *g_bench = nullptr;

void BM_PanoLoadToPaint(benchmark::State &state)
{
    g_bench->pano();
    g_bench->longestStallMs = 0;
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->bare(); }, [] { return g_bench->pano(); });
    g_longestStallMs = g_bench->longestStallMs;
}

BENCHMARK(BM_PanoLoadToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(
        QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("load to paint (bare list, board)", "cards",
                                                  kCards, kCards, g_figures, 1, kRatioGoal);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall while a card is dragged", g_longestStallMs);
    return ratioOk && stallOk ? 0 : 1;
}
