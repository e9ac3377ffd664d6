#pragma once

// Names the membership module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace abonelik {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"abonelik"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"abonelik"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! Group of the all-operations page (also its label key).
inline constexpr QLatin1StringView kGroupKey{"ayar_abonelik"};
//! Key and label key of the member-profile button (the member's packages).
inline constexpr QLatin1StringView kProfileButtonKey{"abonelik_paketi"};
//! The permission of the member-profile button.
inline constexpr QLatin1StringView kProfileButtonPermission{"st_paket_goruntuleme"};
//! Title key of the package sales report, the module's entry in the finance sales menu.
inline constexpr QLatin1StringView kPaketSatislariKey{"paket_satislari"};
//! The permission of the package sales entry.
inline constexpr QLatin1StringView kPaketSatislariPermission{"paketSatislari"};

// Page keys of the settings pages that open with the frame's app bar.
//! The package categories page.
inline constexpr QLatin1StringView kPageKategoriler{"paket_kategorileri"};
//! The package groups page.
inline constexpr QLatin1StringView kPageGruplar{"paket_gruplari"};
//! The package campaigns page.
inline constexpr QLatin1StringView kPageKampanyalar{"paket_kampanyalari"};
//! The package catalogue page (packages and their settings).
inline constexpr QLatin1StringView kPagePaketler{"paketler_ve_ayarlari"};

// Web-view pages.
//! A member's packages; argument "user".
inline constexpr QLatin1StringView kWebUserPacket{"userpacket"};
//! One package of a member; arguments "user" and "packet".
inline constexpr QLatin1StringView kWebUserPacketInfo{"userpacketinfo"};
//! Selling a package to a member; arguments "user" and "packet".
inline constexpr QLatin1StringView kWebUserAddPacket{"useraddpacket"};

//! Scheduled trigger: a member's package is running out of days or credits.
inline constexpr QLatin1StringView kCronPaketAzalma{"paket_azalma"};
//! Event: a membership was sold.
inline constexpr QLatin1StringView kEventAbonelikEklendi{"abonelik_eklendi"};

// Values that both triggers carry.
//! The package's name.
inline constexpr QLatin1StringView kFieldPackName{"packName"};
//! The credits left on, or sold with, the package.
inline constexpr QLatin1StringView kFieldCreditCount{"creditCount"};

} // namespace abonelik
