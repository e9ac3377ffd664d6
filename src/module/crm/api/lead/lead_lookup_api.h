#pragma once

// `LeadLookupApi`: the request class of one lead lookup ("crm/lead/source", "crm/lead/category",
// "crm/lead/status-reason", "crm/lead/playbook", "crm/lead/action-template"): GET "list", POST
// "add", PATCH "update/<id>" and DELETE "delete/<id>", bodies in their keys' order, ids
// percent-encoded into the path. Each completes with the RestResult as it comes back.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"

namespace crm {

class LeadLookupApi : public core::ApiRequest
{
public:
    explicit LeadLookupApi(QString modulePath)
        : m_module(std::move(modulePath))
    {}
    const QString &modulePath() const { return m_module; }

    QCoro::Task<core::RestResult> list();
    QCoro::Task<core::RestResult> add(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> update(QString id, core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> remove(QString id);

private:
    QString m_module;
};

} // namespace crm
