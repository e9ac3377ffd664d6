#pragma once

// Names the lost-property module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace kayipesya {

//! The module's name in the registry and in permission keys, and the module path of its calls.
inline constexpr QLatin1StringView kModuleName{"kayipesya"};
//! Key and title of the module's navigation entry, and the name of its home route.
inline constexpr QLatin1StringView kNavKey{"kayip_esya"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The named route of the new-notice page (also its title key).
inline constexpr QLatin1StringView kYeniIlanRoute{"yeni_kayip_esya_ilan"};

//! The permission codes (held as "kayipesya-" followed by the code), in declaration order.
//! "ilanSil" is offered in the permission editor and tested by nothing.
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView ilanlar{"ilanlar"};
inline constexpr QLatin1StringView ilanEkleGuncelle{"ilanEkleGuncelle"};
inline constexpr QLatin1StringView ilanSil{"ilanSil"};
} // namespace perm

} // namespace kayipesya
