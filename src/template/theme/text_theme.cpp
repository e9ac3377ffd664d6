#include "template/theme/text_theme.h"

#include <QGuiApplication>

namespace tmpl {

QFont TextStyle::font(const QString &family) const
{
    // By the installed family's own name where `family` is the themes' substitution name: a font
    // asked for by that name first misses and has the platform's fallbacks looked up.
    QFont f(QFont::substitute(family));
    f.setPixelSize(qRound(size));
    f.setWeight(QFont::Weight(weight));
    // Spacing between letters tears Arabic apart (its letters join), so a right-to-left
    // interface draws every style without it.
    if (letterSpacing && QGuiApplication::layoutDirection() != Qt::RightToLeft)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return f;
}

TextTheme buildTextTheme(const ColorScheme &scheme, TextThemeVariant variant)
{
    const QColor color = scheme.onPrimaryContainerOrOnPrimary();
    auto style = [&color](qreal size, int weight, std::optional<qreal> spacing = std::nullopt) {
        return TextStyle{size, weight, spacing, color};
    };
    TextTheme t;
    t.displayLarge = style(57, 400, -0.25);
    t.displayMedium = style(45, 400);
    t.displaySmall = style(36, 400);
    t.headlineLarge = style(32, 400);
    t.headlineMedium = style(28, 400);
    t.headlineSmall = style(24, 400);
    t.titleLarge = style(22, variant == TextThemeVariant::A ? 500 : 400);
    t.titleMedium = style(16, 500, 0.15);
    t.titleSmall = style(14, 500, 0.1);
    t.bodyLarge = style(16, 400, 0.5);
    t.bodyMedium = style(14, 400, 0.25);
    t.bodySmall = style(12, 400, 0.4);
    t.labelLarge = style(14, 500, 0.1);
    t.labelMedium = style(12, 500, 0.5);
    t.labelSmall = style(11, 500, 0.5);
    return t;
}

} // namespace tmpl
