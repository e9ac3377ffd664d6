#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace tmpl {

//! The colours and switches the standard colour scheme lacks, one set per mode. An invalid
//! colour, an empty image or an absent switch is a value the template left empty.
struct CustomColors
{
    QColor pageBackground;
    QColor appBarBackground;
    QColor leftNavBackground;
    QColor leftNavItemBackground;
    QColor leftNavItemSelectedBackground;
    QColor leftNavText;
    QColor leftNavSelectedText;
    QColor leftNavIcon;
    QColor leftNavSelectedIcon;
    QColor tableBackground;
    QColor tableStripeBackground;
    QColor tableHoverBackground;
    QColor tableBorder;
    QString leftNavImage;
    QColor appBarForeground;
    QColor navButtonBackground;
    QColor navButtonText;
    QColor navButtonIcon;
    QColor navButtonIconBackground;
    QColor navButtonSecondaryIconBackground;
    QColor navButtonSecondaryBackground;
    QColor navButtonSecondaryIcon;
    QColor pageAppBarBackground;
    std::optional<bool> v1Layout;
    std::optional<bool> coloredLogo;
    QColor profileBackground;
    std::optional<bool> containerShadow;
    QColor navButtonActiveBackground;
    QColor navButtonActiveText;
    QColor navButtonActiveIcon;
    QColor navButtonActiveIconBackground;

    //! The light values the active template wrote, before defaults.
    static CustomColors &lightValues();
    //! The dark values the active template wrote, before defaults.
    static CustomColors &darkValues();
    //! Empties every light and dark value: colours and image empty, `v1Layout` and
    //! `coloredLogo` off, `containerShadow` on.
    static void clearValues();
    //! Back to the state of a fresh start (every value absent); for tests.
    static void resetValues();

    //! The light extension: the light values with the light defaults filled in.
    static CustomColors light();
    //! The dark extension: the dark values with the dark defaults filled in, never an image.
    static CustomColors dark();

    //! The extension at step t of a theme animation: the colours do not blend, `other` takes
    //! over only when t is exactly 1.
    CustomColors lerp(const CustomColors *other, double t) const;

    bool operator==(const CustomColors &) const = default;
};

} // namespace tmpl
