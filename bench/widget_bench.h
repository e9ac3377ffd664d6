#pragma once

// What the benches of pages and lists share: an offscreen application with the theme and a
// signed-in administrator (or the stand-in's) around the benchmark run and the bench object,
// replies answered at once, socket pushes handed to a page, waiting for the layout to catch up
// and for the first frame painted with rows (the figures and verdicts: bench_stats.h).

#include "bench_stats.h"
#include "bench_support.h"
#include "core/model/rest_result.h"
#include "core/websocket/websocket_notifier.h"
#include "stall_meter.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

//! Runs the registered benchmarks offscreen, themed, with an administrator signed in locally;
//! `inside` runs first in that context (modules to register, the bench object to make) and
//! `RunSpecifiedBenchmarks` after it unless `inside` runs them itself (then it returns true).
inline void runSignedInBenchmarks(int argc, char **argv, const std::function<bool()> &inside = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        ThemeFixture theme;
        testsupport::SignedInApp signedIn(
            {.staff = testsupport::Staff::admin(), .freshContext = false});
        if (!inside || !inside())
            benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
}

//! Runs the registered benchmarks as `runSignedInBenchmarks` does, against the stand-in in a
//! thread of its own, prepared by `setup`, with its administrator signed in for real.
inline void runAgainstStandin(int argc, char **argv, StandinThread::Setup setup)
{
    runSignedInBenchmarks(argc, argv, [&setup] {
        StandinThread server;
        if (!server.start(std::move(setup)))
            qFatal("the stand-in did not start");
        server.signInAdministrator();
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
}

//! Turns the event loop until `done` answers true or `limitMs` passed; the answer of `done`.
inline bool spinUntil(const std::function<bool()> &done, int limitMs = 10'000)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

//! Runs the registered benchmarks as `runSignedInBenchmarks` does, with one `Bench` (the window
//! and what every run reuses) made inside that context and reachable through `current` while
//! they run.
template <typename Bench> void runWithBench(int argc, char **argv, Bench *&current)
{
    runSignedInBenchmarks(argc, argv, [&current] {
        Bench bench;
        current = &bench;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
        return true;
    });
}

//! Milliseconds from making the page that `make` returns (a child of `window`) until it is shown
//! at the window's size, `ready(page)` holds and the window is painted; then `loaded(page)`
//! must hold (else the run stops with `failure`) and the page goes.
template <typename Make, typename Ready, typename Loaded>
double pageToPaint(QWidget &window, Make make, Ready ready, Loaded loaded, const char *failure)
{
    const auto started = std::chrono::steady_clock::now();
    auto *page = make();
    page->resize(window.size());
    page->show();
    spinUntil([&] { return ready(page); });
    window.repaint();
    const double ms = elapsedMs(started);
    if (!loaded(page))
        qFatal("%s", failure);
    delete page;
    QCoreApplication::processEvents();
    return ms;
}

template <typename Make, typename Ready> double pageToPaint(QWidget &window, Make make, Ready ready)
{
    return pageToPaint(
        window, make, ready, [](auto *) { return true; }, "");
}

//! The height of all of a list's rows as its delegate sizes them with `option`.
inline int rowsHeight(const QListView *list, const QStyleOptionViewItem &option)
{
    int height = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        height += list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height();
    return height;
}

//! True once a batched layout reached the list's last row: the scroll range covers all of
//! `expectedHeight`.
inline bool laidOutToTheEnd(const QListView *list, int expectedHeight)
{
    return list->verticalScrollBar()->maximum() + list->viewport()->height() >= expectedHeight - 1;
}

//! What the large side of a list bench notes besides its first frame: how long the batched
//! layout took to reach the last row (per run) and the longest stall of the interface thread
//! meanwhile.
struct LayoutFigures
{
    std::vector<double> layoutTimes;
    qint64 longestStallMs = 0;

    //! Prints "<count> <items> laid out to the last one in x ms (median); longest
    //! interface-thread stall meanwhile: n ms (goal: under 50) OK|OVER"; true under the goal.
    bool print(int count, const std::string &items) const
    {
        return printStallAfter(std::to_string(count) + " " + items +
                                   " laid out to the last one in " +
                                   decimals(median(layoutTimes), 1) +
                                   " ms (median); longest interface-thread stall meanwhile",
                               longestStallMs);
    }
};

//! Runs `open` (returning its milliseconds to the first frame), then turns the event loop until
//! `laidOut` holds, noting the time from the start to the end of the layout and the longest
//! stall in `figures`. Returns what `open` returned.
inline double openAndLayOut(LayoutFigures &figures, const std::function<double()> &open,
                            const std::function<bool()> &laidOut)
{
    StallMeter meter;
    const auto started = std::chrono::steady_clock::now();
    const double ms = open();
    spinUntil(laidOut);
    figures.layoutTimes.push_back(elapsedMs(started));
    figures.longestStallMs = std::max(figures.longestStallMs, meter.longestMs());
    return ms;
}

//! The socket listeners a page subscribes through its calls, by listener id, and the pushes
//! handed to them as the server would send them.
class PushListeners
{
public:
    //! For a page's `subscribe` call.
    auto subscriber()
    {
        return [this](const QString &id, core::WebSocketNotifier::Callback callback) {
            m_byId[id] = std::move(callback);
        };
    }
    //! For a page's `unsubscribe` call.
    auto unsubscriber()
    {
        return [this](const QString &id) { m_byId.erase(id); };
    }

    //! Hands each of `pushes` to every listener, running `after` (a repaint, a turn of the
    //! event loop) before the next one.
    template <typename After>
    void deliver(const std::vector<QJsonObject> &pushes, After after) const
    {
        for (const QJsonObject &value : pushes) {
            for (const auto &[id, callback] : m_byId)
                callback(value);
            after();
        }
    }

private:
    std::map<QString, core::WebSocketNotifier::Callback> m_byId;
};

//! The longest stall of the interface thread while every one of `pushes` reaches the page that
//! `make` returns (subscribed through the listeners it is given), each painted by a turn of the
//! event loop before the next one arrives, as the socket would deliver them. Deletes the page.
template <typename Make> qint64 stallOfPushes(Make make, const std::vector<QJsonObject> &pushes)
{
    PushListeners listeners;
    QWidget *page = make(listeners);
    StallMeter stalls;
    listeners.deliver(pushes, [] { QCoreApplication::processEvents(); });
    const qint64 longest = stalls.longestMs();
    delete page;
    QCoreApplication::processEvents();
    return longest;
}

//! A server call answered at once with `result`, so that a bench measures the client alone.
inline QCoro::Task<core::RestResult> answered(core::RestResult result)
{
    co_return result;
}

//! A server call answered at once with a success whose result is `reply`.
inline QCoro::Task<core::RestResult> answeredWith(QJsonObject reply)
{
    core::RestResult result = core::RestResult::ok();
    result.result = std::move(reply);
    return answered(std::move(result));
}

//! Notes the first paint of `viewport` once `ready` holds (the rows are in); lets go of the
//! viewport when it goes, even if the viewport went first.
class ViewportPaintWatch final : public QObject
{
public:
    ViewportPaintWatch(QWidget *viewport, std::function<bool()> ready)
        : m_viewport(viewport)
        , m_ready(std::move(ready))
    {
        viewport->installEventFilter(this);
    }
    //! A list's viewport, ready once the list holds rows.
    explicit ViewportPaintWatch(QListView *list)
        : ViewportPaintWatch(list->viewport(),
                             [list] { return list->model() && list->model()->rowCount() > 0; })
    {}
    ~ViewportPaintWatch() override
    {
        if (m_viewport)
            m_viewport->removeEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && m_ready())
            painted = true;
        return false;
    }

    bool painted = false;

private:
    QPointer<QWidget> m_viewport;
    std::function<bool()> m_ready;
};

} // namespace benchsupport
