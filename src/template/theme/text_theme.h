#pragma once

#include "template/theme/color_scheme.h"

#include <QColor>
#include <QFont>
#include <optional>

namespace tmpl {

//! One style of a text theme; it names no family, so it takes the theme's font family.
struct TextStyle
{
    qreal size = 14;
    int weight = 400;
    std::optional<qreal> letterSpacing;
    QColor color;

    //! A font of this style in the given family (pixel size, CSS weight, absolute spacing).
    QFont font(const QString &family) const;

    bool operator==(const TextStyle &) const = default;
};

//! The fifteen text styles of a theme.
struct TextTheme
{
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    bool operator==(const TextTheme &) const = default;
};

//! The two builders of the templates: they differ only in the weight of title-large.
enum class TextThemeVariant { A, B };

//! Builds a text theme whose every style takes the scheme's colour on the primary container.
TextTheme buildTextTheme(const ColorScheme &scheme, TextThemeVariant variant);

} // namespace tmpl
