#pragma once

#include "widget/style/icons.h"

#include <QString>

namespace widget {

//! The glyph of the Material icon `name` ("settings", "arrow_forward"); no glyph for a name the
//! font does not know.
IconData materialGlyph(const QString &name);

} // namespace widget
