#pragma once

// Names of the staff lists, the password tab and the members' RFID cards.

#include <QLatin1StringView>

namespace brinvale {

//! Permission codes of the module ("brinvale-" + code) that these pages ask for.
inline constexpr QLatin1StringView kUpdatePassword{"updatePassword"};
inline constexpr QLatin1StringView kRfidUpdate{"st_user_rifd_update"};
inline constexpr QLatin1StringView kRfidDestroy{"st_user_rifd_destroy"};
inline constexpr QLatin1StringView kRfidHareketleri{"rfidKartHareketleri"};
inline constexpr QLatin1StringView kRfidBosalt{"rfidKartBosalt"};
inline constexpr QLatin1StringView kAdminListesi{"adminListesi"};
inline constexpr QLatin1StringView kPersonelListesi{"personelListesi"};
inline constexpr QLatin1StringView kAntrenorListesi{"antrenorListesi"};
inline constexpr QLatin1StringView kKasiyerListesi{"kasiyerListesi"};
inline constexpr QLatin1StringView kApiListesi{"apiListesi"};
//! The panel-users entry of the system home page; not a declared key, so only administrators,
//! managers and holders of "brinvale-full" pass it there.
inline constexpr QLatin1StringView kPanelYetkilileri{"panelYetkilileri"};

//! Module path of the member's card calls, and of the club's card movements.
inline constexpr QLatin1StringView kRfidModulePath{"stravon-panel/stravon"};
inline constexpr QLatin1StringView kPanelModulePath{"stravon-panel"};

//! Keys of the profile buttons and web-view pages.
inline constexpr QLatin1StringView kProfilePassword{"password"};
inline constexpr QLatin1StringView kProfileRfid{"rfid"};
inline constexpr QLatin1StringView kWebViewUserRfid{"userrfid"};
inline constexpr QLatin1StringView kWebViewUserSifre{"usersifre"};

} // namespace brinvale
