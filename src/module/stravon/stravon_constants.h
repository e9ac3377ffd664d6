#pragma once

// Names the main module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace stravon {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"stravon"};
//! Key of the heading over the shop, vending and stock entries.
inline constexpr QLatin1StringView kSalesHeadingKey{"otomat_market"};
//! Title of the heading over the shop, vending and stock entries.
inline constexpr QLatin1StringView kSalesHeadingTitle{"sicak_satis"};

// The heading asks the permissions of the modules it stands over, by their registry names.
//! The shop module's registry name.
inline constexpr QLatin1StringView kMarketModuleName{"market"};
//! The vending module's registry name.
inline constexpr QLatin1StringView kOtomatModuleName{"otomat"};
//! The stock module's registry name.
inline constexpr QLatin1StringView kStockModuleName{"stock"};
//! The permission that opens the shop's and the vending module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission that opens the stock module's pages.
inline constexpr QLatin1StringView kStockHomePermission{"stockHome"};

} // namespace stravon
