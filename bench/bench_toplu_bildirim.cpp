// The bulk notification page's recipients dialog with 20,000 prepared members side by side with
// 200, in turns: from the press on "hazirla" (the preparation answered at once) to the first
// frame of the dialog's list painted with the members. Prints the ratio of the two medians
// (goal: at most 2) and the longest stall of the interface thread while the 20,000 open, read
// as the largest gap of a 1 ms repeating timer (goal: under 50 ms).
//
//   bench_toplu_bildirim

#include "bench_stats.h"
#include "module/notification/public/bulk_notification.h"
#include "page/framed_dialog.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 200);
const int kLarge = benchsupport::benchSize("LARGE", 20'000);

QJsonArray members(int count)
{
    QJsonArray users;
    for (int i = 0; i < count; ++i)
        users.append(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("m%1").arg(i)},
                                 {QStringLiteral("name"), QStringLiteral("Üye %1 Yılmaz").arg(i)},
                                 {QStringLiteral("__className"), QStringLiteral("_User")}});
    return users;
}

//! Notes the first paint of the recipients list's viewport once it holds rows. Installed on the
//! application before the press, as the list is made and painted within one turn of the loop.
struct PaintWatch : QObject
{
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || list)
            return false;
        auto *view = qobject_cast<QListView *>(watched->parent());
        if (view && view->viewport() == watched &&
            view->objectName() == QLatin1String("topluBildirimAlicilar") && view->model() &&
            view->model()->rowCount() > 0)
            list = view;
        return false;
    }
    QListView *list = nullptr;
};

//! The window with the page; every opening of the dialog reuses it.
struct Bench
{
    QWidget window;
    QWidget *page = nullptr;
    QWidget *prepare = nullptr;
    core::RestResult answer;

    Bench()
    {
        window.resize(1366, 768);
        auto *layout = new QVBoxLayout(&window);
        notification::TopluBildirimSources sources;
        sources.hazirla = [] { return benchsupport::answered(core::RestResult::ok()); };
        sources.gonderimHazirla = [this](QJsonObject) { return benchsupport::answered(answer); };
        page = notification::createTopluBildirimPage(&window, std::move(sources));
        layout->addWidget(page);
        window.show();
        const bool ready = QTest::qWaitFor([this] {
            prepare = page->findChild<QWidget *>(QStringLiteral("topluBildirimHazirla"));
            return prepare && prepare->isVisible();
        });
        if (!ready)
            qFatal("the bulk page did not finish loading");
        QTest::qWait(50);
    }

    //! Opens the dialog over `users`; returns the milliseconds until the first frame of the
    //! filled list was painted, then closes it.
    double open(const QJsonArray &users)
    {
        answer = core::RestResult::ok();
        answer.result = QJsonObject{{QStringLiteral("users"), users}};
        PaintWatch watch;
        const auto started = std::chrono::steady_clock::now();
        QTest::mouseClick(prepare, Qt::LeftButton);
        while (!watch.list) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (benchsupport::elapsedMs(started) > 10'000)
                qFatal("the recipients list was not painted");
        }
        const double elapsed = benchsupport::elapsedMs(started);
        if (watch.list->model()->rowCount() != users.size())
            qFatal("the list does not hold every member");
        close();
        return elapsed;
    }

    void close()
    {
        if (auto *dialog = window.findChild<core::FramedDialog *>())
            dialog->reject();
        if (!QTest::qWaitFor([this] { return !window.findChild<core::FramedDialog *>(); }, 5000))
            qFatal("the recipients dialog did not close");
        QCoreApplication::processEvents();
    }
};

struct Figures
{
    benchsupport::SideMedians open;
    qint64 longestStallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_OpenSmallVsLarge(benchmark::State &state)
{
    const QJsonArray small = members(kSmall);
    const QJsonArray large = members(kLarge);
    g_figures.open = benchsupport::takeTurns(
        state, [&] { return g_bench->open(small); },
        [&] {
            benchsupport::StallMeter meter;
            const double ms = g_bench->open(large);
            g_figures.longestStallMs = std::max(g_figures.longestStallMs, meter.longestMs());
            return ms;
        });
}

BENCHMARK(BM_OpenSmallVsLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.open.measured())
        return 2;
    const bool ratioOk = benchsupport::printSides("median to the first painted frame", "members",
                                                  kSmall, kLarge, g_figures.open);
    const bool stallOk = benchsupport::printStallAfter(
        "longest interface-thread stall while " + std::to_string(kLarge) + " members opened",
        g_figures.longestStallMs);
    return ratioOk && stallOk ? 0 : 1;
}
