#pragma once

// Names the licence-plate module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace plaka {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"plaka"};
//! The module path of the plate calls.
inline constexpr QLatin1StringView kModulePath{"plakatakip"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"plaka"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The all-operations group (key and title).
inline constexpr QLatin1StringView kTumIslemGroup{"ayar_plaka"};

//! The named routes (their names are also their title keys).
namespace route {
inline constexpr QLatin1StringView plakaEkle{"plaka_ekle"};
inline constexpr QLatin1StringView plakaRaporu{"plaka_raporu"};
} // namespace route

//! The permission codes (held as "plaka-" followed by the code), in declaration order.
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView plakalar{"plakalar"};
inline constexpr QLatin1StringView plakaEkleGuncelle{"plakaEkleGuncelle"};
inline constexpr QLatin1StringView plakaSil{"plakaSil"};
} // namespace perm

} // namespace plaka
