#pragma once

#include "template/theme/color_scheme.h"
#include "template/theme/text_theme.h"

#include <optional>

namespace tmpl {

//! The two colour schemes and two text themes the active template last wrote. Reading one before
//! any template was applied is a programming error: the start order applies one first.
class ModuleTemplateManager
{
public:
    static const ColorScheme &lightColorScheme();
    static const ColorScheme &darkColorScheme();
    static const TextTheme &lightTextTheme();
    static const TextTheme &darkTextTheme();

    static void setLightColorScheme(ColorScheme scheme);
    static void setDarkColorScheme(ColorScheme scheme);
    static void setLightTextTheme(TextTheme theme);
    static void setDarkTextTheme(TextTheme theme);

    //! True once a template has written all four values.
    static bool isSet();
    //! Back to the state of a fresh start (no values); for tests.
    static void reset();
};

} // namespace tmpl
