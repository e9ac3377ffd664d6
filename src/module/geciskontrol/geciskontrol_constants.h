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
//! Key and title of the module's group on the all-operations page.
inline constexpr QLatin1StringView kGroupKey{"ayar_gecis_kontrol"};
//! Key of the right-bar tab with the latest passes.
inline constexpr QLatin1StringView kRightBarKey{"last_pass"};
//! The member profile's button row that the module's two hooks join.
inline constexpr QLatin1StringView kHookProfileButtons{"musteriprofilebuttons"};
//! The web-view page of all passes.
inline constexpr QLatin1StringView kWebTumGecisler{"tumGecisler"};

//! Event: a member passed a turnstile.
inline constexpr QLatin1StringView kEventTurnstilePass{"turnstile_pass"};
//! Scheduled trigger: members who have not come for a number of days.
inline constexpr QLatin1StringView kCronGecilmeyenGunSorgusu{"gecilmeyen_gun_sorgusu"};

// Permission keys, tested as "geciskontrol-<key>".
namespace perm {
//! The navigation entry.
inline constexpr QLatin1StringView home{"home"};
//! The dashboard on the home page.
inline constexpr QLatin1StringView homeContent{"homeContent"};
//! The staff command panel on the main module's home screens.
inline constexpr QLatin1StringView turnikeKomutVerme{"turnikeKomutVerme"};
//! Pass reports, the right-bar tab and the member's pass history.
inline constexpr QLatin1StringView turnikeGecisleri{"turnikeGecisleri"};
//! Adding, changing and deleting turnstiles and their settings.
inline constexpr QLatin1StringView turnikeAyarGuncelle{"turnikeAyarGuncelle"};
//! Pass blocks: the report and the member's block page.
inline constexpr QLatin1StringView gecisEngelemeleri{"gecisEngelemeleri"};
//! Staff passes.
inline constexpr QLatin1StringView personelGecisler{"personelGecisler"};
//! Passes by day.
inline constexpr QLatin1StringView gecisGunIst{"gecisGunIst"};
//! Dashboard chart of passes by weekday.
inline constexpr QLatin1StringView guneGoreGecisler{"guneGoreGecisler"};
//! Dashboard chart of passes by hour.
inline constexpr QLatin1StringView saateGoreGecisler{"saateGoreGecisler"};
//! Guest passes on a member.
inline constexpr QLatin1StringView misafirGecisi{"misafirGecisi"};
} // namespace perm
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission = perm::home;

// Server module paths.
namespace path {
//! The entry-control service.
inline constexpr QLatin1StringView gecisKontrol{"stravon-gecis-kontrol"};
//! Turnstile maintenance.
inline constexpr QLatin1StringView turnstile{"stravon/turnstile"};
//! Turnstile commands (their endpoints begin with "turnstile/").
inline constexpr QLatin1StringView stravon{"stravon"};
//! The member-app pass, reached on the direct address.
inline constexpr QLatin1StringView mobile{"stravon-mobile"};
//! The entry-control reports the pass service does not serve (absences).
inline constexpr QLatin1StringView rapor{"geciskontrol/report"};
} // namespace path

//! The server class of a turnstile pass.
inline constexpr QLatin1StringView kPassClassName{"GymTurnstilePass"};
//! The server class of the people and devices nested in a pass.
inline constexpr QLatin1StringView kUserClassName{"_User"};

} // namespace geciskontrol
