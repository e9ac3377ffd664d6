#pragma once

// Names the stock module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace stock {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"stock"};
//! Key of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"stock"};
//! Title of the module's navigation entry.
inline constexpr QLatin1StringView kNavTitle{"urunler"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kStockHomePermission{"stockHome"};

} // namespace stock
