#pragma once

// Names the contracts module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace sozlesme {

//! The module's name in the registry, in permission keys and in its workflow event.
inline constexpr QLatin1StringView kModuleName{"sozlesme"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"sozlesmeler"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! Event: a member approved a contract.
inline constexpr QLatin1StringView kEventSozlesmeOnaylandi{"sozlesme_onaylandi"};

} // namespace sozlesme
