#pragma once

// The item hooks through which other modules add entries to the finance home page's menu.
//
// A module contributes an entry by listing a `core::HookItemModel` under one of these keys in its
// `hookItems()`; the builder returns a `widget::AccordionMenuItem` wrapped in a QVariant
// (`QVariant::fromValue(item)`). The finance home places the entries after the fixed entries of
// the accordion, in the order of the module list; anything that is not an `AccordionMenuItem` is
// left out (and logged). The entry's own `isVisible` decides whether the signed-in user sees it.

#include <QLatin1StringView>

namespace finans {

//! Entries of the sales accordion, after "tum_satislar".
inline constexpr QLatin1StringView kHookSatisAccordion{"finans-satis-buton-accordion"};
//! Entries of the expenses accordion (it has no fixed entries).
inline constexpr QLatin1StringView kHookMasrafAccordion{"finans-masraf-buton-accordion"};
//! Entries of the reports accordion, after its ten fixed entries.
inline constexpr QLatin1StringView kHookRaporAccordion{"finans-rapor-buton-accordion"};

} // namespace finans
