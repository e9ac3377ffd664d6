/*
 * Turns theme values into things ready to paint: colours with fallbacks, fonts, soft shadows,
 * glyphs and rounded frames drawn in bands. The font and icon families come from `fontFamily` and
 * `iconFamily`; the rest works on its arguments alone. `drawRoundedRectInBands` builds on
 * `paintInBands`, and `glyphPixmap` runs `paintIcon` on a pixmap of its own. The functions given a
 * painter put back the state they changed, apart from the clip's original form, which returns as a
 * region.
 */
#include "widget/style/style.h"

#include "template/icon/material_icon.h"
#include "widget/style/icons.h"
#include "widget/style/material_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace widget {

QColor SchemeColors::primaryContainerOrPrimary() const
{
    // Only the first choice is tested: if `primary` is unset too, the caller gets an invalid
    // colour.
    return primaryContainer.isValid() ? primaryContainer : primary;
}

QColor SchemeColors::secondaryContainerOrSecondary() const
{
    return secondaryContainer.isValid() ? secondaryContainer : secondary;
}

QColor SchemeColors::shadowOrBlack() const
{
    return shadow.isValid() ? shadow : QColor(Qt::black);
}

QColor SchemeColors::textColor() const
{
    return onPrimaryContainer.isValid() ? onPrimaryContainer : onPrimary;
}

IconData materialGlyph(const QString &name)
{
    return IconData{tmpl::MaterialIcon::codePoint(name)};
}

namespace style {

QFont font(int pixelSize, int weight)
{
    QFont f(fontFamily());
    // Qt refuses a pixel size of 0 or less, so 1 is the floor.
    f.setPixelSize(std::max(1, pixelSize));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return f;
}

QFont font(const TextStyle &textStyle)
{
    return font(textStyle.size, textStyle.weight);
}

QColor withOpacity(QColor color, qreal opacity)
{
    // The colour's own alpha counts: 0.5 at opacity 0.5 gives 0.25. The clamp keeps opacities
    // outside 0 to 1 from leaving the valid alpha range.
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

void paintInBands(const QRect &area, qreal devicePixelRatio,
                  const std::function<void(const QRect &band)> &paint)
{
    constexpr qreal kBandDeviceLines = 64;
    // Rounded down to whole logical lines: 64 at ratio 1, 42 at 1.5, 32 at 2. The floor of 1 keeps
    // the loop moving at very high ratios.
    const int band = std::max(1, int(kBandDeviceLines / devicePixelRatio));
    // The last band is cut to what remains: 150 lines at ratio 1 give 64, 64 and 22. An empty area
    // has its bottom above its top, so nothing is painted.
    for (int top = area.top(); top <= area.bottom(); top += band)
        paint(QRect(area.left(), top, area.width(), std::min(band, area.bottom() - top + 1)));
}

void drawRoundedRectInBands(QPainter *p, const QRect &frame, const QRect &cell, qreal radius)
{
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // The pen's half-width and its smoothing reach a line past the frame.
    const QRect area = cell.adjusted(0, -1, 0, 1);
    // Read before the first band, because each band replaces the painter's clip.
    const bool clipped = p->hasClipping();
    const QRegion clip = p->clipRegion();
    paintInBands(area, ratio, [&](const QRect &band) {
        if (clipped)
            p->setClipRegion(clip.intersected(band));
        else
            p->setClipRect(band);
        p->drawRoundedRect(frame, radius, radius);
    });
    if (clipped)
        p->setClipRegion(clip);
    else
        p->setClipping(false);
}

void paintShadow(QPainter &painter, const QRectF &box, qreal radius, const QColor &color, qreal dy,
                 qreal blur)
{
    if (color.alpha() == 0 || blur <= 0)
        return;
    // A handful of widening translucent outlines reads as a blur and costs a few fills, where a
    // real blur would cost an image pass per repaint.
    constexpr int steps = 6;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF base = box.translated(0, dy);
    // Goes from the widest, faintest outline to the narrowest, strongest. With a blur of 12 the
    // spread falls from 6 to 1 while the share of the colour's alpha rises from 1/18 to 1/3; the
    // overlaps darken towards the box.
    for (int i = steps; i >= 1; --i) {
        const qreal spread = blur * 0.5 * i / steps;
        QColor c = color;
        c.setAlphaF(color.alphaF() * 2.0 / steps * (1.0 - qreal(i - 1) / steps));
        painter.setBrush(c);
        // The radius grows with the spread, so the corners of all outlines share their centres.
        painter.drawRoundedRect(base.adjusted(-spread, -spread, spread, spread), radius + spread,
                                radius + spread);
    }
    painter.restore();
}

void paintIcon(QPainter &painter, const QRectF &box, IconData icon, const QColor &color,
               int pixelSize)
{
    if (icon.isNull())
        return;
    QFont f(iconFamily());
    f.setPixelSize(pixelSize);
    // As the icon pixmaps draw their glyphs: the font's own glyph or none, and one font engine
    // per size shared with them (a merging font is a second engine with its fallback list).
    f.setStyleStrategy(QFont::NoFontMerging);
    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    const char32_t cp[] = {icon.codePoint};
    // Going through UCS-4 also handles code points above 0xFFFF, which take two UTF-16 units in a
    // QString.
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(cp, 1));
    painter.restore();
}

QPixmap glyphPixmap(IconData icon, const QColor &color, int pixelSize)
{
    QPixmap glyph(pixelSize, pixelSize);
    // A new pixmap's content is undefined, so it is cleared first; a null icon then gives a fully
    // transparent pixmap.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    paintIcon(painter, QRectF(0, 0, pixelSize, pixelSize), icon, color, pixelSize);
    // The painter must let go of the pixmap before it is returned.
    painter.end();
    return glyph;
}

} // namespace style
} // namespace widget
