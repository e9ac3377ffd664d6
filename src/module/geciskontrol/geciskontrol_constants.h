#pragma once

// Names the entry-control module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace geciskontrol {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"geciskontrol"};
//! Key of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"gecis_kontrol"};
//! Title of the module's navigation entry.
inline constexpr QLatin1StringView kNavTitle{"turnike_kiosk"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! Event: a member passed a turnstile.
inline constexpr QLatin1StringView kEventTurnstilePass{"turnstile_pass"};
//! Scheduled trigger: members who have not come for a number of days.
inline constexpr QLatin1StringView kCronGecilmeyenGunSorgusu{"gecilmeyen_gun_sorgusu"};

} // namespace geciskontrol
