#pragma once

// Names the licence-plate module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace plaka {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"plaka"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"plaka"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace plaka
