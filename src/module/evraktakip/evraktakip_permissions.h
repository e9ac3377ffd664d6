#pragma once

// The document-tracking module's permission codes (held as "evraktakip-" followed by the code),
// in the order the module declares them. "ozelkodlar" is all in lower case, unlike its
// neighbours, and is tested in exactly that form; "evrakDuzenleme" is declared for the
// permission editor and tested by nothing.

#include <QLatin1StringView>

namespace evraktakip::perm {

inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView profilEvraklari{"profilEvraklari"};
inline constexpr QLatin1StringView evrakDuzenleme{"evrakDuzenleme"};
inline constexpr QLatin1StringView dosyasiEksikEvraklar{"dosyasiEksikEvraklar"};
inline constexpr QLatin1StringView suresiDolanEvraklar{"suresiDolanEvraklar"};
inline constexpr QLatin1StringView evrakUyarilari{"evrakUyarilari"};
inline constexpr QLatin1StringView sablonDuzenleme{"sablonDuzenleme"};
inline constexpr QLatin1StringView ozelkodlar{"ozelkodlar"};
inline constexpr QLatin1StringView ozelKodDuzenleme{"ozelKodDuzenleme"};

} // namespace evraktakip::perm
