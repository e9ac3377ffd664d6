#pragma once

// Names the training module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace antreman {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"antreman"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"antreman"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace antreman
