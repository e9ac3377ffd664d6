#pragma once

// The point-of-sale settings dialog of the sale screen: the till's switches as checkboxes, and
// "kioskmode", which lives only in the preferences. Every change is written to the preferences
// at once and then given to the page's `MarketNotifier`, so every tab follows it; there is no
// cancel, and closing the dialog in any way keeps what was changed. Key capture is off while it
// is open.

#include <QCoroTask>
#include <QLatin1StringView>

namespace norvikmarket {

class SaleScreen;

//! The preference of the kiosk switch; stored and shown only.
inline constexpr QLatin1StringView kKioskModeKey{"kioskmode"};

//! Shows the till's switches; every change is written at once. Completes when it closed. Each
//! checkbox is a `widget::SCheckbox` named "ayar_" followed by its label key.
QCoro::Task<> marketAyarlari(SaleScreen &page);

} // namespace norvikmarket
