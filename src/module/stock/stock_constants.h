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
//! Key and title of the module's group on the all-operations page.
inline constexpr QLatin1StringView kGroupKey{"ayar_stok"};

//! Dynamic function: opens a product's detail page ("stockId", optional "title").
inline constexpr QLatin1StringView kFnOpenStock{"open-stock"};
//! Dynamic function: opens the new-product page (optional "title").
inline constexpr QLatin1StringView kFnAddStock{"add-stock"};
//! Dynamic function: the product choice of a binding ("title", the bound "productId" or none,
//! the "urunler" list); gives {productId, product} when one is picked, nothing when closed.
inline constexpr QLatin1StringView kFnChooseProduct{"choose-product"};

// Permission keys, tested as "stock-<key>".
namespace perm {
inline constexpr QLatin1StringView stockHome{"stockHome"};
inline constexpr QLatin1StringView stockHomeContent{"stockHomeContent"};
inline constexpr QLatin1StringView urunler{"urunler"};
inline constexpr QLatin1StringView stokArama{"stokArama"};
inline constexpr QLatin1StringView stokDetay{"stokDetay"};
inline constexpr QLatin1StringView stokEkle{"stokEkle"};
inline constexpr QLatin1StringView stokDuzenle{"stokDuzenle"};
inline constexpr QLatin1StringView stokGecmisi{"stokGecmisi"};
inline constexpr QLatin1StringView fiyatDegisimleri{"fiyatDegisimleri"};
inline constexpr QLatin1StringView satislar{"satislar"};
inline constexpr QLatin1StringView alislar{"alislar"};
inline constexpr QLatin1StringView subeler{"subeler"};
inline constexpr QLatin1StringView kullanilanModuller{"kullanilanModuller"};
inline constexpr QLatin1StringView alisFiyatGoruntuleme{"alisFiyatGoruntuleme"};
inline constexpr QLatin1StringView stokSubeOzelFiyatlar{"stokSubeOzelFiyatlar"};
inline constexpr QLatin1StringView stokSubeOzelFiyatDuzenle{"stokSubeOzelFiyatDuzenle"};
inline constexpr QLatin1StringView depolar{"depolar"};
inline constexpr QLatin1StringView depoDuzenleme{"depoDuzenleme"};
inline constexpr QLatin1StringView depoDurumlari{"depoDurumlari"};
inline constexpr QLatin1StringView depolarArasiTransfer{"depolarArasiTransfer"};
inline constexpr QLatin1StringView stokDepoAdetDuzenleme{"stokDepoAdetDuzenleme"};
inline constexpr QLatin1StringView stokDepoAdetEkleme{"stokDepoAdetEkleme"};
inline constexpr QLatin1StringView stokDepoAdetCikartma{"stokDepoAdetCikartma"};
} // namespace perm
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kStockHomePermission = perm::stockHome;

} // namespace stock
