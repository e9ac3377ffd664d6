#include "template/theme/theme_data.h"

#include "template/theme/app_fonts.h"
#include "template/theme/module_template_manager.h"
#include "template/theme/theme_access.h"

namespace tmpl {

namespace {

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

ThemeData build(const ColorScheme &s, const TextTheme &t, const CustomColors &c)
{
    ThemeData d;
    d.fontFamily = QString::fromUtf16(windowFontFamily);
    d.colorScheme = s;
    d.textTheme = t;
    d.customColors = c;

    d.appBar.background = c.appBarBackground.isValid() ? c.appBarBackground : s.surface;
    d.appBar.foreground = s.onPrimary;
    d.appBar.shadowColor = QColor(Qt::transparent);

    d.iconButtonColor = s.primary;

    d.progress.color = s.secondary;
    const QColor track = s.dark ? s.primaryContainerOrPrimary() : s.primary;
    d.progress.linearTrack = track;
    d.progress.circularTrack = track;

    d.divider.color = s.outlineOrFallback();

    d.checkBox.fillSelected = s.dark ? s.secondary : s.primary;
    d.checkBox.fillUnselected = s.outlineOrFallback();
    d.checkBox.checkMark = s.dark ? s.onSecondary : s.onPrimary;
    d.checkBox.overlay = s.dark ? withAlpha(s.secondary, 0.12) : withAlpha(s.primary, 0.05);

    d.textButton.textStyle = t.labelLarge;
    d.textButton.foreground = s.onPrimaryContainerOrOnPrimary();
    d.textButton.overlay = withAlpha(d.textButton.foreground, 0.08);

    d.elevatedButton.background = s.primary;
    d.elevatedButton.disabledBackground = withAlpha(s.onSurface, 0.12);
    d.elevatedButton.foreground = s.onPrimary;

    d.dialog.background = s.surface;
    d.dialog.titleStyle = TextStyle{20, 600, std::nullopt, s.onSurface};
    d.dialog.contentStyle = TextStyle{16, 400, std::nullopt, s.onSurface};

    d.card.color = s.primaryContainerOrPrimary();
    return d;
}

} // namespace

QPalette ThemeData::palette() const
{
    const ColorScheme &s = colorScheme;
    QPalette p;
    p.setColor(QPalette::Window, customColors.pageBackground);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.primaryContainerOrPrimary());
    p.setColor(QPalette::AlternateBase, customColors.tableStripeBackground);
    p.setColor(QPalette::Text, s.onPrimaryContainerOrOnPrimary());
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.primary);
    p.setColor(QPalette::ButtonText, s.onPrimary);
    p.setColor(QPalette::BrightText, s.onError);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::LinkVisited, s.secondary);
    // No template sets the inverse roles; unset, tooltips came out white on white. The tip is
    // then the page's text colour with the surface as its text: dark in light mode, light in dark.
    const QColor tipBase = s.inverseSurface.isValid() ? s.inverseSurface
                           : s.onSurface.isValid()    ? s.onSurface
                                                      : QColor(0x30, 0x30, 0x30);
    const QColor tipText = legibleOn(s.onInverseSurface.isValid() ? s.onInverseSurface
                                     : s.surface.isValid()        ? s.surface
                                                                  : QColor(Qt::white),
                                     tipBase);
    p.setColor(QPalette::ToolTipBase, tipBase);
    p.setColor(QPalette::ToolTipText, tipText);
    p.setColor(QPalette::Mid, s.outlineOrFallback());
    p.setColor(QPalette::Dark, s.outlineOrFallback());
    p.setColor(QPalette::Shadow, s.shadow);
    const QColor disabled = withAlpha(s.onSurface, 0.38);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Button, elevatedButton.disabledBackground);
    return p;
}

QFont ThemeData::font() const
{
    // Name the installed family itself: a substitution name ("OpenSans") inside a family list is
    // not resolved, and the emoji font would then draw spaces and digits with its wide glyphs.
    // Load first: before the substitution exists the family is unknown and the emoji font would
    // supply the metrics (empty labels then claim thousands of pixels).
    AppFonts::load();
    const QString primary = QFont::substitute(fontFamily);
    QFont f(primary);
    QStringList families{primary};
    const QString emoji = AppFonts::emojiFamily();
    if (!emoji.isEmpty())
        families.append(emoji);
    f.setFamilies(families);
    return f;
}

ThemeData ThemeDataHelper::lightTheme()
{
    return build(ModuleTemplateManager::lightColorScheme(), ModuleTemplateManager::lightTextTheme(),
                 CustomColors::light());
}

ThemeData ThemeDataHelper::darkTheme()
{
    return build(ModuleTemplateManager::darkColorScheme(), ModuleTemplateManager::darkTextTheme(),
                 CustomColors::dark());
}

} // namespace tmpl
