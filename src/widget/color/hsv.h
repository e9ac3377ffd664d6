#pragma once

// The HSV (hexcone) colour model the colour pickers edit in.

#include <QColor>
#include <QString>
#include <optional>

namespace widget {

//! The colour of hue `hue` (degrees), saturation and brightness (0..1) by the standard
//! HSV-to-RGB conversion, opaque; each channel rounded to 8 bits. Hue 360 is hue 0.
QColor hsvToColor(qreal hue, qreal saturation, qreal brightness);
//! Hue (degrees, 0 for greys), saturation and brightness of a colour by the standard
//! RGB-to-HSV conversion.
struct Hsv
{
    qreal hue = 0;
    qreal saturation = 0;
    qreal brightness = 0;
};
Hsv colorToHsv(const QColor &color);

} // namespace widget
