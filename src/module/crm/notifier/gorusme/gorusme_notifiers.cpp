/*
 * Runs one list query per call and returns its result without storing it; one notifier switches
 * the loading flag around the query, the other tells its listeners once after the reply.
 */
#include "module/crm/notifier/gorusme/gorusme_notifiers.h"

#include "core/async/coroutine_log.h"
#include "module/crm/crm_constants.h"

#include <QPointer>

namespace crm {

QCoro::Task<core::RestResult> GorusmeKayitlariNotifier::loadData(std::optional<QString> branch,
                                                                 QString createdUserId,
                                                                 QDateTime endDate, int limit,
                                                                 int skip, QDateTime startDate)
{
    const QPointer<GorusmeKayitlariNotifier> self(this);
    setLoadingStatus(true);
    QCoro::Task<core::RestResult> running = m_provider.getGorusmeKayitlari(
        std::move(branch), std::move(createdUserId), endDate, limit, skip, startDate);
    core::RestResult result = co_await std::move(running);
    // Needs nothing from the notifier, so a failure is logged even if the page closed during the
    // query.
    if (!result.success)
        core::logWarning(lcCrm).noquote() << result.message.value_or(QStringLiteral("null"));
    // Only the flag depends on the notifier still being there; the caller gets the result either
    // way.
    if (self)
        setLoadingStatus(false);
    co_return result;
}

QCoro::Task<core::RestResult>
CrmHatirlatmalarNotifier::hatirlatmalariYukle(std::optional<QString> branch)
{
    const QPointer<CrmHatirlatmalarNotifier> self(this);
    QCoro::Task<core::RestResult> running = m_api.getHatirlatmalar(std::move(branch));
    core::RestResult result = co_await std::move(running);
    // Success and failure are both announced. An exception from the wait leaves the coroutine
    // before this point, so nobody is notified then.
    if (self)
        notifyListeners();
    co_return result;
}

} // namespace crm
