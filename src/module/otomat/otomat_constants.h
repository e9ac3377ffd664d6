#pragma once

// Names the vending-machine module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace otomat {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"otomat"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"otomat"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The server's module path of every vending call.
inline constexpr QLatin1StringView kPanelPath{"otomat-panel"};
//! The module path of the branch list the product groups offer.
inline constexpr QLatin1StringView kBranchPath{"branch"};

} // namespace otomat
