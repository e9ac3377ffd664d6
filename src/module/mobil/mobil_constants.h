#pragma once

// Names the member mobile-app module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace mobil {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"mobil"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"mobile"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView mobilAyarlar{"mobilAyarlar"};
inline constexpr QLatin1StringView userSlayt{"userSlayt"};
inline constexpr QLatin1StringView userDuyuru{"userDuyuru"};
} // namespace perm

//! The named pages.
inline constexpr QLatin1StringView kDuyuruRoute{"user_duyuru"};
inline constexpr QLatin1StringView kSlaytRoute{"user_slayt"};
inline constexpr QLatin1StringView kAyarlarRoute{"mobil_ayarlar"};

} // namespace mobil
