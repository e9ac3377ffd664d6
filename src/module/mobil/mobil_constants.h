#pragma once

// Names the member mobile-app module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace mobil {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"mobil"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"mobile"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace mobil
