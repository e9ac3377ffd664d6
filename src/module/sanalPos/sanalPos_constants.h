#pragma once

// Names the virtual POS module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace sanalPos {

//! The module's name in the registry, in permission keys and in its workflow event; all lower
//! case, unlike the folder.
inline constexpr QLatin1StringView kModuleName{"sanalpos"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"sanal_pos"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! The module path of the payment links.
inline constexpr QLatin1StringView kLinkPath{"sanalpos/link"};

//! The module path of the recurring card payments.
inline constexpr QLatin1StringView kTekrarliPath{"sanalpos/tekrarli-odeme"};

//! Event: a member paid online.
inline constexpr QLatin1StringView kEventOnlineSale{"online_sale"};

} // namespace sanalPos
