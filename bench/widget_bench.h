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
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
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
//! The stand-in of `runAgainstStandin` while its benchmarks run; null otherwise.
inline StandinThread *&currentStandin()
{
    static StandinThread *standin = nullptr;
    return standin;
}

inline void runAgainstStandin(int argc, char **argv, StandinThread::Setup setup)
{
    runSignedInBenchmarks(argc, argv, [&setup] {
        StandinThread server;
        if (!server.start(std::move(setup)))
            qFatal("the stand-in did not start");
        server.signInAdministrator();
        currentStandin() = &server;
        benchmark::RunSpecifiedBenchmarks();
        currentStandin() = nullptr;
        return true;
    });
}

//! Runs the registered benchmarks against the stand-in (`runAgainstStandin`) with two clubs side
//! by side, one of `small` and one of `large` records, each prepared by `addClub` (under a module
//! path of its own).
inline void runAgainstTwoClubs(int argc, char **argv, int small, int large,
                               std::function<void(StandinFixture &, int)> addClub)
{
    runAgainstStandin(argc, argv, [small, large, addClub](StandinFixture &standin) {
        addClub(standin, small);
        addClub(standin, large);
    });
}

//! The bare client's side of a bench's turns: `timeBare` runs before each turn of the large side
//! that `before` wraps, and `medianMs` is the median of its times once the turns are over.
//!
//!     BareTurns bare([] { return measureBare(kLarge); });
//!     g_figures = takeTurns(state, [] { return measure(kSmall); },
//!                           bare.before([] { return measure(kLarge); }));
//!     g_bareMs = bare.medianMs();
class BareTurns
{
public:
    explicit BareTurns(std::function<double()> timeBare)
        : m_timeBare(std::move(timeBare))
    {}

    template <typename Turn> auto before(Turn large)
    {
        return [this, large] {
            m_times.push_back(m_timeBare());
            return large();
        };
    }

    double medianMs() const { return median(m_times); }

private:
    std::function<double()> m_timeBare;
    std::vector<double> m_times;
};

// What the event loop does with a page's changes before it paints them: every layout request,
// and the calls queued meanwhile (a scroll area shows its bar once its range has changed, a widget
// added to a shown layout is shown), all of them ahead of the paint, which is posted at low
// priority. Each settling may ask for the next (a child's new size asks its parent again).
inline void settleLayouts()
{
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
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

//! Points `small` and `large` at the two sides of a bench while the registered benchmarks run
//! (they take turns between them), and at nothing after.
template <typename Side> void runSides(Side &smallSide, Side &largeSide, Side *&small, Side *&large)
{
    small = &smallSide;
    large = &largeSide;
    benchmark::RunSpecifiedBenchmarks();
    small = nullptr;
    large = nullptr;
}

//! What `main` of a bench of two clubs does: runs the registered benchmarks signed in, with a
//! `Club` of `small` and one of `large` records (each a stand-in of its own) reachable through
//! `smallClub` and `largeClub` while they run; then `verdict` prints the figures, the clubs still
//! there, and says whether every goal held. The exit status: 0 when they did, else 1.
template <typename Club>
int runTwoClubs(int argc, char **argv, int small, int large, Club *&smallClub, Club *&largeClub,
                const std::function<bool(Club &small, Club &large)> &verdict)
{
    bool ok = true;
    runSignedInBenchmarks(argc, argv, [&] {
        Club smallSide(small);
        Club largeSide(large);
        runSides(smallSide, largeSide, smallClub, largeClub);
        ok = verdict(smallSide, largeSide);
        return true;
    });
    return ok ? 0 : 1;
}

//! `takeTurns` between `run` of the small and of the large side, raising `stallMs` to the longest
//! stall of the interface thread over the turns.
template <typename Side>
SideMedians takeSideTurns(benchmark::State &state, Side *small, Side *large, double (Side::*run)(),
                          long long &stallMs)
{
    StallMeter stall;
    const SideMedians medians = takeTurns(
        state, [small, run] { return (small->*run)(); }, [large, run] { return (large->*run)(); });
    stallMs = std::max(stallMs, stall.longestMs());
    return medians;
}

//! Shows `window` at `size` and waits until it is on screen; the run stops when it is not.
inline void showWindow(QWidget &window, QSize size = QSize(1366, 768))
{
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
}

//! Puts `page` edge to edge into `window` at `size` and shows it; fatal when the window is not
//! exposed.
inline void showInWindow(QWidget &window, QWidget *page, QSize size = QSize(1366, 768))
{
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    showWindow(window, size);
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
        const bool ok = longestStallMs < kStallGoalMs;
        std::printf("%d %s laid out to the last one in %s ms (median); longest interface-thread "
                    "stall meanwhile: %lld ms (goal: under %lld) %s\n",
                    count, items.c_str(), decimals(median(layoutTimes), 1).c_str(),
                    static_cast<long long>(longestStallMs), kStallGoalMs, verdict(ok));
        tableRow({"longest stall while laid out to the end", std::to_string(count) + " " + items,
                  "-", "< " + std::to_string(kStallGoalMs) + " ms",
                  std::to_string(longestStallMs) + " ms"},
                 ok);
        return ok;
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

//! The bare side of a list bench: a plain QListView with a QStringListModel of one line per
//! row, laid out in batches of 100 like the pages' lists, in a window of its own. `open` makes
//! a new list over `rows` and returns the milliseconds until its first frame with rows was
//! painted, as a page's list is timed; `openAndLayOut` (with `LayoutFigures`) reaches its end.
class BareList
{
public:
    explicit BareList(QSize size)
    {
        m_window.resize(size);
        m_layout = new QVBoxLayout(&m_window);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_window.show();
        spinUntil([] { return false; }, 50);
    }

    double open(const QStringList &rows)
    {
        delete m_list;
        m_list = nullptr;
        QCoreApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        m_list = new QListView;
        m_list->setLayoutMode(QListView::Batched);
        m_list->setBatchSize(100);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_list->setModel(new QStringListModel(rows, m_list));
        m_layout->addWidget(m_list);
        ViewportPaintWatch watch(m_list);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return elapsedMs(started);
    }

    QListView *list() const { return m_list; }

private:
    QWidget m_window;
    QVBoxLayout *m_layout = nullptr;
    QListView *m_list = nullptr;
};

//! `count` one-line rows for a bare list.
inline QStringList bareRows(int count)
{
    QStringList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("Satır %1").arg(i));
    return rows;
}

//! The median of `runs` openings of a bare list of `count` rows in a window of `size`.
inline double bareListMedian(int count, QSize size, int runs = 9)
{
    BareList bare(size);
    const QStringList rows = bareRows(count);
    bare.open(rows);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(bare.open(rows));
    return median(times);
}

//! Prints the page's first frame against the bare list's over the same number of rows and its
//! table row; true when within `goal`.
inline bool printAgainstBareList(const std::string &what, int count, double pageMs, double bareMs,
                                 double goal)
{
    std::printf("%s: page %.2f ms, bare QListView %.2f ms (%d rows)\n", what.c_str(), pageMs,
                bareMs, count);
    TableRow row;
    row.figure = what + " against a bare list";
    row.sizes = std::to_string(count) + " rows";
    row.baseline = "QListView + QStringListModel (" + decimals(bareMs, 2) + " ms)";
    return printRatio(what + " / bare QListView", pageMs / bareMs, goal, row);
}

//! The bare side of a report bench: the records of `items` (as the server sent them) as text
//! cells of `columns` in a QStandardItemModel shown by a plain QTableView in `window`. Returns
//! the milliseconds from the records to the view's first frame painted with them; the view goes
//! afterwards.
inline double
bareTableToPaint(QWidget &window, const QJsonArray &items, const QStringList &columns,
                 std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now())
{
    auto *model = new QStandardItemModel(int(items.size()), int(columns.size()));
    model->setHorizontalHeaderLabels(columns);
    for (int row = 0; row < items.size(); ++row) {
        const QJsonObject record = items.at(row).toObject();
        for (int column = 0; column < columns.size(); ++column) {
            const QJsonValue value = record.value(columns.at(column));
            model->setItem(row, column,
                           new QStandardItem(value.isString() ? value.toString()
                                                              : value.toVariant().toString()));
        }
    }
    auto *view = new QTableView(&window);
    model->setParent(view);
    view->setModel(model);
    view->resize(window.size());
    view->show();
    ViewportPaintWatch watch(view->viewport(), [model] { return model->rowCount() > 0; });
    spinUntil([&watch] { return watch.painted; });
    const double ms = elapsedMs(started);
    delete view;
    QCoreApplication::processEvents();
    return ms;
}

//! Prints a page's figure against the bare table's and its table row; true when within `goal`.
inline bool printAgainstBareTable(const std::string &what, const std::string &sizes, double pageMs,
                                  double bareMs, double goal)
{
    std::printf("%s: page %.2f ms, bare QTableView %.2f ms (%s)\n", what.c_str(), pageMs, bareMs,
                sizes.c_str());
    TableRow row;
    row.figure = what + " against a bare table";
    row.sizes = sizes;
    row.baseline = "plain client + QTableView (" + decimals(bareMs, 2) + " ms)";
    return printRatio(what + " / bare QTableView", pageMs / bareMs, goal, row);
}

} // namespace benchsupport
