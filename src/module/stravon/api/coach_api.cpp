/*
 * Forwards the coach list request as a GET under the stored module path.
 */
#include "module/stravon/api/coach_api.h"

namespace stravon {

QCoro::Task<core::RestResult> CoachApi::getCoachList()
{
    return get(m_modulePath, QStringLiteral("coach-list"));
}

} // namespace stravon
