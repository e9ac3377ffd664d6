/*
 * Holds the branch list and the current branch; overlapping list loads are numbered, so only the
 * latest one may change the list or report an error.
 */
#include "widget/branch/branch_notifier.h"

#include "core/api/api_request.h"

#include <QPointer>

namespace widget {

void BranchNotifier::setTesis(std::optional<core::ServerRecord> tesis)
{
    m_tesis = std::move(tesis);
    notifyListeners();
    emit tesisChanged();
}

QCoro::Task<bool> BranchNotifier::loadBranches(std::optional<core::EarlyGet> early)
{
    QPointer<BranchNotifier> self = this;
    const quint64 generation = m_loads.next();
    core::RestResult result;
    if (early && early->sentAsNow())
        result = co_await early->result();
    else
        result = co_await core::ApiRequest().get(QStringLiteral("branch"), QString());
    // The notifier may be destroyed while the reply is awaited, so `self` is tested before m_loads
    // is touched.
    if (!self || !m_loads.isCurrent(generation))
        co_return false;
    if (!result.success) {
        if (result.message)
            throw core::ApiException(*result.message);
        m_tesisler.clear();
        co_return true;
    }
    m_tesisler = result.items;
    co_return true;
}

} // namespace widget
