#pragma once

// Names the lost-property module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace kayipesya {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"kayipesya"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"kayip_esya"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace kayipesya
