#pragma once

// Names the SMS module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace sms {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"sms"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"sms"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

} // namespace sms
