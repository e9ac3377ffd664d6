#pragma once

// Names the document-tracking module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace evraktakip {

//! The module's name in the registry and in permission keys, and the module path of every
//! document-tracking call.
inline constexpr QLatin1StringView kModuleName{"evraktakip"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"evraktakip"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The all-operations group of the module's pages.
inline constexpr QLatin1StringView kTumIslemGroup{"evrak_takip"};
//! The member-profile button that shows the member's documents.
inline constexpr QLatin1StringView kProfilButton{"evraklar"};

//! The named pages (their names are also their title keys).
namespace route {
inline constexpr QLatin1StringView ozelKod{"ozel_kod"};
inline constexpr QLatin1StringView sablonlar{"sablonlar"};
inline constexpr QLatin1StringView dosyasiEksikEvrak{"dosyasi_eksik_evrak"};
inline constexpr QLatin1StringView suresiDolanEvraklar{"suresi_dolan_evraklar"};
inline constexpr QLatin1StringView evrakUyarilari{"evrak_uyarilari"};
} // namespace route

} // namespace evraktakip
