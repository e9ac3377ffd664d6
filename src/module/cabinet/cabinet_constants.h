#pragma once

// Names the locker module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace cabinet {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"cabinet"};
//! Key and title of the "other" heading that the locker entry stands under.
inline constexpr QLatin1StringView kOtherHeadingKey{"diger"};
//! Key of the locker navigation entry.
inline constexpr QLatin1StringView kNavKey{"cabinet"};
//! Title of the locker navigation entry.
inline constexpr QLatin1StringView kNavTitle{"dolap"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace cabinet
