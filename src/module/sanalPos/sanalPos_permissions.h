#pragma once

// The virtual POS module's permission codes (held as "sanalpos-" followed by the code), the
// module's declared entries in their order.

#include <QLatin1StringView>

namespace sanalPos::perm {

inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView sanalPosDuzenle{"sanalPosDuzenle"};
inline constexpr QLatin1StringView sanalPosOdemeLinkleri{"sanalPosOdemeLinkleri"};
inline constexpr QLatin1StringView sanalPosOdemeLinkDuzenleme{"sanalPosOdemeLinkDuzenleme"};
inline constexpr QLatin1StringView sanalPosTekrarliOdemeler{"sanalPosTekrarliOdemeler"};
inline constexpr QLatin1StringView sanalPosTekrarliOdemeDuzenle{"sanalPosTekrarliOdemeDuzenle"};
inline constexpr QLatin1StringView sanalPosLoglari{"sanalPosLoglari"};
inline constexpr QLatin1StringView sanalPosIslemDokumu{"sanalPosIslemDokumu"};

} // namespace sanalPos::perm
