#pragma once

// The card's geometry, in logical pixels: shared by the kit's card and the page that lays the
// header and the empty panel out on the cards' margins.

#include "widget/layout/responsive_grid_layout.h"

namespace recordlist {

inline constexpr int kCardMarginX = 16;
inline constexpr int kCardGapY = 5;
inline constexpr int kStackedExtra = 44;

// The grid spans of the card's two parts.
inline const widget::GridSpan kNameSpan{.xs = 12, .md = 8};
inline const widget::GridSpan kButtonSpan{.xs = 12, .md = 4};

} // namespace recordlist
