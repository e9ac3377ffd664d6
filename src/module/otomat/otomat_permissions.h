#pragma once

// The vending module's permission codes (held as "otomat-" followed by the code). The first
// eight are the module's declared entries, in their order; the others are tested by pages but
// not declared, so they pass only for administrators, managers and "otomat-full".

#include <QLatin1StringView>

namespace otomat::perm {

inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView otomatKomutGonder{"otomatKomutGonder"};
inline constexpr QLatin1StringView otomatDuzenle{"otomatDuzenle"};
inline constexpr QLatin1StringView otomatRafDuzenle{"otomatRafDuzenle"};
inline constexpr QLatin1StringView otomatRafLoglari{"otomatRafLoglari"};
inline constexpr QLatin1StringView otomatLoglari{"otomatLoglari"};
inline constexpr QLatin1StringView otomatUrunler{"otomatUrunler"};

inline constexpr QLatin1StringView otomatSatislari{"otomatSatislari"};
inline constexpr QLatin1StringView otomatSatisOzeti{"otomatSatisOzeti"};
inline constexpr QLatin1StringView otomatUrunGrubu{"otomatUrunGrubu"};
inline constexpr QLatin1StringView otomatlar{"otomatlar"};
inline constexpr QLatin1StringView otomatRaflarConfig{"otomatRaflarConfig"};

} // namespace otomat::perm
