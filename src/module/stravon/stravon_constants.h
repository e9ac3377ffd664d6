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

// Permission codes of this module ("stravon-<code>").
//! The member-profile button "user_qr" and its web-view page.
inline constexpr QLatin1StringView kQrPremiumPermission{"st_user_mobile_add_premium"};
//! The member-profile button "user_online_oturumlar".
inline constexpr QLatin1StringView kOnlineSessionsPermission{"profileAktifOturumlar"};
//! The menu hook and the report of the coach's customers.
inline constexpr QLatin1StringView kCoachCustomersPermission{"antrenorlerdenMusteriler"};
//! Offered by the permission editor; nothing here asks it.
inline constexpr QLatin1StringView kRfidMovementsPermission{"rfidKartHareketleri"};

//! The base module, under whose section the QR permission is listed.
inline constexpr QLatin1StringView kBaseModuleName{"brinvale"};
//! The customers module: its home carries the coach's customers, its codes guard "yeni_kayit".
inline constexpr QLatin1StringView kMusteriModuleName{"musteri"};
inline constexpr QLatin1StringView kMusteriEklePermission{"musteriEkle"};
inline constexpr QLatin1StringView kMusteriAddPermission{"st_user_add"};
inline constexpr QLatin1StringView kBirthdaysPermission{"bugunDogumGunuOlanlar"};
//! Entry control's codes the home pages ask.
inline constexpr QLatin1StringView kGecisKontrolModuleName{"geciskontrol"};
inline constexpr QLatin1StringView kTurnstileCommandPermission{"turnikeKomutVerme"};
inline constexpr QLatin1StringView kTurnstilePassesPermission{"turnikeGecisleri"};
//! The membership module's code for the memberships ending today.
inline constexpr QLatin1StringView kAbonelikModuleName{"abonelik"};
inline constexpr QLatin1StringView kEndingPermission{"st_azalan_liste"};

//! Keys of the member-profile buttons and the web-view page.
inline constexpr QLatin1StringView kUserQrKey{"user_qr"};
inline constexpr QLatin1StringView kOnlineSessionsKey{"user_online_oturumlar"};
inline constexpr QLatin1StringView kUserQrWebPage{"userqr"};

//! Which home page asks the dashboard's figures.
inline constexpr QLatin1StringView kClassicVersion{"v1"};
inline constexpr QLatin1StringView kStandardVersion{"v3"};

namespace path {
//! The home dashboard.
inline constexpr QLatin1StringView panel{"stravon-panel"};
} // namespace path

} // namespace stravon
