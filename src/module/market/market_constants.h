#pragma once

// Names the shop back-office module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace market {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"market"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"market_home"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission of the home page's body.
inline constexpr QLatin1StringView kHomeContentPermission{"homeContent"};
//! Title key of the shop home.
inline constexpr QLatin1StringView kHomeTitleKey{"market"};
//! The home's entry that opens the point of sale, and the named route it opens (registered by
//! the point-of-sale module; the shop knows it only by this name).
inline constexpr QLatin1StringView kSaleEntryKey{"satis_ekrani"};
inline constexpr QLatin1StringView kSaleRouteName{"norvik_market_sale"};
//! Module path of the shop's own calls.
inline constexpr QLatin1StringView kMarketPath{"market"};
//! Module path of the cashier-account calls.
inline constexpr QLatin1StringView kKasiyerPath{"market/kasiyer"};

} // namespace market
