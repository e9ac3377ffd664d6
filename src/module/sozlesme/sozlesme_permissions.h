#pragma once

// The contracts module's permission codes (held as "sozlesme-" followed by the code), in the
// order the module declares them.

#include <QLatin1StringView>

namespace sozlesme::perm {

inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView sozlesmeler{"sozlesmeler"};
inline constexpr QLatin1StringView sozlesmeDetayGoruntule{"sozlesmeDetayGoruntule"};
inline constexpr QLatin1StringView profilOnaylananSozlesmeler{"profilOnaylananSozlesmeler"};
inline constexpr QLatin1StringView sozlesmeDuzenle{"sozlesmeDuzenle"};
inline constexpr QLatin1StringView onaylananSozlesmeler{"onaylananSozlesmeler"};
inline constexpr QLatin1StringView onaylanmamisSozlesmeler{"onaylanmamisSozlesmeler"};

} // namespace sozlesme::perm
