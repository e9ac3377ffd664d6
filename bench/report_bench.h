#pragma once

// What the benches of report pages share: waiting for a query to end, the branch state of a
// club's every branch, and the plain client and table a report page is measured against.

#include "report/notifier/report_notifier.h"
#include "widget/branch/branch_notifier.h"
#include "widget_bench.h"

#include <QAbstractItemModel>
#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>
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

} // namespace benchsupport
