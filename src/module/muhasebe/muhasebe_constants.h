#pragma once

// Names the accounting module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace muhasebe {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"muhasebe"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"muhasebe"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace muhasebe
