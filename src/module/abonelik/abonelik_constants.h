#pragma once

// Names the membership module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace abonelik {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"abonelik"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"abonelik"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! Scheduled trigger: a member's package is running out of days or credits.
inline constexpr QLatin1StringView kCronPaketAzalma{"paket_azalma"};
//! Event: a membership was sold.
inline constexpr QLatin1StringView kEventAbonelikEklendi{"abonelik_eklendi"};

// Values that both triggers carry.
//! The package's name.
inline constexpr QLatin1StringView kFieldPackName{"packName"};
//! The credits left on, or sold with, the package.
inline constexpr QLatin1StringView kFieldCreditCount{"creditCount"};

} // namespace abonelik
