#pragma once

// Names the dietitian module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace diyetisyen {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"diyetisyen"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"diyetisyen"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace diyetisyen
