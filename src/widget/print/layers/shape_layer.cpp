/*
 * Draws rectangles, ellipses and lines as design layers and converts them to and from JSON.
 * Painting builds one outline in box coordinates, fills it if asked, then strokes it either whole
 * or as pieces cut by dashes(). Stroke width and corner radius are stored in units of 96 dpi
 * pixels and scaled at paint time, while dash lengths are fixed on the drawing surface.
 */
#include "widget/print/tasarim_layers.h"

#include <QPainter>
#include <cmath>

namespace widget {

namespace {

// Dashes on the drawing surface, whatever the scale or the pen width.
constexpr double kShapeDashPx = 6;
// Together with the dash this makes a period of 10: dashes start at 0, 10, 20 and so on along the
// contour.
constexpr double kShapeGapPx = 4;

// Shared start position for the presets, 10 mm from the left and 80 mm from the top. Fields not
// set here keep the defaults of the class, and callers may change the layer before handing it on.
std::unique_ptr<ShapeLayer> shapePreset(const QString &id, const QString &name, double width,
                                        double height, ShapeKind kind)
{
    auto layer = std::make_unique<ShapeLayer>();
    layer->id = id;
    layer->name = name;
    layer->xMm = 10;
    layer->yMm = 80;
    layer->widthMm = width;
    layer->heightMm = height;
    layer->shape = kind;
    return layer;
}

// The point at distance `at` along a polyline whose cumulative lengths are `lengths`.
QPointF shapePointAt(const QPolygonF &polygon, const QList<double> &lengths, double at,
                     qsizetype *segment)
{
    // The segment index is kept by the caller and only moves forward, so successive calls must use
    // growing distances. `at` must not exceed the last length, and the polyline needs at least two
    // points, because i + 1 is read below.
    while (*segment + 1 < lengths.size() && lengths.at(*segment + 1) < at)
        ++*segment;
    const qsizetype i = *segment;
    const double span = lengths.at(i + 1) - lengths.at(i);
    // Repeated points give a segment of length zero; t is then 0 instead of a division by zero.
    const double t = span > 0 ? (at - lengths.at(i)) / span : 0;
    return polygon.at(i) + (polygon.at(i + 1) - polygon.at(i)) * t;
}

} // namespace

std::unique_ptr<ShapeLayer> ShapeLayer::defaults(const QString &id)
{
    return shapePreset(id, QStringLiteral("Şekil"), 40, 25, ShapeKind::Rectangle);
}

std::unique_ptr<ShapeLayer> ShapeLayer::rectangle(const QString &id)
{
    return shapePreset(id, QStringLiteral("Dikdörtgen"), 40, 25, ShapeKind::Rectangle);
}

std::unique_ptr<ShapeLayer> ShapeLayer::ellipse(const QString &id)
{
    return shapePreset(id, QStringLiteral("Elips"), 30, 30, ShapeKind::Ellipse);
}

std::unique_ptr<ShapeLayer> ShapeLayer::line(const QString &id)
{
    auto layer = shapePreset(id, QStringLiteral("Çizgi"), 60, 1, ShapeKind::Line);
    // A line has no area to fill, and paint() skips the fill for this kind in any case.
    layer->filled = false;
    layer->strokeWidth = 1.5;
    return layer;
}

std::unique_ptr<ShapeLayer> ShapeLayer::fromJson(const TasarimJsonReader &json)
{
    auto layer = std::make_unique<ShapeLayer>();
    layer->readCommon(json, QStringLiteral("Şekil"));
    const TasarimJsonReader data =
        json.child(json.object(QStringLiteral("data")), QStringLiteral("data"));
    // The kind is stored as its number, so reordering ShapeKind would change the meaning of saved
    // designs.
    layer->shape = ShapeKind(data.index(QStringLiteral("shape"), 0, kShapeKindCount));
    layer->fillColorValue = data.color(QStringLiteral("fillColorValue"), 0xFFE0E0E0);
    layer->strokeColorValue = data.color(QStringLiteral("strokeColorValue"), 0xFF000000);
    layer->strokeWidth = data.number(QStringLiteral("strokeWidth"), 1);
    layer->cornerRadius = data.number(QStringLiteral("cornerRadius"), 0);
    layer->filled = data.boolean(QStringLiteral("filled"), true);
    layer->dashed = data.boolean(QStringLiteral("dashed"), false);
    return layer;
}

core::OrderedJsonObject ShapeLayer::dataToJson() const
{
    core::OrderedJsonObject data;
    data.insert(QStringLiteral("shape"), int(shape));
    // Written as an unsigned value: 0xFFE0E0E0 becomes 4292927712, not a negative number.
    data.insert(QStringLiteral("fillColorValue"), qint64(quint32(fillColorValue)));
    data.insert(QStringLiteral("strokeColorValue"), qint64(quint32(strokeColorValue)));
    data.insert(QStringLiteral("strokeWidth"), strokeWidth);
    data.insert(QStringLiteral("cornerRadius"), cornerRadius);
    data.insert(QStringLiteral("filled"), filled);
    data.insert(QStringLiteral("dashed"), dashed);
    return data;
}

IconData ShapeLayer::icon() const
{
    switch (shape) {
    case ShapeKind::Ellipse:
        return {0xe40c};
    case ShapeKind::Line:
        return {0xe15b};
    // Rectangle leaves the switch for the return below. Without a default label the compiler can
    // warn when a new kind is not handled.
    case ShapeKind::Rectangle:
        break;
    }
    return {0xe3c6};
}

QPainterPath ShapeLayer::outline(QSizeF box, double radiusPx) const
{
    QPainterPath path;
    const QRectF area(QPointF(0, 0), box);
    switch (shape) {
    case ShapeKind::Line:
        // The line runs across the middle of the box, whatever its height; its thickness comes
        // from the pen alone.
        path.moveTo(0, box.height() / 2);
        path.lineTo(box.width(), box.height() / 2);
        break;
    case ShapeKind::Ellipse:
        path.addEllipse(area);
        break;
    case ShapeKind::Rectangle:
        if (radiusPx > 0)
            path.addRoundedRect(area, radiusPx, radiusPx);
        else
            path.addRect(area);
        break;
    }
    return path;
}

// Cuts the path into dashes by hand, because QPen measures dash patterns in pen widths and these
// lengths are in pixels. Curves are flattened to polylines first, and the pattern starts anew on
// each contour.
QList<QPolygonF> ShapeLayer::dashes(const QPainterPath &path)
{
    QList<QPolygonF> pieces;
    for (const QPolygonF &contour : path.toSubpathPolygons()) {
        if (contour.size() < 2)
            continue;
        QList<double> lengths{0};
        // Entry i is the distance from the start of the contour to point i, so the list is as long
        // as the contour and never decreases.
        for (qsizetype i = 1; i < contour.size(); ++i)
            lengths.append(lengths.last() + QLineF(contour.at(i - 1), contour.at(i)).length());
        const double total = lengths.last();
        qsizetype segment = 0;
        // The last dash may be cut short: a total of 22 gives 0 to 6, 10 to 16 and 20 to 22. A
        // contour of length zero gives none.
        for (double from = 0; from < total; from += kShapeDashPx + kShapeGapPx) {
            const double to = std::min(from + kShapeDashPx, total);
            QPolygonF piece;
            piece.append(shapePointAt(contour, lengths, from, &segment));
            // The corners inside the dash belong to it.
            qsizetype corner = segment + 1;
            // On a rectangle 33 wide and 20 high, the dash from 30 to 36 gets the points (30, 0),
            // (33, 0) and (33, 3), so it bends round the corner instead of cutting across it.
            while (corner < lengths.size() - 1 && lengths.at(corner) < to)
                piece.append(contour.at(corner++));
            qsizetype end = segment;
            piece.append(shapePointAt(contour, lengths, to, &end));
            pieces.append(piece);
        }
    }
    return pieces;
}

void ShapeLayer::paint(QPainter &painter, QSizeF box, double pxPerMm) const
{
    const double scale = pxPerMm / kPxPerMmAt96Dpi;
    // A stroke width of 1.5 is 1.5 pixels at 96 dpi and 4.6875 at 300 dpi.
    const double penWidth = strokeWidth * scale;
    const QPainterPath path = outline(box, cornerRadius * scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (filled && shape != ShapeKind::Line)
        painter.fillPath(path, argbColor(fillColorValue));
    // A QPen of width 0 still draws a hairline one pixel wide, so a zero width has to skip the
    // stroke altogether.
    if (strokeWidth > 0 && penWidth > 0) {
        // Centred on the outline: half of it lies outside the box.
        QPen pen(argbColor(strokeColorValue), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Round caps reach half the pen width past both ends of a dash, so a pen of 1 pixel leaves
        // 3 of the 4 pixels of a gap open.
        if (dashed) {
            for (const QPolygonF &piece : dashes(path))
                painter.drawPolyline(piece);
        } else {
            painter.drawPath(path);
        }
    }
    painter.restore();
}

LayerPtr ShapeLayer::clone(const std::optional<QString> &newId) const
{
    auto copy = std::make_unique<ShapeLayer>(*this);
    // Without a new id the copy keeps the id of the original.
    if (newId)
        copy->id = *newId;
    return copy;
}

} // namespace widget
