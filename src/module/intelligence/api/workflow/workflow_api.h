#pragma once

// The workflow endpoints ("intelligence/workflow"): each operation is one request and returns
// its RestResult as it comes back; the server alone runs, starts and stops workflows.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"

namespace intelligence::workflow {

inline const QString kWorkflowModulePath = QStringLiteral("intelligence/workflow");

class WorkflowApi final : public core::ApiRequest
{
public:
    //! GET "get-list" with "limit" and "skip": the rows and "totalCount".
    QCoro::Task<core::RestResult> getFlowList(qint64 limit, qint64 skip);
    //! POST "save" with the single key "workflow" holding the document.
    QCoro::Task<core::RestResult> saveWorkflow(core::OrderedJsonObject document);
    //! PATCH "update/<id>" with the single key "workflow".
    QCoro::Task<core::RestResult> updateWorkflow(QString objectId,
                                                 core::OrderedJsonObject document);
    //! POST "start/<id>" and "stop/<id>" with an empty body.
    QCoro::Task<core::RestResult> startWorkflow(QString objectId);
    QCoro::Task<core::RestResult> stopWorkflow(QString objectId);
    //! DELETE "delete/<id>".
    QCoro::Task<core::RestResult> deleteWorkflow(QString objectId);
};

} // namespace intelligence::workflow
