/*
 * Converts between HSV and 8-bit RGB in both directions with plain arithmetic and no shared state.
 */
#include "widget/color/hsv.h"

#include <algorithm>
#include <cmath>

namespace widget {

namespace {

int hsvChannel(qreal value)
{
    // The clamp absorbs rounding errors that push a sum just outside 0..1; 0.5 becomes 127.5 and
    // rounds to 128.
    return int(std::lround(std::clamp<qreal>(value, 0, 1) * 255));
}

} // namespace

QColor hsvToColor(qreal hue, qreal saturation, qreal brightness)
{
    // The inner fmod can be negative, so a turn is added and wrapped again: -30 gives 330, and 360
    // gives 0.
    const qreal h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const qreal s = std::clamp<qreal>(saturation, 0, 1);
    const qreal v = std::clamp<qreal>(brightness, 0, 1);
    const qreal chroma = v * s;
    // Hue 200, saturation 0.7, brightness 0.8: chroma 0.56, sector 3.33, x 0.373, m 0.24, so case
    // 3 yields (61, 156, 204).
    const qreal sector = h / 60.0;
    const qreal x = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const qreal m = v - chroma;
    qreal r = 0;
    qreal g = 0;
    qreal b = 0;
    switch (int(sector)) {
    case 0:
        r = chroma;
        g = x;
        break;
    case 1:
        r = x;
        g = chroma;
        break;
    case 2:
        g = chroma;
        b = x;
        break;
    case 3:
        g = x;
        b = chroma;
        break;
    case 4:
        r = x;
        b = chroma;
        break;
    default:
        r = chroma;
        b = x;
        break;
    }
    return QColor(hsvChannel(r + m), hsvChannel(g + m), hsvChannel(b + m));
}

Hsv colorToHsv(const QColor &color)
{
    const qreal r = color.red() / 255.0;
    const qreal g = color.green() / 255.0;
    const qreal b = color.blue() / 255.0;
    const qreal max = std::max({r, g, b});
    const qreal min = std::min({r, g, b});
    const qreal delta = max - min;
    Hsv hsv;
    hsv.brightness = max;
    // Black has max 0 and skips the division.
    hsv.saturation = max > 0 ? delta / max : 0;
    if (delta > 0) {
        qreal hue = 0;
        if (max == r)
            hue = 60 * std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            hue = 60 * ((b - r) / delta + 2);
        else
            hue = 60 * ((r - g) / delta + 4);
        // With red largest and blue above green the angle is negative: (255, 0, 128) gives about
        // -30, stored as 330.
        hsv.hue = hue < 0 ? hue + 360 : hue;
    }
    return hsv;
}

} // namespace widget
