#pragma once

// Names the CRM module uses: nothing here is spelt twice.

#include <QLatin1StringView>
#include <QLoggingCategory>

namespace crm {

Q_DECLARE_LOGGING_CATEGORY(lcCrm)

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"crm"};
//! The workflow preset that reminds staff of their follow-ups.
inline constexpr QLatin1StringView kWorkflowStaffReminding{"staff_reminding"};

//! Key and title of the CRM navigation entry.
inline constexpr QLatin1StringView kNavKey{"crm"};
//! Key and title of the work-tracking boards entry.
inline constexpr QLatin1StringView kBoardsNavKey{"panolar"};
//! Key and title of the personal calendar entry.
inline constexpr QLatin1StringView kCalendarNavKey{"kisisel_takvim"};

//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission that opens the work-tracking boards.
inline constexpr QLatin1StringView kBoardsPermission{"panolar"};
//! The permission that opens the personal calendar.
inline constexpr QLatin1StringView kCalendarPermission{"kisiselTakvim"};

//! The staff role of sales representatives.
inline constexpr QLatin1StringView kRepresentativeRole{"isTemsilci"};
//! The session confirmation's reminder count.
inline constexpr QLatin1StringView kReminderCountKey{"hatirlatmaSayisi"};

// Permission keys the lead pages test.
namespace perm {
inline constexpr QLatin1StringView leadIletisim{"leadIletisim"};
inline constexpr QLatin1StringView leadEtkilesim{"leadEtkilesim"};
inline constexpr QLatin1StringView leadAddNote{"leadAddNote"};
inline constexpr QLatin1StringView createLeadAction{"createLeadAction"};
inline constexpr QLatin1StringView leadUpdateStatus{"leadUpdateStatus"};
inline constexpr QLatin1StringView leadOwnerChange{"leadOwnerChange"};
inline constexpr QLatin1StringView leadRemove{"leadRemove"};
inline constexpr QLatin1StringView leadActiveStatusChange{"leadActiveStatusChange"};
inline constexpr QLatin1StringView leadPlaybookList{"leadPlaybookList"};
} // namespace perm

} // namespace crm
