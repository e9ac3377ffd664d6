#pragma once

// Names the document-tracking module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace evraktakip {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"evraktakip"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"evraktakip"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace evraktakip
