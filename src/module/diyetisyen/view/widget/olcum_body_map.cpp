/*
 * Recolours a body drawing stored as an SVG resource and shows it in a view that can be zoomed and
 * dragged. The constructor passes the theme colours to olcumBodySvg, loads the resulting bytes
 * into a QSvgRenderer and puts a single item in the scene that paints through that renderer. Wheel
 * steps and zoomBy change m_zoom, and applyTransform combines it with the scale that fits the
 * drawing to the viewport, on a resize too. The renderer has to be loaded before the scene
 * rectangle is taken, since the item's size comes from it.
 */
#include "module/diyetisyen/view/widget/olcum_body_map.h"

#include "template/theme/theme_access.h"

#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <algorithm>

namespace diyetisyen {

namespace {

// Writes "#rrggbb" for an SVG attribute and drops alpha: QColor(18, 52, 86, 128) gives "#123456".
// Opacity has to go into an attribute of its own.
QString bmColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// The drawing painted by the renderer in its own size; the view scales it.
class BmItem final : public QGraphicsItem
{
public:
    explicit BmItem(QSvgRenderer *renderer)
        : m_renderer(renderer)
    {}
    // The item's units are the drawing's own. Without a loaded document the rectangle is empty,
    // which applyTransform checks for.
    QRectF boundingRect() const override { return QRectF(QPointF(), m_renderer->defaultSize()); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        m_renderer->render(painter, boundingRect());
    }

private:
    // Borrowed, not owned: it must outlive the item.
    QSvgRenderer *m_renderer;
};

} // namespace

const QStringList &olcumBodyGroups()
{
    static const QStringList groups{QStringLiteral("chest"),  QStringLiteral("shoulders"),
                                    QStringLiteral("abs"),    QStringLiteral("glutes"),
                                    QStringLiteral("biceps"), QStringLiteral("quads"),
                                    QStringLiteral("calves")};
    return groups;
}

// Group names are compared with case, and a listed name that the drawing lacks has no effect. A
// matched start tag is replaced whole, so an attribute it had that is not written again here is
// lost.
QByteArray olcumBodySvg(const QStringList &groups, const QColor &highlight, const QColor &plain,
                        const QColor &outline, const QColor &fill)
{
    QFile file(QStringLiteral(":/diyetisyen/human_body.svg"));
    // An empty result leaves the renderer with nothing to draw, and the view stays blank.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString svg = QString::fromUtf8(file.readAll());
    // Each group's start tag carries its colours; the drawing is recoloured tag by tag.
    static const QRegularExpression groupTag(QStringLiteral("<g id=\"([A-Za-z]+)\"[^>]*>"));
    QString out;
    qsizetype last = 0;
    // Copies the text between the tags and swaps the tags themselves. With a first tag at 100 to
    // 130, characters 0 to 99 are copied, the new tag is appended and `last` becomes 130, where
    // the next copy starts.
    for (auto it = groupTag.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString id = match.captured(1);
        QString tag;
        if (id == QLatin1StringView("outline"))
            tag = QStringLiteral("<g id=\"outline\" fill=\"%1\" stroke=\"%2\" stroke-width=\"2\">")
                      .arg(bmColor(fill), bmColor(outline));
        else
            tag = QStringLiteral("<g id=\"%1\" fill=\"%2\" fill-opacity=\"%3\" stroke=\"%4\" "
                                 "stroke-width=\"1\">")
                      .arg(id, bmColor(groups.contains(id) ? highlight : plain),
                           groups.contains(id) ? QStringLiteral("1") : QStringLiteral("0.22"),
                           bmColor(outline));
        out += QStringView(svg).mid(last, match.capturedStart() - last);
        out += tag;
        last = match.capturedEnd();
    }
    // The rest after the last tag; if no tag matched, this is the whole drawing unchanged.
    out += QStringView(svg).mid(last);
    return out.toUtf8();
}

// The colours are read once, here. The fit to the viewport is left to resizeEvent, as the final
// size is not known yet.
OlcumBodyMap::OlcumBodyMap(const QStringList &groups, QWidget *parent)
    : QGraphicsView(parent)
    , m_groups(groups)
    , m_renderer(new QSvgRenderer(this))
{
    setObjectName(QStringLiteral("olcumBodyMap"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_renderer->load(olcumBodySvg(m_groups, colors.primary, colors.onSurface,
                                  colors.outlineOrFallback(), colors.surface));
    auto *scene = new QGraphicsScene(this);
    m_item = new BmItem(m_renderer);
    scene->addItem(m_item);
    // A fixed scene rectangle keeps the scrollable area equal to the drawing.
    scene->setSceneRect(m_item->boundingRect());
    setScene(scene);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background:transparent;"));
    // Dragging moves the drawing when it is zoomed beyond the viewport; at a size that fits there
    // is nothing to scroll.
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The renderer is an earlier child of the view than the scene, so leaving both to QObject's child
// cleanup would destroy the renderer while the item still points to it. Deleting the scene also
// deletes the item.
OlcumBodyMap::~OlcumBodyMap()
{
    // The item paints through the renderer, which the view owns: the scene goes first.
    delete scene();
}

void OlcumBodyMap::zoomBy(qreal factor)
{
    // Clamping the stored zoom means that surplus steps are not saved up: at 3.0, one step back
    // takes effect at once.
    m_zoom = std::clamp(m_zoom * factor, minZoom, maxZoom);
    applyTransform();
}

void OlcumBodyMap::applyTransform()
{
    const QRectF drawing = m_item->boundingRect();
    // Guards the divisions below against an empty drawing and skips a viewport that has no area.
    if (drawing.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0)
        return;
    const qreal fit =
        std::min(viewport()->width() / drawing.width(), viewport()->height() / drawing.height());
    setTransform(QTransform::fromScale(fit * m_zoom, fit * m_zoom));
}

void OlcumBodyMap::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    // No vertical movement, as with a sideways wheel: the base class scrolls instead.
    if (steps == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // The sign alone counts, not the distance, and one step down undoes one step up. From 1.0,
    // seven steps up reach about 2.66 and the eighth is clamped to 3.0.
    zoomBy(steps > 0 ? 1.15 : 1 / 1.15);
    event->accept();
}

// Fits the drawing to the new viewport and keeps the user's zoom factor.
void OlcumBodyMap::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    applyTransform();
}

// Goes through the scene to viewport pixels, so the result includes scale and scroll position and
// holds until either changes.
QPoint OlcumBodyMap::viewPoint(QPointF drawingPoint) const
{
    return mapFromScene(m_item->mapToScene(drawingPoint));
}

} // namespace diyetisyen
