#pragma once

// What the benches of report pages share: waiting for a query to end, the branch state of a club's
// every branch, a held reply served as the request layer reads it, the bare client's fetch and the
// plain client and table a report page is measured against, and the turns the two sides take (per
// row, against the plain client, the longest stall).

#include "bare_fetch.h"
#include "report/notifier/report_notifier.h"
#include "stall_meter.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QAbstractItemModel>
#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTableView>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace benchsupport {

//! Turns the event loop until the report's query has ended (ready and no longer loading), for
//! `limitMs` at the most; whether it did.
inline bool settleReport(report::ReportNotifier &engine, int limitMs = 600'000)
{
    return spinUntil([&engine] { return engine.ready && !engine.loading; }, limitMs);
}

//! No branch listed and none chosen: a report page over it asks for every branch.
inline void everyBranch(widget::BranchNotifier &branches)
{
    branches.setTesisler({});
    branches.presetTesis(std::nullopt);
}

//! The document of a reply, read off the interface thread as a client reads a long reply.
inline QFuture<QJsonDocument> readReplyDocument(const QByteArray &body)
{
    return QtConcurrent::run([body] { return QJsonDocument::fromJson(body); });
}

//! The plain client's side over a reply it holds: the document read off the interface thread,
//! a QTableView over the model `makeModel` makes of the reply's "result" "items" (the view owns
//! it) shown at the size of `window` inside it and painted. Milliseconds since `started`; the run
//! stops when the model does not hold `count` rows.
//!
//!     const auto started = std::chrono::steady_clock::now();
//!     return plainTableMs(window, reply, count, started,
//!                         [](QJsonArray items) { return new PlainModel(std::move(items)); });
template <typename MakeModel>
double plainTableMs(QWidget &window, const QByteArray &reply, int count,
                    std::chrono::steady_clock::time_point started, MakeModel makeModel)
{
    bool done = false;
    QJsonDocument document;
    auto task = [](QFuture<QJsonDocument> reading, QJsonDocument &document,
                   bool &done) -> QCoro::Task<> {
        document = co_await reading;
        done = true;
    }(readReplyDocument(reply), document, done);
    spinUntil([&] { return done; });
    auto *view = new QTableView(&window);
    QAbstractItemModel *model =
        makeModel(document.object()["result"].toObject()["items"].toArray());
    model->setParent(view);
    view->setModel(model);
    view->resize(window.size());
    view->show();
    window.repaint();
    const double ms = elapsedMs(started);
    if (model->rowCount() != count)
        qFatal("the plain table did not hold its rows");
    delete view;
    QCoreApplication::processEvents();
    return ms;
}

//! The stand-in's answer held in `reply`, as the request layer hands a report its rows: the
//! document read off the interface thread, its "result" in the result.
inline QCoro::Task<core::RestResult> servedReply(const QByteArray *reply)
{
    const QJsonDocument document = co_await readReplyDocument(*reply);
    core::RestResult result = core::RestResult::ok();
    result.result = document.object().value(QLatin1String("result"));
    co_return result;
}

//! `run`'s milliseconds with the interface thread's longest stall during it kept in `longest`.
template <typename Run> double stallWatched(long long &longest, Run run)
{
    StallMeter stall;
    const double ms = run();
    longest = std::max<long long>(longest, stall.longestMs());
    return ms;
}

//! The sides' milliseconds per row, `small` opening `smallRows` and `large` opening `largeRows`,
//! in turns; the small side opens once first (fonts, icons).
inline SideMedians perRowTurns(benchmark::State &state, int smallRows, int largeRows,
                               const std::function<double()> &small,
                               const std::function<double()> &large)
{
    small();
    return takeTurns(
        state, [&] { return small() / smallRows; }, [&] { return large() / largeRows; },
        {.small = "small_ms_per_row", .large = "large_ms_per_row"});
}

//! The plain client (`plain`) against the report page (`page`) over the same rows, in turns;
//! the plain side runs once first.
inline SideMedians againstPlain(benchmark::State &state, const std::function<double()> &plain,
                                const std::function<double()> &page)
{
    plain();
    return takeTurns(state, plain, page, {.small = "plain_ms", .large = "report_ms"});
}

//! The longest stall of the interface thread while `open` runs, over the benchmark's rounds
//! (freed memory settled before each), kept in `longest` and told as "longest_stall_ms".
template <typename Open> void stallRounds(benchmark::State &state, long long &longest, Open open)
{
    for (auto _ : state) {
        settleFreedBlocks();
        stallWatched(longest, [&] {
            open();
            return 0.0;
        });
    }
    state.counters["longest_stall_ms"] = double(longest);
}

} // namespace benchsupport
