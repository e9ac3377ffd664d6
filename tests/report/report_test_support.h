/*
 * Supplies a canned answer for report queries and a blocking way to run one fetch. FixedQuery
 * records the skip and limit of the latest request, while runCycle() keeps the event loop turning
 * until fetchAndWait() ends or the time limit passes.
 */
#pragma once

#include "core/app_context.h"
#include "core/model/rest_result.h"
#include "report/notifier/report_notifier.h"
#include "support/signed_in_app.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

// A query that answers at once with a fixed result map and counts its calls.
struct FixedQuery
{
    QJsonObject resultMap;
    bool success = true;
    int calls = 0;
    qint64 lastSkip = -1;
    qint64 lastLimit = -1;

    report::QueryCallback callback()
    {
        // The lambda holds the address of this object, so the FixedQuery must outlive the callback
        // and must not be moved while it is in use.
        return [this](report::ReportModelPtr model) { return answer(this, std::move(model)); };
    }

    static QCoro::Task<core::RestResult> answer(FixedQuery *self, report::ReportModelPtr model)
    {
        ++self->calls;
        self->lastSkip = model->skip;
        self->lastLimit = model->limit;
        core::RestResult result =
            self->success ? core::RestResult::ok() : core::RestResult::failure(QStringLiteral("x"));
        result.result = self->resultMap;
        co_return result;
    }
};

// Runs one whole query cycle with a hard limit.
inline bool runCycle(report::ReportNotifier &engine, int limitMs = 10000)
{
    bool done = false;
    auto task = [](report::ReportNotifier *e, bool *flag) -> QCoro::Task<> {
        co_await e->fetchAndWait();
        *flag = true;
    }(&engine, &done);
    return QTest::qWaitFor([&done] { return done; }, limitMs);
}
