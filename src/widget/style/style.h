#pragma once

#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QPainter;
class QRect;
class QRectF;
class QWidget;

namespace widget {

//! The colour roles of the active scheme that the kit paints with; an invalid colour is a role
//! the template left unset.
struct SchemeColors
{
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor outline;
    QColor shadow;

    //! The primary container colour, or primary when the scheme has none.
    QColor primaryContainerOrPrimary() const;
    //! The secondary container colour, or secondary when the scheme has none.
    QColor secondaryContainerOrSecondary() const;
    //! The shadow colour, or black when the scheme has none.
    QColor shadowOrBlack() const;
    //! The colour of every text style: on-primary-container, else on-primary.
    QColor textColor() const;
};

//! The extension colours the kit reads; an invalid colour means the template left it absent.
struct KitCustomColors
{
    bool present = true;
    QColor pageBackground;
    QColor tableBackground;
    QColor tableStripeBackground;
    QColor tableBorder;
    QColor navButtonBackground;
    QColor navButtonText;
    QColor navButtonIcon;
    QColor navButtonIconBackground;
    QColor navButtonSecondaryIconBackground;
    QColor navButtonSecondaryBackground;
    QColor navButtonSecondaryIcon;
    QColor navButtonActiveBackground;
    QColor navButtonActiveText;
    QColor navButtonActiveIcon;
    QColor navButtonActiveIconBackground;
    //! Absent counts as set.
    std::optional<bool> containerShadow;

    bool drawsContainerShadow() const { return containerShadow.value_or(true); }
};

//! Size and weight of a text; an invalid colour lets the component choose.
struct TextStyle
{
    int size = 14;
    int weight = 400;
    QColor color{};
};

namespace style {

//! The colour scheme of the current mode.
SchemeColors scheme();
//! The extension colours of the current mode.
KitCustomColors customColors();
//! The dark-mode flag of the theme notifier.
bool isDarkMode();

//! Calls `restyle` (by default a repaint) on `widget` whenever the theme or the mode changes.
void followTheme(QWidget *widget, std::function<void()> restyle = {});

//! The window's font family and the icon font's family (fonts are loaded on first use).
QString fontFamily();
QString iconFamily();

//! The window's font at a pixel size and weight.
QFont font(int pixelSize, int weight = 400);
//! The font of a text style.
QFont font(const TextStyle &textStyle);

//! Medium title (16, weight 500) and small label (11, weight 500) styles of the text theme.
TextStyle titleMedium();
TextStyle labelSmall();

//! Paints a soft shadow of a rounded box: `color` carries the opacity, offset downwards.
void paintShadow(QPainter &painter, const QRectF &box, qreal radius, const QColor &color, qreal dy,
                 qreal blur);

//! Calls `paint` for each band of `area`, top to bottom, edge to edge, each at most 64 device
//! lines high (`devicePixelRatio` device lines a pixel). The raster engine splits a fill or
//! stroke of 96 lines or more over Qt's thread pool and waits for it: on a window's first frame
//! those threads fault in its new backing store against each other, and on a loaded machine they
//! start late, while the painting thread waits. A band's paint stays on the painting thread.
void paintInBands(const QRect &area, qreal devicePixelRatio,
                  const std::function<void(const QRect &band)> &paint);

//! Draws the rounded rectangle `frame` of a list cell `cell` with the painter's pen and brush,
//! in bands (`paintInBands`) clipped out of the one shape: the raster engine then strokes a
//! card's frame of some 300 lines on the painting thread, not over the thread pool, and each
//! band rasterises the same shape, so every pixel is what one draw gives.
void drawRoundedRectInBands(QPainter *painter, const QRect &frame, const QRect &cell, qreal radius);

//! `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);

} // namespace style
} // namespace widget
