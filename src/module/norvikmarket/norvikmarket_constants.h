#pragma once

// Names the point-of-sale module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace norvikmarket {

//! The module's name in the registry; hyphenated, unlike the folder.
inline constexpr QLatin1StringView kModuleName{"norvik-market"};

} // namespace norvikmarket
