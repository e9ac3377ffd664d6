#pragma once

// Names the finance module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace finans {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"finans"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"finansal"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission that shows the home page's body (this month's figures).
inline constexpr QLatin1StringView kHomeContentPermission{"homeContent"};
//! The permission of the income and expense entry.
inline constexpr QLatin1StringView kAddPaymentPermission{"st_add_payment"};
//! Title of the home page and name of the module's system-settings entry.
inline constexpr QLatin1StringView kTitleKey{"finans"};
//! Group of the all-operations page.
inline constexpr QLatin1StringView kGroupKey{"ayar_finans"};

//! Event: a payment was taken or made.
inline constexpr QLatin1StringView kEventAddPayment{"add_payment"};
//! Scheduled trigger: remind members of their debt.
inline constexpr QLatin1StringView kCronBorcHatirlatma{"borc_hatirlatma"};
//! Scheduled trigger: query the accruals.
inline constexpr QLatin1StringView kCronTahakkukSorgula{"tahakkuk_sorgula"};
//! Event: an accrual was sent.
inline constexpr QLatin1StringView kEventTahakkukGonder{"tahakkuk_gonder"};

// Values that more than one trigger carries.
//! The member's id.
inline constexpr QLatin1StringView kFieldUserId{"userId"};
//! The member's name.
inline constexpr QLatin1StringView kFieldNameSurname{"nameSurname"};
//! The member's mobile number.
inline constexpr QLatin1StringView kFieldGsmNo{"gsmNo"};
//! The member's e-mail address.
inline constexpr QLatin1StringView kFieldEmail{"email"};
//! The branch's name.
inline constexpr QLatin1StringView kFieldBranchName{"branchName"};
//! The amount of money.
inline constexpr QLatin1StringView kFieldAmount{"amount"};

} // namespace finans
