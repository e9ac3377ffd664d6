// The member packages page's sale catalogue searched with 2,000 catalogue packages side by side
// with 20, in turns: one keystroke in the search field to the next painted frame of the page.
// Both catalogues hold the same ten packages that the search finds ("Reformer Pilates ..."), so
// the filtered set is the same on both sides: a page whose keystroke work follows the filtered
// set keeps the ratio of the two medians near 1 (goal: at most 2).
//
// Measured keystrokes:
//   - steady typing: "reforme" + "r" and its Backspace, ten packages shown before and after
//     (the ratio that counts);
//   - a whole search typed into the empty field and taken back letter by letter: the first
//     letter hides all but ten, the last Backspace clears the field and shows every package
//     again. The longest stall of the interface thread over any of those keystrokes, clearing
//     included, stays under 50 ms with 2,000 packages; the same keystrokes into a bare QListView
//     over a QStringListModel of the same names (filtered by the same rule) are its baseline,
//     and the clearing keystroke may take at most 4 times the bare list's.
//
//   bench_package_catalogue

#include "bench_stats.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "module/abonelik/notifier/profile_pack_notifier.h"
#include "module/abonelik/view/profile/profile_packs_page.h"
#include "stall_meter.h"
#include "widget/input/s_text_input.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 20);
const int kLarge = benchsupport::benchSize("LARGE", 2'000);
//! Packages of either catalogue that the search finds.
constexpr int kFound = 10;

QJsonArray catalogue(int count)
{
    const QStringList categories{QStringLiteral("Fitness"), QStringLiteral("Pilates"),
                                 QStringLiteral("Yüzme"),   QStringLiteral("Kişisel Antrenman"),
                                 QStringLiteral("Stüdyo"),  QString()};
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // The found ones spread over the catalogue, one in every count / kFound.
        const bool found = i % (count / kFound) == 0;
        const QString category = categories.at(i % categories.size());
        QJsonObject packet{
            {QStringLiteral("__className"), QStringLiteral("GymPackets")},
            {QStringLiteral("objectId"), QStringLiteral("p%1").arg(i)},
            {QStringLiteral("name"), found ? QStringLiteral("Reformer Pilates %1").arg(i)
                                           : QStringLiteral("Fitness Paketi %1").arg(i)},
            {QStringLiteral("isCreditable"), i % 2 == 0},
            {QStringLiteral("product"),
             QJsonObject{{QStringLiteral("productPrice"), 1000 + (i % 40) * 125}}}};
        if (!category.isEmpty()) {
            packet.insert(QStringLiteral("category"),
                          QJsonObject{{QStringLiteral("objectId"),
                                       QStringLiteral("kat%1").arg(i % categories.size())},
                                      {QStringLiteral("name"), category}});
        }
        list.append(packet);
    }
    return list;
}

//! Notes the paint of a widget (the search field, which repaints with every keystroke; it is
//! painted in the frame that follows the page's handling of the key).
struct PaintWatch : QObject
{
    explicit PaintWatch(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

//! One keystroke's figures: milliseconds to the next painted frame of the field, and the longest
//! stall of the interface thread from the key until the window has settled after it.
struct Keystroke
{
    double ms = 0;
    qint64 stallMs = 0;
};

//! Types `key` (a letter, or Backspace when empty) into `field`.
Keystroke typeKey(QLineEdit *field, const QString &key)
{
    Keystroke result;
    PaintWatch watch(field);
    benchsupport::StallMeter meter;
    const auto started = std::chrono::steady_clock::now();
    if (key.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, key, Qt::NoModifier);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    result.ms = benchsupport::elapsedMs(started);
    // Layouts and paints the key left for later turns count as its stall too.
    benchsupport::spinUntil([] { return false; }, 30);
    result.stallMs = meter.longestMs();
    field->removeEventFilter(&watch);
    return result;
}

//! One member packages page in its own window, loaded with a catalogue of `count` packages.
struct Page
{
    int count;
    QWidget window;
    abonelik::ProfilePacksPage *page = nullptr;
    QLineEdit *field = nullptr;

    explicit Page(int size)
        : count(size)
    {
        window.resize(1366, 768);
        auto *notifier = new abonelik::ProfilePackNotifier(QStringLiteral("m1"));
        core::RestResult reply = core::RestResult::ok();
        reply.statusCode = 200;
        reply.result = QJsonObject{{QStringLiteral("userPackets"), QJsonArray{}},
                                   {QStringLiteral("salePackets"), catalogue(size)}};
        notifier->setLoadCall([reply](QString) { return benchsupport::answered(reply); });
        page = new abonelik::ProfilePacksPage(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "m1"}}), notifier,
            &window);
        page->resize(window.size());
        window.show();
        page->start();
        if (!benchsupport::spinUntil([this] {
                return page->notifier().hasLoaded() && int(page->shownTiles().size()) == count;
            }))
            qFatal("the catalogue of %d packages did not load", count);
        field = page->searchInput()->lineEdit();
        field->setFocus();
        QTest::qWait(50);
    }

    double keystroke(const QString &key) { return typeKey(field, key).ms; }

    void setSearch(const QString &text)
    {
        field->setText(text);
        benchsupport::spinUntil([] { return false; }, 20);
    }

    int shown() const { return int(page->shownTiles().size()); }
};

//! The baseline: a search field over a bare QListView whose QStringListModel is set to the names
//! of the same catalogue that the field's text finds (the page's rule), in a window of the page's
//! size.
struct BareSearch
{
    QWidget window;
    QLineEdit *field = nullptr;
    QListView *list = nullptr;
    QStringListModel *model = nullptr;
    QStringList names;
    QStringList searchNames;

    explicit BareSearch(const QJsonArray &packets)
    {
        for (const QJsonValue value : packets) {
            names.append(value[QLatin1String("name")].toString());
            searchNames.append(abonelik::normalizeText(names.last()));
        }
        window.resize(1366, 768);
        auto *column = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        list = new QListView(&window);
        model = new QStringListModel(names, list);
        list->setModel(model);
        column->addWidget(field);
        column->addWidget(list, 1);
        QObject::connect(field, &QLineEdit::textChanged, list, [this](const QString &text) {
            const QString wanted = abonelik::normalizeText(text.trimmed());
            QStringList shown;
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (wanted.isEmpty() || searchNames.at(i).contains(wanted))
                    shown.append(names.at(i));
            }
            model->setStringList(shown);
        });
        window.show();
        field->setFocus();
        QTest::qWait(50);
    }

    int shown() const { return model->rowCount(); }
};

struct Figures
{
    double steadySmallMs = 0;
    double steadyLargeMs = 0;
    double firstPageMs = 0;
    double firstBareMs = 0;
    double clearPageMs = 0;
    double clearBareMs = 0;
    qint64 pageStallMs = 0;
    qint64 bareStallMs = 0;
    bool searched = false;
} g_figures;

Page *g_small = nullptr;
Page *g_large = nullptr;
BareSearch *g_bare = nullptr;

// Steady typing: "reforme" → "reformer" → "reforme", ten packages shown throughout. The two
// sizes take turns in every iteration, so that drift of the machine falls on both.
void BM_SteadyKeystroke(benchmark::State &state)
{
    std::vector<double> small;
    std::vector<double> large;
    for (Page *page : {g_small, g_large})
        page->setSearch(QStringLiteral("reforme"));
    for (auto _ : state) {
        double total = 0;
        for (Page *page : {g_small, g_large}) {
            std::vector<double> &times = page == g_small ? small : large;
            times.push_back(page->keystroke(QStringLiteral("r")));
            total += times.back();
            if (page->shown() != kFound)
                state.SkipWithError("the search did not find the ten packages");
            times.push_back(page->keystroke({}));
            total += times.back();
            if (page->shown() != kFound)
                state.SkipWithError("the search did not find the ten packages");
        }
        state.SetIterationTime(total / 1000.0);
    }
    g_figures.steadySmallMs = benchsupport::median(small);
    g_figures.steadyLargeMs = benchsupport::median(large);
    state.counters["small_ms"] = g_figures.steadySmallMs;
    state.counters["large_ms"] = g_figures.steadyLargeMs;
}

// "reformer" typed into the empty field of the large page and of the bare list, then taken back
// with Backspace to the empty field, in turns: the first letter hides all but ten packages, the
// last Backspace shows every one again.
void BM_SearchAndClear(benchmark::State &state)
{
    const QString word = QStringLiteral("reformer");
    g_large->setSearch(QString());
    g_bare->field->clear();
    std::vector<double> firstPage, firstBare, clearPage, clearBare;
    for (auto _ : state) {
        double total = 0;
        for (const bool bare : {false, true}) {
            QLineEdit *field = bare ? g_bare->field : g_large->field;
            const auto shown = [bare] { return bare ? g_bare->shown() : g_large->shown(); };
            qint64 &stall = bare ? g_figures.bareStallMs : g_figures.pageStallMs;
            for (int i = 0; i < word.size(); ++i) {
                const Keystroke key = typeKey(field, word.mid(i, 1));
                total += key.ms;
                stall = std::max(stall, key.stallMs);
                if (i == 0)
                    (bare ? firstBare : firstPage).push_back(key.ms);
            }
            if (shown() != kFound)
                state.SkipWithError("the search did not find the ten packages");
            for (int i = 0; i < word.size(); ++i) {
                const Keystroke key = typeKey(field, {});
                total += key.ms;
                stall = std::max(stall, key.stallMs);
                if (i == word.size() - 1)
                    (bare ? clearBare : clearPage).push_back(key.ms);
            }
            if (shown() != kLarge)
                state.SkipWithError("the cleared search did not show every package");
        }
        state.SetIterationTime(total / 1000.0);
    }
    g_figures.firstPageMs = benchsupport::median(firstPage);
    g_figures.firstBareMs = benchsupport::median(firstBare);
    g_figures.clearPageMs = benchsupport::median(clearPage);
    g_figures.clearBareMs = benchsupport::median(clearBare);
    g_figures.searched = !clearPage.empty() && !clearBare.empty();
    state.counters["clear_page_ms"] = g_figures.clearPageMs;
    state.counters["clear_bare_ms"] = g_figures.clearBareMs;
}

BENCHMARK(BM_SteadyKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_SearchAndClear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

//! The clearing keystroke of the page may take at most this many times the bare list's.
constexpr double kClearGoal = 4.0;

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        Page small(kSmall);
        Page large(kLarge);
        BareSearch bare(catalogue(kLarge));
        g_bare = &bare;
        benchsupport::runSides(small, large, g_small, g_large);
        g_bare = nullptr;
        return true;
    });

    if (g_figures.steadySmallMs <= 0 || g_figures.steadyLargeMs <= 0 || !g_figures.searched)
        return 2;
    std::printf("\nsteady typing, keystroke to the painted frame (median, %d found): %d packages"
                " %.2f ms, %d packages %.2f ms\n",
                kFound, kSmall, g_figures.steadySmallMs, kLarge, g_figures.steadyLargeMs);
    const bool ratioOk =
        benchsupport::printRatio(kSmall, kLarge, g_figures.steadySmallMs, g_figures.steadyLargeMs);
    std::printf("first letter (all → %d), %d packages: page %.2f ms, bare QListView %.2f ms\n",
                kFound, kLarge, g_figures.firstPageMs, g_figures.firstBareMs);
    std::printf("clearing it (%d → all), %d packages: page %.2f ms, bare QListView %.2f ms\n",
                kFound, kLarge, g_figures.clearPageMs, g_figures.clearBareMs);
    const std::string sizes = std::to_string(kLarge) + " packages";
    benchsupport::TableRow clearRow;
    clearRow.figure = "clearing the search against a bare list";
    clearRow.sizes = sizes;
    clearRow.baseline = "QListView + QStringListModel (" +
                        benchsupport::decimals(g_figures.clearBareMs, 2) + " ms)";
    const bool clearOk = benchsupport::printRatio(
        "clearing the search / bare QListView",
        g_figures.clearPageMs / std::max(0.01, g_figures.clearBareMs), kClearGoal, clearRow);
    const bool stallOk = g_figures.pageStallMs < benchsupport::kStallGoalMs;
    std::printf("longest stall over a keystroke, clearing included, %d packages: page %lld ms, "
                "bare QListView %lld ms (goal: under %lld ms) %s\n",
                kLarge, static_cast<long long>(g_figures.pageStallMs),
                static_cast<long long>(g_figures.bareStallMs), benchsupport::kStallGoalMs,
                benchsupport::verdict(stallOk));
    benchsupport::tableRow(
        {"longest stall per keystroke, clearing included", sizes,
         "QListView + QStringListModel (" + std::to_string(g_figures.bareStallMs) + " ms)",
         "< " + std::to_string(benchsupport::kStallGoalMs) + " ms",
         std::to_string(g_figures.pageStallMs) + " ms"},
        stallOk);
    return ratioOk && clearOk && stallOk ? 0 : 1;
}
