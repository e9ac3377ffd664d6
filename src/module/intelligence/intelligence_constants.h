#pragma once

// Names the intelligence module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace intelligence {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"intelligence"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"intelligence"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace intelligence
