#pragma once

// Names the point-of-sale module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace norvikmarket {

//! The module's name in the registry; hyphenated, unlike the folder.
inline constexpr QLatin1StringView kModuleName{"norvik-market"};
//! The named route of the sale page; the shop home opens it by this name.
inline constexpr QLatin1StringView kSalePageRoute{"norvik_market_sale"};

} // namespace norvikmarket
