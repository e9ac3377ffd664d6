/*
 * Turns each workflow operation into one awaited request under kWorkflowModulePath and hands the
 * RestResult back as it is. Saving and updating send the document through workflowBody with the
 * ordered senders, while starting and stopping post an empty object because the id in the path
 * says which workflow is meant. Parameters come in by value: a coroutine keeps its own copies
 * across co_await, where a reference could outlive the caller's object.
 */
#include "module/intelligence/api/workflow/workflow_api.h"

#include "core/api/wire_query.h"

namespace intelligence::workflow {

namespace {

// Shared by saveWorkflow and updateWorkflow, so both send the same shape; the ordered type is kept
// up to the sender instead of going through a QJsonObject, which sorts its keys.
core::OrderedJsonObject workflowBody(const core::OrderedJsonObject &document)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("workflow"), document);
    return body;
}

} // namespace

QCoro::Task<core::RestResult> WorkflowApi::getFlowList(qint64 limit, qint64 skip)
{
    const QJsonObject query{{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}};
    co_return co_await get(kWorkflowModulePath, QStringLiteral("get-list"), query);
}

QCoro::Task<core::RestResult> WorkflowApi::saveWorkflow(core::OrderedJsonObject document)
{
    co_return co_await postOrdered(kWorkflowModulePath, QStringLiteral("save"),
                                   workflowBody(document));
}

QCoro::Task<core::RestResult> WorkflowApi::updateWorkflow(QString objectId,
                                                          core::OrderedJsonObject document)
{
    co_return co_await patchOrdered(kWorkflowModulePath,
                                    core::withId(QStringLiteral("update/"), objectId),
                                    workflowBody(document));
}

QCoro::Task<core::RestResult> WorkflowApi::startWorkflow(QString objectId)
{
    co_return co_await post(kWorkflowModulePath, core::withId(QStringLiteral("start/"), objectId),
                            QJsonObject());
}

QCoro::Task<core::RestResult> WorkflowApi::stopWorkflow(QString objectId)
{
    co_return co_await post(kWorkflowModulePath, core::withId(QStringLiteral("stop/"), objectId),
                            QJsonObject());
}

QCoro::Task<core::RestResult> WorkflowApi::deleteWorkflow(QString objectId)
{
    co_return co_await del(kWorkflowModulePath, core::withId(QStringLiteral("delete/"), objectId));
}

} // namespace intelligence::workflow
