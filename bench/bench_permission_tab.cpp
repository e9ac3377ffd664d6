// The panel permission tab over 1,000 permission entries side by side with 100, in turns: the
// redraw after one toggle's re-read (the record comes back with one key changed, the notifier
// notifies, the editor updates and paints its visible part). Prints the ratio of the two medians
// (goal: at most 2), the longest redraw of the 1,000-entry tab (goal: under 50 ms) and, for
// the record, how long laying the whole tab out takes (on opening, group or search changes).
//
//   bench_permission_tab

#include "bench_stats.h"
#include "core/module/module_manager.h"
#include "module/brinvale/public/permission_tab.h"
#include "widget_bench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Builds two permission editors, each on its own notifier and record, and keeps both alive while
// their redraws alternate. The modules are registered first, and g_entries decides how many
// entries BenchModule declares when asked, so it has to be set before an editor is built. A redraw
// hands the notifier a record with one key added or removed, notifies, and renders the editor into
// an image. Results go to g_figures because the tabs are gone by the time main prints.
const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 1'000);

//! How many entries the bench module declares now; the editors are laid out one after the other.
int g_entries = kSmall;

// One registered instance serves both sizes because g_entries is read at each call. Once the large
// tab exists, a further call returns the large count, whichever tab it is for.
class BenchModule final : public core::AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("bench"); }
    QList<core::CoreAuthModel> authorizations() const override
    {
        QList<core::CoreAuthModel> entries;
        entries.reserve(g_entries);
        // Every third entry from izin0 has an icon; even ones go to tumu, odd ones to temel. So
        // izin5, the entry the redraws toggle, has no icon and belongs to temel.
        for (int i = 0; i < g_entries; ++i)
            entries.append(core::CoreAuthModel(
                QStringLiteral("izin%1").arg(i),
                {.icon = i % 3 ? std::optional<QString>() : QStringLiteral("lock"),
                 .authGroup =
                     i % 2 ? core::CoreAuthModelGroup::temel : core::CoreAuthModelGroup::tumu,
                 .iconType = core::CoreAuthIconType::warning}));
        return entries;
    }
};

class BranchModule final : public core::AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("branch"); }
    QList<core::CoreAuthModel> authorizations() const override
    {
        return {core::CoreAuthModel(QStringLiteral("ac-b1"), {.name = QStringLiteral("Merkez")})};
    }
};

// Authority keys join the module name and the entry name with a dash, so bench-izin5 is izin5 of
// BenchModule. Unflipped, that key is absent rather than false. At least 6 entries, izin0 to
// izin5, must be declared, or showsState() has no toggle to check.
core::ServerRecord record(bool flipped)
{
    QJsonObject authorities{{QStringLiteral("PanelShow"), true},
                            {QStringLiteral("branch-ac-b1"), true},
                            {QStringLiteral("bench-izin1"), true}};
    if (flipped)
        authorities.insert(QStringLiteral("bench-izin5"), true);
    return core::ServerRecord(QStringLiteral("_User"),
                              {{QStringLiteral("objectId"), QStringLiteral("s1")},
                               {QStringLiteral("isStaff"), true},
                               {QStringLiteral("authorities"), authorities}});
}

struct Tab
{
    QWidget window;
    brinvale::ProfileYetkiNotifier notifier;
    brinvale::RoleWidget *editor = nullptr;
    QImage canvas{1200, 800, QImage::Format_ARGB32_Premultiplied};
    bool flipped = false;
    double layoutMs = 0;

    explicit Tab(int entries)
    {
        g_entries = entries;
        notifier.init(record(false));
        notifier.setLoadingStatus(false);
        window.resize(canvas.size());
        // The reading covers construction and the resize to full size; showing the window and its
        // first events come after it.
        const auto started = std::chrono::steady_clock::now();
        editor = new brinvale::RoleWidget(&notifier, false, &window);
        editor->resize(canvas.size());
        layoutMs = benchsupport::elapsedMs(started);
        window.show();
        QCoreApplication::processEvents();
    }
    //! One toggle's re-read arriving, and the visible part painted.
    double redraw()
    {
        // Alternates so that each re-read differs from the one before: the first call adds the
        // key, the second removes it.
        flipped = !flipped;
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        notifier.init(record(flipped));
        notifier.notifyListeners();
        // Runs updates that notifying may have queued, so they count as part of the redraw.
        QCoreApplication::processEvents();
        // Rendering into the image paints synchronously, without waiting for the window system to
        // ask for a frame.
        QPainter painter(&canvas);
        editor->render(&painter);
        return benchsupport::elapsedMs(started);
    }
    bool showsState() const
    {
        const auto toggles = editor->toggles(QStringLiteral("bench-izin5"));
        return !toggles.isEmpty() && toggles.first()->held() == flipped;
    }
};

struct Figures
{
    benchsupport::SideMedians redraw;
    double longestLargeMs = 0;
    double layoutLargeMs = 0;
    double layoutSmallMs = 0;
    int layoutsDuringRedraws = 0;
} g_figures;

void BM_RedrawAfterToggle(benchmark::State &state)
{
    Tab small(kSmall);
    Tab large(kLarge);
    g_figures.layoutSmallMs = small.layoutMs;
    g_figures.layoutLargeMs = large.layoutMs;
    // Taken after both tabs are built, so their opening layouts cancel out: 2 before and 2 after
    // the turns gives 0, and anything higher means a redraw laid a tab out again.
    const int layouts = small.editor->layoutCount() + large.editor->layoutCount();
    g_figures.redraw = benchsupport::takeTurns(
        state, [&] { return small.redraw(); },
        [&] {
            const double ms = large.redraw();
            g_figures.longestLargeMs = std::max(g_figures.longestLargeMs, ms);
            return ms;
        });
    // Checked after the turns, outside the timing; it catches an editor that is fast because it
    // ignored the new record.
    if (!small.showsState() || !large.showsState())
        state.SkipWithError("the toggle does not show the re-read state");
    g_figures.layoutsDuringRedraws =
        small.editor->layoutCount() + large.editor->layoutCount() - layouts;
}

BENCHMARK(BM_RedrawAfterToggle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runSignedInBenchmarks(argc, argv, [] {
        core::ModuleManager::append(std::make_unique<BranchModule>());
        core::ModuleManager::append(std::make_unique<BenchModule>());
        return false;
    });

    // The 2 marks a run without redraw figures, apart from the 1 of a missed goal.
    if (!g_figures.redraw.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("median redraw after one toggle", "entries",
                                                  kSmall, kLarge, g_figures.redraw, 3);
    // The limit is strict and compares the unrounded value: 49.96 ms prints as 50.0 and is still
    // OK. The layout count is printed only and does not affect the exit code.
    std::printf("longest redraw of the %d-entry tab: %.1f ms (goal: under 50) %s; layouts during "
                "the redraws: %d\n",
                kLarge, g_figures.longestLargeMs, g_figures.longestLargeMs < 50 ? "OK" : "OVER",
                g_figures.layoutsDuringRedraws);
    benchsupport::tableRow({"longest redraw", std::to_string(kLarge) + " entries", "-", "< 50 ms",
                            benchsupport::decimals(g_figures.longestLargeMs, 1) + " ms"},
                           g_figures.longestLargeMs < 50);
    std::printf("whole tab laid out (opening, group or search change): %d entries %.1f ms, %d "
                "entries %.1f ms\n",
                kSmall, g_figures.layoutSmallMs, kLarge, g_figures.layoutLargeMs);
    return ratioOk && g_figures.longestLargeMs < 50 ? 0 : 1;
}
