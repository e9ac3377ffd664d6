// The member search dialog filling its list with 100,000 results side by side with 100, in
// turns: from the submitted search (its answer ready at once) to the first frame of the list
// painted with the results. Prints the ratio of the two medians (goal: at most 2) and the
// longest stall of the interface thread while the 100,000 rows are filled and laid out to the
// end, read as the largest gap of a 1 ms repeating timer (goal: under 50 ms). The baseline: a
// bare QListView over a QStringListModel of as many rows, created to its first painted frame the
// same way; the dialog's first frame of the large side against it (goal: at most 4).
//
//   bench_user_search

#include "bench_stats.h"
#include "module/usersearch/public/user_select_popup.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);

//! The pause never ends by itself: every search here is submitted.
class NoDelay final : public usersearch::SearchDelay
{
public:
    void start(std::chrono::milliseconds, std::function<void()>) override {}
    void cancel() override {}
    bool isPending() const override { return false; }
};

QList<core::ServerRecord> people(int count)
{
    const QJsonObject merkez{{QStringLiteral("objectId"), QStringLiteral("subeMerkez")},
                             {QStringLiteral("branchName"), QStringLiteral("Kadıköy Merkez Şube")}};
    QList<core::ServerRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        QJsonObject user{
            {QStringLiteral("objectId"), QStringLiteral("m%1").arg(i)},
            {QStringLiteral("uname"), QStringLiteral("ÜYE %1 YILMAZ").arg(i)},
            {QStringLiteral("gsmNo"), QStringLiteral("+90 532 %1").arg(i, 7, 10, QLatin1Char('0'))},
            {QStringLiteral("balance"), (i % 7) * 125.5 - 300},
            {QStringLiteral("branch"), merkez},
            {QStringLiteral("isWoman"), i % 2 == 0},
            {QStringLiteral("isStaff"), i % 50 == 0},
            {QStringLiteral("isCoach"), i % 30 == 0}};
        if (i % 10 == 0) {
            user.insert(QStringLiteral("isCompany"), true);
            user.insert(QStringLiteral("nameSurname"), QStringLiteral("Yetkili %1").arg(i));
        }
        records.append(core::ServerRecord(QStringLiteral("_User"), user));
    }
    return records;
}

//! The window, the trigger and one open dialog that every fill reuses. The dialog's parts are
//! found by their object names, as the public header shows only the trigger.
struct Bench
{
    QWidget window;
    usersearch::UserSelectPopup *popup = nullptr;
    QDialog *dialog = nullptr;
    QLineEdit *field = nullptr;
    QListView *list = nullptr;
    core::RestResult answer;

    Bench()
    {
        window.resize(1200, 800);
        popup = new usersearch::UserSelectPopup(new QPushButton(QStringLiteral("Üye")), {},
                                                std::nullopt, &window);
        popup->setSearchSource([this](QString) { return benchsupport::answered(answer); });
        popup->setSearchDelayFactory([] { return std::make_unique<NoDelay>(); });
        window.show();
        QTest::mouseClick(qobject_cast<QPushButton *>(popup->child()), Qt::LeftButton);
        const bool opened = QTest::qWaitFor([this] {
            dialog = window.findChild<QDialog *>(QStringLiteral("userSearchDialog"));
            return dialog && dialog->isVisible();
        });
        if (!opened)
            qFatal("the search dialog did not open");
        field = dialog->findChild<QLineEdit *>(QStringLiteral("userSearchField"));
        list = dialog->findChild<QListView *>(QStringLiteral("userSearchResults"));
        QTest::qWait(50);
    }

    //! Empties the list, then submits a search answering `records`; returns the milliseconds
    //! until the first frame of the filled list was painted.
    double fill(const QList<core::ServerRecord> &records)
    {
        field->clear();
        QCoreApplication::processEvents();
        answer = core::RestResult::ok();
        answer.items = records;
        benchsupport::ViewportPaintWatch watch(list);
        const auto started = std::chrono::steady_clock::now();
        field->setText(QStringLiteral("ÜYE"));
        QTest::keyClick(field, Qt::Key_Return);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return benchsupport::elapsedMs(started);
    }

    //! The height of all rows of the list as the delegate sizes them.
    int contentsHeight() const
    {
        QStyleOptionViewItem option;
        option.initFrom(list);
        return benchsupport::rowsHeight(list, option);
    }
};

//! The dialog's first frame of the large side may take at most this many times a bare list's
//! over as many rows.
constexpr double kBareGoal = 4.0;

struct Figures
{
    benchsupport::SideMedians fill;
    benchsupport::LayoutFigures layout;
    double bareMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_FillSmallVsLarge(benchmark::State &state)
{
    const QList<core::ServerRecord> small = people(kSmall);
    const QList<core::ServerRecord> large = people(kLarge);
    // The height of all rows, measured once outside the runs: measuring is the bench's own
    // work and must not count as a stall of the dialog.
    g_bench->fill(large);
    const int expectedHeight = g_bench->contentsHeight();
    g_figures.fill = benchsupport::takeTurns(
        state, [&] { return g_bench->fill(small); },
        [&] {
            const double ms = benchsupport::openAndLayOut(
                g_figures.layout, [&] { return g_bench->fill(large); },
                [&] { return benchsupport::laidOutToTheEnd(g_bench->list, expectedHeight); });
            if (g_bench->list->model()->rowCount() != kLarge ||
                !benchsupport::laidOutToTheEnd(g_bench->list, expectedHeight))
                state.SkipWithError("the rows were not all laid out");
            return ms;
        });
}

BENCHMARK(BM_FillSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The same number of rows in a bare QListView, the baseline of the dialog's first frame.
void BM_BareList(benchmark::State &state)
{
    for (auto _ : state)
        g_figures.bareMs = benchsupport::bareListMedian(kLarge, QSize(1200, 800));
}

BENCHMARK(BM_BareList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.fill.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("median to the first painted frame", "results",
                                                  kSmall, kLarge, g_figures.fill);
    const bool stallOk = g_figures.layout.print(kLarge, "rows");
    const bool bareOk = benchsupport::printAgainstBareList(
        "first painted frame", kLarge, g_figures.fill.largeMs, g_figures.bareMs, kBareGoal);
    return ratioOk && stallOk && bareOk ? 0 : 1;
}
