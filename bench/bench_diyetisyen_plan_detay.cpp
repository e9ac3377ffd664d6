// The nutrition plan detail page showing a 90-day plan (6 meals of 8 foods a day: 4,320 items)
// and a 3-day one, in turns, on the content tab: the time from handing the page the plan to its
// painted window, and the time of choosing another day up to its paint. Prints both ratios of
// the medians (goal: at most 2 each) and the longest stall of the interface thread on the large
// plan (goal: at most 50 ms): the totals are summed once per load and per day, the content tab
// is one painted list of the chosen day, and a day change remakes only the two day buttons whose
// look changes. Also the analysis tab of both plans (goal: at most 2) and their printouts, time
// per printed page (goal: at most 1.5).
//
// The stall is read on a run of its own, with the plan and then the day change handed to the
// page from the event loop and the frames painted by it, until the chosen day's list is painted:
// the timed runs hand the plan over, settle the layouts and paint in one go, a block no event
// loop runs, so the meter read there the whole load and paint as one stall.
//
//   bench_diyetisyen_plan_detay

#include "bench_stats.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/page/plan_content_view.h"
#include "module/diyetisyen/view/page/plan_printout.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QJsonArray>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmallDays = benchsupport::benchSize("SMALL_DAYS", 3);
const int kLargeDays = benchsupport::benchSize("LARGE_DAYS", 90);
constexpr int kMeals = 6;
constexpr int kFoods = 8;

QJsonObject benchPlan(int days)
{
    QJsonArray groups;
    QJsonArray meals;
    QJsonArray items;
    for (int m = 0; m < kMeals; ++m)
        meals.append(QJsonObject{{"objectId", QStringLiteral("m%1").arg(m)},
                                 {"name", QStringLiteral("Öğün %1").arg(m + 1)}});
    for (int d = 0; d < days; ++d) {
        const QString group = QStringLiteral("g%1").arg(d);
        groups.append(QJsonObject{
            {"objectId", group}, {"name", QStringLiteral("%1. Gün").arg(d + 1)}, {"sira", d + 1}});
        for (int m = 0; m < kMeals; ++m) {
            for (int f = 0; f < kFoods; ++f) {
                const int n = (d * kMeals + m) * kFoods + f;
                QJsonObject item{
                    {"objectId", QStringLiteral("i%1").arg(n)},
                    {"groupId", group},
                    {"repastId", QStringLiteral("m%1").arg(m)},
                    {"besin", QJsonObject{{"objectId", QStringLiteral("b%1").arg(f)},
                                          {"name", QStringLiteral("Besin %1").arg(f)}}},
                    {"porsiyon",
                     QJsonObject{{"objectId", "p"}, {"name", "Porsiyon"}, {"amount", 150}}},
                    {"amount", f % 2 ? 1.5 : 1},
                    {"calori", 120 + f},
                    {"protein", 7.5},
                    {"carbohydrate", 18.2},
                    {"fat", 3.1},
                    {"seker", f % 3},
                    {"lif", 1.2},
                    {"vitamins", QJsonObject{{"c", 12.0}, {"b12", 0.4}}},
                    {"minerals", QJsonObject{{"iron", 2.7}}}};
                if (n % 3 == 0)
                    item.insert("customerStatus", "ok");
                else if (n % 3 == 1)
                    item.insert("customerStatus", "no");
                items.append(item);
            }
        }
    }
    const QJsonObject plan{{"objectId", "planBench"}, {"name", "Üç aylık plan"},
                           {"goal", "kilo_verme"},    {"startDate", "2026-01-01T00:00:00.000"},
                           {"durationDays", days},    {"weight", 82.5},
                           {"targetWeight", 75},      {"gunlukPlan", true},
                           {"status", "active"},      {"isActive", true}};
    return {{"plan", plan}, {"planGroups", groups}, {"ogunler", meals}, {"items", items}};
}

// Hands the page its plan and waits for the worker's totals that end the load, delivering only
// the worker's call-outs (the event loop would also paint the spinner meanwhile).
void applyAndWait(diyetisyen::BeslenmePlanDetay *page, const QJsonObject &reply)
{
    page->state()->applyDetail(reply);
    while (page->state()->isLoading()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
        QThread::yieldCurrentThread();
    }
}

struct Run
{
    double load = 0;
    double daySwitch = 0;
};

//! Notes the first paint of the page's content list once it shows a day (`*wanted`, or any when
//! empty) with all its rows.
struct ContentPaintWatch : QObject
{
    ContentPaintWatch(diyetisyen::BeslenmePlanDetay *page, const QString *wanted)
        : m_page(page)
        , m_wanted(wanted)
    {
        qApp->installEventFilter(this);
    }
    ~ContentPaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted)
            return false;
        diyetisyen::PlanContentList *list = m_page->contentList();
        if (!list || watched != list->viewport() ||
            list->contentModel()->rowCount() != kMeals * (kFoods + 1))
            return false;
        const QJsonObject *chosen = m_page->state()->selectedGroup();
        painted =
            m_wanted->isEmpty() || (chosen && chosen->value("objectId").toString() == *m_wanted);
        return false;
    }
    bool painted = false;

private:
    diyetisyen::BeslenmePlanDetay *m_page;
    const QString *m_wanted;
};

struct Bench
{
    QWidget window;
    QVBoxLayout *layout;

    Bench()
    {
        window.resize(1366, 768);
        layout = new QVBoxLayout(&window);
        window.show();
        benchsupport::spinUntil([] { return false; }, 50);
    }

    //! The longest stall of the interface thread while the event loop hands `reply` to a new
    //! page and paints it, then does the same with the choice of the second day.
    qint64 stallThroughTheLoop(const QJsonObject &reply)
    {
        auto *page = new diyetisyen::BeslenmePlanDetay(QStringLiteral("planBench"), false, &window);
        layout->addWidget(page);
        page->state()->selectTab(diyetisyen::PlanDetayState::ContentTab);
        benchsupport::spinUntil([] { return false; }, 20);
        benchsupport::StallMeter meter;
        QString wanted;
        ContentPaintWatch watch(page, &wanted);
        QTimer::singleShot(0, page, [page, &reply] { page->state()->applyDetail(reply); });
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }))
            qFatal("the plan was not painted");
        watch.painted = false;
        wanted = page->state()->planGroups().at(1).value("objectId").toString();
        QTimer::singleShot(0, page, [page, wanted] { page->state()->selectGroup(wanted); });
        if (!benchsupport::spinUntil([&watch] { return watch.painted; }))
            qFatal("the second day was not painted");
        const qint64 stall = meter.longestMs();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return stall;
    }

    Run run(const QJsonObject &reply)
    {
        auto *page = new diyetisyen::BeslenmePlanDetay(QStringLiteral("planBench"), false, &window);
        layout->addWidget(page);
        page->state()->selectTab(diyetisyen::PlanDetayState::ContentTab);
        QCoreApplication::processEvents();
        Run result;
        {
            const auto started = std::chrono::steady_clock::now();
            applyAndWait(page, reply);
            // As the event loop does, the layouts settle before the window is painted (its paint
            // request is posted at low priority): one frame at the final geometry, not a forced
            // frame that a second one repaints once the posted layout requests arrive.
            benchsupport::settleLayouts();
            window.repaint();
            result.load = benchsupport::elapsedMs(started);
            QCoreApplication::processEvents();
        }
        {
            const auto switched = std::chrono::steady_clock::now();
            page->state()->selectGroup(
                page->state()->planGroups().at(1).value("objectId").toString());
            benchsupport::settleLayouts();
            window.repaint();
            result.daySwitch = benchsupport::elapsedMs(switched);
            QCoreApplication::processEvents();
        }
        if (page->contentList()->contentModel()->rowCount() != kMeals * (kFoods + 1))
            qFatal("the content tab does not show the chosen day");
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result;
    }
};

struct Figures
{
    benchsupport::TwoStepMedians detail;
    qint64 stall = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_PlanDetail(benchmark::State &state)
{
    const QJsonObject small = benchPlan(kSmallDays);
    const QJsonObject large = benchPlan(kLargeDays);
    g_bench->run(large);
    g_bench->run(small);
    qint64 stall = 0;
    g_figures.detail = benchsupport::takeTurnsInTwoSteps(
        state,
        [&] {
            const Run a = g_bench->run(small);
            return benchsupport::TwoSteps{a.load, a.daySwitch};
        },
        [&] {
            const Run b = g_bench->run(large);
            stall = std::max(stall, g_bench->stallThroughTheLoop(large));
            return benchsupport::TwoSteps{b.load, b.daySwitch};
        },
        "load", "switch");
    g_figures.stall = stall;
}

BENCHMARK(BM_PlanDetail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The analysis tab built and painted for the plan.
double analysisMs(QWidget &window, const QJsonObject &reply)
{
    auto *page = new diyetisyen::BeslenmePlanDetay(QStringLiteral("planBench"), false, &window);
    window.layout()->addWidget(page);
    applyAndWait(page, reply);
    QCoreApplication::processEvents();
    const auto started = std::chrono::steady_clock::now();
    page->state()->selectTab(diyetisyen::PlanDetayState::AnalysisTab);
    window.repaint();
    const double ms = benchsupport::elapsedMs(started);
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// Milliseconds per printed page of the plan's printout.
double printMsPerPage(const QJsonObject &reply)
{
    QTextDocument document;
    QFont font(QStringLiteral("Roboto"));
    font.setPointSize(10);
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    QList<QJsonObject> groups, meals, items;
    for (const QJsonValue v : reply["planGroups"].toArray())
        groups.append(v.toObject());
    for (const QJsonValue v : reply["ogunler"].toArray())
        meals.append(v.toObject());
    for (const QJsonValue v : reply["items"].toArray())
        items.append(v.toObject());
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(QStringLiteral("plan.pdf")));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    // The printable part of A4 with 2 cm margins, in points, so that the page count is the
    // printout's.
    document.setPageSize(QSizeF(595.3 - 2 * 56.7, 841.9 - 2 * 56.7));
    const auto started = std::chrono::steady_clock::now();
    document.setHtml(diyetisyen::planPrintHtml(reply["plan"].toObject(), groups, meals, items));
    document.print(&writer);
    const double ms = benchsupport::elapsedMs(started);
    return ms / std::max(1, document.pageCount());
}

struct OtherFigures
{
    benchsupport::SideMedians analysis, page;
} g_other;

void BM_PlanAnalysisAndPrint(benchmark::State &state)
{
    const QJsonObject small = benchPlan(kSmallDays);
    const QJsonObject large = benchPlan(kLargeDays);
    std::vector<double> sp, lp;
    analysisMs(g_bench->window, large);
    // The printouts run in the same turns; only the analysis tab makes the iteration's time.
    g_other.analysis = benchsupport::takeTurns(
        state, [&] { return analysisMs(g_bench->window, small); },
        [&] {
            const double ms = analysisMs(g_bench->window, large);
            sp.push_back(printMsPerPage(small));
            lp.push_back(printMsPerPage(large));
            return ms;
        },
        {.small = "small_analysis_ms", .large = "large_analysis_ms"});
    g_other.page = {benchsupport::median(sp), benchsupport::median(lp)};
}

BENCHMARK(BM_PlanAnalysisAndPrint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    const benchsupport::SideMedians &loads = g_figures.detail.first;
    const benchsupport::SideMedians &switches = g_figures.detail.second;
    if (loads.smallMs <= 0 || switches.smallMs <= 0)
        return 2;
    const bool load =
        benchsupport::printSides("load to paint", "days", kSmallDays, kLargeDays, loads, 3);
    std::printf("day switch: %d days %.3f ms, %d days %.3f ms\n", kSmallDays, switches.smallMs,
                kLargeDays, switches.largeMs);
    const bool day = benchsupport::printRatio(kSmallDays, kLargeDays, switches);
    // At most the goal, as this bench has always judged it.
    const bool stall =
        benchsupport::printStallAfter("longest stall with " + std::to_string(kLargeDays) + " days",
                                      static_cast<long long>(g_figures.stall));
    std::printf("analysis tab: %d days %.3f ms, %d days %.3f ms\n", kSmallDays,
                g_other.analysis.smallMs, kLargeDays, g_other.analysis.largeMs);
    const bool analysis = benchsupport::printRatio(kSmallDays, kLargeDays, g_other.analysis);
    std::printf("printout per page: %d days %.3f ms, %d days %.3f ms\n", kSmallDays,
                g_other.page.smallMs, kLargeDays, g_other.page.largeMs);
    const bool pages =
        benchsupport::printRatio(kSmallDays, kLargeDays, g_other.page.smallMs, g_other.page.largeMs,
                                 1.5, " days", "printout per page");
    return load && day && stall && analysis && pages ? 0 : 1;
}
