/*
 * Binds the lookup operations to the request methods of core::ApiRequest under the module path set
 * at construction, so one class serves different lookups; ids pass through core::withId and bodies
 * are moved, not copied.
 */
#include "module/crm/api/lead/lead_lookup_api.h"

#include "core/api/wire_query.h"

namespace crm {

QCoro::Task<core::RestResult> LeadLookupApi::list()
{
    return get(m_module, QStringLiteral("list"));
}

QCoro::Task<core::RestResult> LeadLookupApi::add(core::OrderedJsonObject body)
{
    return postOrdered(m_module, QStringLiteral("add"), std::move(body));
}

QCoro::Task<core::RestResult> LeadLookupApi::update(QString id, core::OrderedJsonObject body)
{
    return patchOrdered(m_module, core::withId(QStringLiteral("update/"), id), std::move(body));
}

QCoro::Task<core::RestResult> LeadLookupApi::remove(QString id)
{
    return del(m_module, core::withId(QStringLiteral("delete/"), id));
}

} // namespace crm
