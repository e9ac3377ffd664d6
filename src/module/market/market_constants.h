#pragma once

// Names the shop back-office module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace market {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"market"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"market_home"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace market
