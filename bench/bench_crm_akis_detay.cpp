// The flow detail page from the arrival of its reply to the first painted frame, for a flow of
// 5,000 items, against a bare QTreeView over a QStandardItemModel of the same tree read from the
// same reply, in turns. Prints the ratio of the medians (goal: at most 2).
//
//   bench_crm_akis_detay

#include "bench_stats.h"
#include "module/crm/notifier/segment/crm_akis_notifier.h"
#include "module/crm/view/page/segment/crm_akis_detay_page.h"
#include "support/signed_in_app.h"
#include "widget_bench.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Makes one synthetic reply, hands it in turn to the page and to a plain tree inside one shared
// window, and turns the two medians into the exit code. The reply is built once, when Bench is
// constructed, so both sides read identical data and the cost of making it stays out of the
// figures. The benchmark body reaches Bench through g_bench and leaves its result in g_figures,
// which main reads after the run.
const int kItems = benchsupport::benchSize("LARGE", 5000);
constexpr double kBareGoal = 2.0;

// A flow of `count` items: root questions with four answers each, every second answer leading
// to a follow-up question, so the tree is both wide and some levels deep.
QJsonObject flowReply(int count)
{
    QJsonArray items;
    QList<QString> openAnswers;
    int made = 0;
    int roots = 0;
    const auto add = [&](QJsonObject item) {
        item.insert("akisId", "bench");
        items.append(item);
        ++made;
    };
    while (made < count) {
        QString parent;
        // A full round adds one question and four answers, so made is 0, 5, 10, 15 here: q0 is a
        // root, q5 goes under a1, q10 under a3, and q15 is a root again because 15 % 3 is 0.
        // Taking from the front gives the oldest open answer its follow-up first.
        if (!openAnswers.isEmpty() && made % 3 != 0)
            parent = openAnswers.takeFirst();
        // The number is read before add raises made, so it equals the item's index in the array
        // and no two ids collide.
        const QString question = QStringLiteral("q%1").arg(made);
        QJsonObject q{
            {"objectId", question},
            {"isQuestion", true},
            {"questionText", QStringLiteral("Soru %1: üyeliğinizden memnun musunuz?").arg(made)},
            {"orderNo", parent.isEmpty() ? ++roots : 1}};
        if (!parent.isEmpty())
            q.insert("parentId", parent);
        if (made % 5 == 0)
            q.insert("description", "Görüşmenin başında sorulur.");
        add(q);
        // The second condition keeps the total exact when count is no multiple of five: with count
        // 7, q5 gets the single answer a6.
        for (int a = 0; a < 4 && made < count; ++a) {
            const QString answer = QStringLiteral("a%1").arg(made);
            add({{"objectId", answer},
                 {"isQuestion", false},
                 {"parentId", question},
                 {"answerText", QStringLiteral("Cevap %1").arg(a + 1)},
                 {"orderNo", 4 - a}});
            if (a % 2 == 0)
                openAnswers.append(answer);
        }
    }
    return {
        {"detay", QJsonObject{{"objectId", "bench"}, {"name", "Büyük akış"}, {"type", "satis"}}},
        {"kalemler", items}};
}

// The baseline: the same tree, read from the same reply, in a bare QTreeView.
QWidget *bareTree(const QJsonObject &reply, QWidget *parent)
{
    auto *view = new QTreeView(parent);
    auto *model = new QStandardItemModel(view);
    const QJsonArray items = reply.value("kalemler").toArray();
    QHash<QString, QStandardItem *> byId;
    QList<std::pair<QString, QStandardItem *>> placed;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const bool question = item.value("isQuestion").toBool();
        auto *row =
            new QStandardItem(item.value(question ? "questionText" : "answerText").toString());
        byId.insert(item.value("objectId").toString(), row);
        placed.append({item.value("parentId").toString(), row});
    }
    // Placing waits until byId holds every row, so an item may precede its parent in the reply. A
    // parentId that matches no item yields a null pointer, and the row then goes to the top level.
    for (const auto &[parentId, row] : placed) {
        QStandardItem *parentItem = parentId.isEmpty() ? nullptr : byId.value(parentId);
        (parentItem ? parentItem : model->invisibleRootItem())->appendRow(row);
    }
    // The model is attached after it is filled, so the view handles no row insertions one by one.
    // expandAll has to follow, as it acts on the model the view has at that moment.
    view->setModel(model);
    view->setHeaderHidden(true);
    view->expandAll();
    return view;
}

struct Bench
{
    QWidget window;
    QJsonObject reply = flowReply(kItems);
    std::unique_ptr<testsupport::SignedInApp> app =
        testsupport::SignedInApp::local(testsupport::Staff::admin());

    Bench()
    {
        window.resize(1366, 768);
        window.show();
    }

    double page()
    {
        return benchsupport::pageToPaint(
            window,
            [this] {
                auto *page = new crm::CrmAkisDetayPage(QStringLiteral("bench"), &window);
                // The loader must be replaced before start, so that the page's first load already
                // gets the prepared reply.
                page->notifier().setDetailLoad(
                    [reply = reply](QString) { return benchsupport::answeredWith(reply); });
                page->start();
                return page;
            },
            [](crm::CrmAkisDetayPage *page) { return page->notifier().detay().has_value(); },
            [](crm::CrmAkisDetayPage *page) {
                // This dereferences the optional, so it relies on the predicate before it having
                // returned true.
                return page->notifier().detay()->kalemler.size() == kItems;
            },
            "the flow did not load");
    }

    double bare()
    {
        return benchsupport::pageToPaint(
            window, [this] { return bareTree(reply, &window); }, [](QWidget *) { return true; });
    }
};

benchsupport::SideMedians g_figures;
// A pointer, because Bench holds a QWidget, which must not be constructed before the QApplication
// exists.
Bench *g_bench = nullptr;

void BM_ReplyToPaint(benchmark::State &state)
{
    // One run of each side with its result dropped, so that first-use costs do not land in the
    // first measured turn.
    g_bench->page();
    g_bench->bare();
    g_figures = benchsupport::takeTurns(
        state, [] { return g_bench->bare(); }, [] { return g_bench->page(); },
        {.small = "bare_tree_ms", .large = "detail_page_ms"});
}

BENCHMARK(BM_ReplyToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    // Debug lines written during a timed step would count towards its time.
    QLoggingCategory::setFilterRules(
        QStringLiteral("stravon.*.debug=false\nstravon.lang.warning=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    // Exit code 2 means that nothing was measured, as opposed to 1 for a missed goal.
    if (!g_figures.measured())
        return 2;
    std::printf("\nreply to first paint, %d items: bare tree %.2f ms, detail page %.2f ms\n",
                kItems, g_figures.smallMs, g_figures.largeMs);
    const bool ok =
        benchsupport::printRatio("detail page / bare tree", g_figures.ratio(), kBareGoal,
                                 {.figure = "flow detail first paint",
                                  .sizes = std::to_string(kItems) + " items",
                                  .baseline = "QTreeView over QStandardItemModel",
                                  .goal = {},
                                  .median = {}});
    return ok ? 0 : 1;
}
