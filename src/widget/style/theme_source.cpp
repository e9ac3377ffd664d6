// Reads the active template's colours for the kit through the theme's public access point.
#include "template/icon/material_icon.h"
#include "template/theme/app_fonts.h"
#include "template/theme/module_template_manager.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QWidget>

namespace widget::style {

namespace {

bool themeReady()
{
    // Widgets may be built in tests or tools before any template was applied; they then paint
    // with Qt's palette rather than read an unset scheme.
    return tmpl::ModuleTemplateManager::isSet();
}

SchemeColors fromPalette()
{
    const QPalette pal;
    SchemeColors s;
    s.primary = pal.color(QPalette::Highlight);
    s.onPrimary = pal.color(QPalette::HighlightedText);
    s.secondary = pal.color(QPalette::Link);
    s.onSecondary = Qt::white;
    s.surface = pal.color(QPalette::Window);
    s.onSurface = pal.color(QPalette::WindowText);
    s.primaryContainer = pal.color(QPalette::Base);
    s.onPrimaryContainer = pal.color(QPalette::Text);
    s.shadow = QColor::fromRgba(0x1F000000);
    s.outline = pal.color(QPalette::Mid);
    return s;
}

} // namespace

SchemeColors scheme()
{
    if (!themeReady())
        return fromPalette();
    const tmpl::ColorScheme &c = tmpl::getColors();
    SchemeColors s;
    s.dark = c.dark;
    s.primary = c.primary;
    s.onPrimary = c.onPrimary;
    s.secondary = c.secondary;
    s.onSecondary = c.onSecondary;
    s.error = c.error;
    s.surface = c.surface;
    s.onSurface = c.onSurface;
    s.onSurfaceVariant = c.onSurfaceVariant;
    s.primaryContainer = c.primaryContainer;
    s.onPrimaryContainer = c.onPrimaryContainer;
    s.secondaryContainer = c.secondaryContainer;
    s.onSecondaryContainer = c.onSecondaryContainer;
    s.outline = c.outline;
    s.shadow = c.shadow;
    return s;
}

KitCustomColors customColors()
{
    KitCustomColors k;
    if (!themeReady()) {
        k.present = false;
        return k;
    }
    const tmpl::CustomColors &c = tmpl::getCustomColors();
    k.pageBackground = c.pageBackground;
    k.tableBackground = c.tableBackground;
    k.tableStripeBackground = c.tableStripeBackground;
    k.tableBorder = c.tableBorder;
    k.navButtonBackground = c.navButtonBackground;
    k.navButtonText = c.navButtonText;
    k.navButtonIcon = c.navButtonIcon;
    k.navButtonIconBackground = c.navButtonIconBackground;
    k.navButtonSecondaryIconBackground = c.navButtonSecondaryIconBackground;
    k.navButtonSecondaryBackground = c.navButtonSecondaryBackground;
    k.navButtonSecondaryIcon = c.navButtonSecondaryIcon;
    k.navButtonActiveBackground = c.navButtonActiveBackground;
    k.navButtonActiveText = c.navButtonActiveText;
    k.navButtonActiveIcon = c.navButtonActiveIcon;
    k.navButtonActiveIconBackground = c.navButtonActiveIconBackground;
    k.containerShadow = c.containerShadow;
    return k;
}

bool isDarkMode()
{
    return tmpl::isDarkMode();
}

void followTheme(QWidget *widget, std::function<void()> restyle)
{
    if (!restyle) {
        QObject::connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, widget,
                         [widget] { widget->update(); });
        return;
    }
    QObject::connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, widget,
                     std::move(restyle));
}

QString fontFamily()
{
    // The installed family's own name ("Open Sans"), not the themes' substitution name: a font
    // asked for by the substitution name first misses, has the platform's fallbacks looked up,
    // and gets an engine of its own beside the one of the same face asked for by its name.
    static const QString family = [] {
        tmpl::AppFonts::load();
        return QFont::substitute(QString::fromUtf16(tmpl::windowFontFamily));
    }();
    return family;
}

QString iconFamily()
{
    return tmpl::MaterialIcon::fontFamily();
}

TextStyle titleMedium()
{
    if (!themeReady())
        return {16, 500, scheme().textColor()};
    const tmpl::TextStyle &t = tmpl::getTextTheme().titleMedium;
    return {int(t.size), t.weight, t.color};
}

TextStyle labelSmall()
{
    if (!themeReady())
        return {11, 500, scheme().textColor()};
    const tmpl::TextStyle &t = tmpl::getTextTheme().labelSmall;
    return {int(t.size), t.weight, t.color};
}

} // namespace widget::style
