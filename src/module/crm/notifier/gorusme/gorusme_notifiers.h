#pragma once

// The two list calls of the meeting and reminder reports, wrapped for the report pages:
// `GorusmeKayitlariNotifier` (every note; its loading flag is on while a query runs) and
// `CrmHatirlatmalarNotifier` (the branches' reminders; a failure reaches the caller).

#include "core/page/base_notifier.h"
#include "module/crm/api/gorusme/gorusme_api.h"

namespace crm {

class GorusmeKayitlariNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using BaseNotifier::BaseNotifier;

    //! Logs a failed result's message and hands it back as it came.
    QCoro::Task<core::RestResult> loadData(std::optional<QString> branch, QString createdUserId,
                                           QDateTime endDate, int limit, int skip,
                                           QDateTime startDate);

private:
    GorusmeKayitlariProvider m_provider;
};

class CrmHatirlatmalarNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using BaseNotifier::BaseNotifier;

    //! Throws what `getHatirlatmalar` throws.
    QCoro::Task<core::RestResult> hatirlatmalariYukle(std::optional<QString> branch);

private:
    CrmHatirlatmalarApi m_api;
};

} // namespace crm
