#pragma once

// Names the locker module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace cabinet {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"cabinet"};
//! Key and title of the "other" heading that the locker entry stands under.
inline constexpr QLatin1StringView kOtherHeadingKey{"diger"};
//! Key of the locker navigation entry.
inline constexpr QLatin1StringView kNavKey{"cabinet"};
//! Title of the locker navigation entry.
inline constexpr QLatin1StringView kNavTitle{"dolap"};

//! Permission codes, in the order the permission page lists them.
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView profilKomutlar{"profilKomutlar"};
inline constexpr QLatin1StringView panelDuzenleme{"panelDuzenleme"};
inline constexpr QLatin1StringView dolapIslemleri{"dolapIslemleri"};
inline constexpr QLatin1StringView dolapKiralama{"dolapKiralama"};
} // namespace perm
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission = perm::home;

//! Module paths of the server.
namespace path {
inline constexpr QLatin1StringView cabinet{"cabinet"};
inline constexpr QLatin1StringView panel{"cabinet/panel"};
inline constexpr QLatin1StringView musteri{"musteri"};
} // namespace path

//! The module key of pushed door states.
inline constexpr QLatin1StringView kPushKey{"cabinetUpdate"};

//! The all-operations group and its buttons, the web-view keys, the named page.
inline constexpr QLatin1StringView kTumGroupKey{"cabinet"};
inline constexpr QLatin1StringView kAyarlarTitle{"dolap_ayarlari"};
inline constexpr QLatin1StringView kTeknikAyarlarTitle{"dolap_teknik_ayarlari"};
inline constexpr QLatin1StringView kWebHome{"cabinet"};
inline constexpr QLatin1StringView kWebPaneller{"cabinet-paneller"};
inline constexpr QLatin1StringView kWebPanelSistem{"cabinet-panel-sistem"};
inline constexpr QLatin1StringView kHareketlerKey{"dolap_hareketleri"};

} // namespace cabinet
