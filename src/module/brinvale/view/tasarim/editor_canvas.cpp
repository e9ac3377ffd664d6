#include "module/brinvale/view/tasarim/editor_canvas.h"

#include "template/theme/theme_access.h"
#include "widget/style/icons.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace brinvale::tasarim {

namespace {

// One flag for every canvas, as a held key is held for the whole program.
bool g_canvasShiftHeld = false;

constexpr double kCanvasHandlePx = 9;
constexpr double kCanvasFrameWidth = 1.2;

const tmpl::ColorScheme &canvasColors()
{
    return tmpl::getColors();
}

Qt::CursorShape handleCursor(Handle handle)
{
    switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::TopCentre:
    case Handle::BottomCentre:
        return Qt::SizeVerCursor;
    case Handle::CentreLeft:
    case Handle::CentreRight:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

//! Where a handle sits on a box of `size`, as fractions of it.
QPointF handleFraction(Handle handle)
{
    switch (handle) {
    case Handle::TopLeft:
        return {0, 0};
    case Handle::TopCentre:
        return {0.5, 0};
    case Handle::TopRight:
        return {1, 0};
    case Handle::CentreLeft:
        return {0, 0.5};
    case Handle::CentreRight:
        return {1, 0.5};
    case Handle::BottomLeft:
        return {0, 1};
    case Handle::BottomCentre:
        return {0.5, 1};
    case Handle::BottomRight:
        return {1, 1};
    }
    return {};
}

//! One resize handle, centred on `centre`.
void paintHandle(QPainter &painter, QPointF centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(canvasColors().primary, 1));
    painter.setBrush(canvasColors().surface);
    const QRectF box(centre - QPointF(kCanvasHandlePx / 2, kCanvasHandlePx / 2),
                     QSizeF(kCanvasHandlePx, kCanvasHandlePx));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
    painter.restore();
}

} // namespace

// --- Scene items -------------------------------------------------------------------------

class PageItem : public QGraphicsItem
{
public:
    explicit PageItem(CanvasView *view)
        : m_view(view)
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setZValue(-1);
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
        // A layer moving over the page shows the page as it was drawn.
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    void setSize(QSizeF size)
    {
        prepareGeometryChange();
        m_size = size;
    }
    QSizeF size() const { return m_size; }
    QRectF boundingRect() const override
    {
        return QRectF(QPointF(), m_size).adjusted(-16, -12, 16, 22);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        const QRectF page(QPointF(), m_size);
        painter->setPen(Qt::NoPen);
        // A layer moving on the page repaints its own small area: the page's colour alone.
        if (page.adjusted(-1, -1, 1, 1).contains(option->exposedRect)) {
            painter->fillRect(option->exposedRect, m_view->controller()->model().backgroundColor());
            return;
        }
        // A soft shadow, 4 pixels down: layers of a dark colour fading out.
        QColor shadow = canvasColors().shadow.isValid() ? canvasColors().shadow : Qt::black;
        for (int i = 7; i >= 1; --i) {
            shadow.setAlphaF(0.18 / 7);
            painter->setBrush(shadow);
            painter->drawRoundedRect(
                QRectF(QPointF(), m_size).translated(0, 4).adjusted(-i * 2, -i * 2, i * 2, i * 2),
                i * 2, i * 2);
        }
        painter->setBrush(m_view->controller()->model().backgroundColor());
        painter->drawRect(QRectF(QPointF(), m_size));
    }

private:
    CanvasView *m_view;
    QSizeF m_size;
};

//! The parent of the layer items; draws nothing of its own. Its bounds reach far past any page,
//! so that it holds every layer inside them: hiding or showing it repaints that one area of the
//! view and leaves each layer's kept picture in place.
class LayersItem : public QGraphicsItem
{
public:
    LayersItem()
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setFlag(QGraphicsItem::ItemContainsChildrenInShape);
    }
    QRectF boundingRect() const override { return {-1e6, -1e6, 2e6, 2e6}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

//! One snap guide across the page: a thin item of its own, so that a guide that comes, goes
//! or moves repaints its own strip of the page and never the rectangle between two guides.
class GuideLineItem : public QGraphicsItem
{
public:
    explicit GuideLineItem(Qt::Orientation orientation)
        : m_orientation(orientation)
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setZValue(1e9);
        hide();
    }
    //! Spans `length` pixels of the page.
    void setLength(double length)
    {
        if (length == m_length)
            return;
        prepareGeometryChange();
        m_length = length;
    }
    QRectF boundingRect() const override
    {
        return m_orientation == Qt::Vertical ? QRectF(-1, 0, 2, m_length)
                                             : QRectF(0, -1, m_length, 2);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // A filled strip under a clip of its own: the paint engine fills whole rows where, under
        // the exposed region alone, it would walk the region line by line down the page.
        const QRectF line =
            m_orientation == Qt::Vertical ? QRectF(0, 0, 1, m_length) : QRectF(0, 0, m_length, 1);
        painter->setClipRect(line, Qt::IntersectClip);
        painter->fillRect(line, canvasColors().error);
    }

private:
    Qt::Orientation m_orientation;
    double m_length = 0;
};

class HandleItem : public QGraphicsItem
{
public:
    HandleItem(CanvasView *view, Handle handle, QGraphicsItem *parent)
        : QGraphicsItem(parent)
        , m_view(view)
        , m_handle(handle)
    {
        setCursor(handleCursor(handle));
        setZValue(1);
        // A moving layer carries its handles along: each shows the picture it kept.
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    Handle handle() const { return m_handle; }
    QRectF boundingRect() const override
    {
        return QRectF(-kCanvasHandlePx / 2, -kCanvasHandlePx / 2, kCanvasHandlePx, kCanvasHandlePx);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        paintHandle(*painter, QPointF());
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    CanvasView *m_view;
    Handle m_handle;
    std::optional<BoxMm> m_start;
    QPointF m_pressScene;
};

class LayerItem : public QGraphicsItem
{
public:
    LayerItem(CanvasView *view, QString id)
        : m_view(view)
        , m_id(std::move(id))
    {
        // A move redraws the picture it kept; only a change of the layer draws it anew.
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }

    const QString &id() const { return m_id; }
    //! The layer shown: looked up by id when the whole document changed (an undo makes new
    //! layers), kept in between, so that painting and hit tests never search the list.
    widget::LayerBase *layer() const { return m_layer; }

    //! Takes the layer's box, stacking place, selection and look as they are now; `layer` is
    //! the document's layer of this id when the document changed as a whole.
    void sync(int stackIndex, widget::LayerBase *layer = nullptr, bool contentChanged = true)
    {
        if (layer && layer != m_layer) {
            prepareGeometryChange();
            m_layer = layer;
        }
        const widget::LayerBase *shown = m_layer;
        if (!shown)
            return;
        // A change of the whole document (a commit, an undo, a field of the kind's editor) keeps
        // the kept picture of every layer that looks as before: the next drag over them blits.
        if (contentChanged) {
            QByteArray look = lookOf(*shown);
            contentChanged = look != m_look;
            m_look = std::move(look);
        }
        const double scale = m_view->controller()->scale();
        const QSizeF size(shown->widthMm * scale, shown->heightMm * scale);
        if (size != m_size) {
            prepareGeometryChange();
            m_size = size;
            contentChanged = true;
        }
        // On whole pixels, so that a move shows the kept picture where a fraction would draw it
        // anew (half a pixel at most on screen; printing draws from the document).
        const QPointF at = m_view->scenePointOf(shown->xMm, shown->yMm);
        setPos(std::round(at.x()), std::round(at.y()));
        if (stackIndex >= 0)
            setZValue(stackIndex);
        setVisible(shown->visible);
        const Qt::CursorShape cursorShape = shown->locked ? Qt::ArrowCursor : Qt::SizeAllCursor;
        if (!hasCursor() || cursor().shape() != cursorShape)
            setCursor(cursorShape);
        syncSelection();
        if (contentChanged)
            update();
    }
    //! What the picture of `layer` depends on besides its place.
    static QByteArray lookOf(const widget::LayerBase &layer)
    {
        QByteArray look = layer.type().toUtf8();
        look += layer.dataToJson().toJson(core::OrderedJsonObject::Format::Compact);
        look += QByteArray::number(layer.rotation) + ' ' + QByteArray::number(layer.opacity) + ' ' +
                QByteArray::number(int(layer.locked));
        return look;
    }
    void syncSelection()
    {
        const widget::LayerBase *shown = layer();
        const bool selected = m_view->controller()->isSelected(m_id);
        const bool handles = shown && selected && !shown->locked;
        // Only a selected layer has handles: the scene keeps no hidden ones for every layer.
        if (handles && m_handles.isEmpty()) {
            for (const Handle handle : kHandles) {
                auto *item = new HandleItem(m_view, handle, this);
                item->setVisible(!m_carryingHandles);
                m_handles.append(item);
            }
        } else if (!handles && !m_handles.isEmpty() && !m_handleGesture) {
            qDeleteAll(m_handles);
            m_handles.clear();
        }
        for (HandleItem *item : std::as_const(m_handles)) {
            const QPointF at = handleFraction(item->handle());
            item->setPos(at.x() * m_size.width(), at.y() * m_size.height());
        }
        if (selected != m_selectedShown) {
            m_selectedShown = selected;
            update();
        }
    }

    //! While the layer is dragged its handles are drawn as part of its own picture, so that a
    //! step moves one picture and not nine; their items hide until the drag ends.
    void setCarryingHandles(bool carrying)
    {
        if (carrying == m_carryingHandles)
            return;
        prepareGeometryChange();
        m_carryingHandles = carrying;
        for (HandleItem *item : std::as_const(m_handles))
            item->setVisible(!carrying);
        update();
    }

    QRectF boundingRect() const override
    {
        // The content turns about the box centre: its bounds are the turned box's.
        const QRectF box(QPointF(), m_size);
        if (m_carryingHandles && !m_handles.isEmpty())
            return contentBounds().united(
                box.adjusted(-kCanvasHandlePx / 2 - 1, -kCanvasHandlePx / 2 - 1,
                             kCanvasHandlePx / 2 + 1, kCanvasHandlePx / 2 + 1));
        return contentBounds();
    }
    QRectF contentBounds() const
    {
        const QRectF box(QPointF(), m_size);
        const widget::LayerBase *shown = layer();
        QRectF bounds = box;
        if (shown && shown->rotation != 0) {
            QTransform turn;
            turn.translate(box.center().x(), box.center().y());
            turn.rotate(shown->rotation);
            turn.translate(-box.center().x(), -box.center().y());
            bounds = turn.mapRect(box);
        }
        return bounds.united(box).adjusted(-2, -2, 2, 2);
    }
    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(QRectF(QPointF(), m_size));
        return path;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const widget::LayerBase *shown = layer();
        if (!shown)
            return;
        const QRectF box(QPointF(), m_size);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(std::clamp(shown->opacity, 0.0, 1.0));
        if (shown->rotation != 0) {
            painter->translate(box.center());
            painter->rotate(shown->rotation);
            painter->translate(-box.center());
        }
        shown->paint(*painter, m_size, m_view->controller()->scale());
        painter->restore();
        if (m_view->controller()->isSelected(m_id)) {
            painter->setPen(QPen(shown->locked ? canvasColors().outline : canvasColors().primary,
                                 kCanvasFrameWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box);
        }
        if (shown->locked) {
            QColor scrim = canvasColors().scrim.isValid() ? canvasColors().scrim : Qt::black;
            scrim.setAlphaF(0.6);
            const QRectF badge(2, 2, 16, 16);
            painter->fillRect(badge, scrim);
            widget::style::paintIcon(*painter, badge, widget::IconData{0xe897},
                                     canvasColors().onPrimary, 12);
        }
        if (m_carryingHandles) {
            for (const HandleItem *item : std::as_const(m_handles))
                paintHandle(*painter, item->pos());
        }
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        m_pressScene = event->scenePos();
        m_dragging = false;
        m_start.reset();
        m_snapLines.reset();
        // The lines to snap to are gathered now, before the pointer moves: a drag step only
        // looks them up.
        if (const widget::LayerBase *pressed = layer(); pressed && !pressed->locked) {
            const widget::TasarimModel &model = m_view->controller()->model();
            std::vector<const widget::LayerBase *> others;
            others.reserve(model.layers.size());
            for (const widget::LayerPtr &other : model.layers) {
                if (other.get() != pressed && other->visible)
                    others.push_back(other.get());
            }
            m_snapLines.emplace(model.pageWidthMm, model.pageHeightMm, others);
            m_view->beginGesture(this);
        }
        event->accept();
    }
    bool sceneEvent(QEvent *event) override
    {
        // A grab that ends without a release (a popup, the window losing the pointer) ends
        // the gesture's picture too.
        if (event->type() == QEvent::UngrabMouse)
            m_view->endGesture();
        return QGraphicsItem::sceneEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        EditorController *controller = m_view->controller();
        widget::LayerBase *moved = layer();
        if (!moved || moved->locked)
            return;
        if (!m_dragging) {
            m_dragging = true;
            m_start = QPointF(moved->xMm, moved->yMm);
            if (!controller->isSelected(m_id))
                controller->selectOnly(m_id);
        }
        const double scale = controller->scale();
        const QPointF delta = (event->scenePos() - m_pressScene) / scale;
        const double x = m_start->x() + delta.x();
        const double y = m_start->y() + delta.y();
        if (!controller->snapEnabled()) {
            controller->updateLayerBounds(m_id, {.xMm = x, .yMm = y});
            m_view->setGuides(std::nullopt);
            return;
        }
        if (!m_snapLines)
            m_snapLines.emplace(controller->model().pageWidthMm, controller->model().pageHeightMm,
                                std::vector<const widget::LayerBase *>());
        const SnapEngine engine{controller->model().pageWidthMm, controller->model().pageHeightMm,
                                scale};
        const SnapResult snapped =
            engine.snapPosition(moved->widthMm, moved->heightMm, *m_snapLines, x, y);
        controller->updateLayerBounds(m_id, {.xMm = snapped.xMm, .yMm = snapped.yMm});
        m_view->setGuides(snapped);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        EditorController *controller = m_view->controller();
        m_view->endGesture();
        if (!m_dragging) {
            const bool shift = CanvasView::shiftHeld() || (event->modifiers() & Qt::ShiftModifier);
            shift ? controller->toggleSelect(m_id) : controller->selectOnly(m_id);
            return;
        }
        m_dragging = false;
        m_start.reset();
        m_snapLines.reset();
        m_view->setGuides(std::nullopt);
        controller->commit();
    }

private:
    CanvasView *m_view;
    QString m_id;
    widget::LayerBase *m_layer = nullptr;
    QSizeF m_size;
    QByteArray m_look;
    QList<HandleItem *> m_handles;
    //! A handle is being dragged: its item stays until the gesture ends.
    bool m_handleGesture = false;
    bool m_carryingHandles = false;

    friend class HandleItem;
    bool m_selectedShown = false;
    bool m_dragging = false;
    std::optional<QPointF> m_start;
    //! The lines to snap to, gathered when the drag starts.
    std::optional<SnapLines> m_snapLines;
    QPointF m_pressScene;
};

void HandleItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const widget::LayerBase *layer = static_cast<LayerItem *>(parentItem())->layer();
    if (!layer || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_start = BoxMm{layer->xMm, layer->yMm, layer->widthMm, layer->heightMm};
    m_pressScene = event->scenePos();
    static_cast<LayerItem *>(parentItem())->m_handleGesture = true;
    event->accept();
}

void HandleItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_start)
        return;
    EditorController *controller = m_view->controller();
    const QPointF delta = (event->scenePos() - m_pressScene) / controller->scale();
    const BoxMm box = resizedBox(*m_start, m_handle, delta.x(), delta.y());
    const QString id = static_cast<LayerItem *>(parentItem())->id();
    controller->updateLayerBounds(
        id, {.xMm = box.xMm, .yMm = box.yMm, .widthMm = box.widthMm, .heightMm = box.heightMm});
    m_view->setGuides(std::nullopt);
}

void HandleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (!m_start)
        return;
    m_start.reset();
    static_cast<LayerItem *>(parentItem())->m_handleGesture = false;
    m_view->setGuides(std::nullopt);
    // Last: the commit touches no selection, so this handle stays.
    m_view->controller()->commit();
}

// --- Ruler -------------------------------------------------------------------------------

Ruler::Ruler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize Ruler::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

void Ruler::setState(double pxPerMm, double originPx, QList<double> highlightsMm,
                     std::optional<double> cursorMm)
{
    if (pxPerMm == m_pxPerMm && originPx == m_originPx && highlightsMm == m_highlights &&
        cursorMm == m_cursor)
        return;
    if (pxPerMm != m_pxPerMm || originPx != m_originPx) {
        m_pxPerMm = pxPerMm;
        m_originPx = originPx;
        m_highlights = std::move(highlightsMm);
        m_cursor = cursorMm;
        update();
        return;
    }
    // Only the marks moved: the strips of those that left and of those that came are drawn
    // again, in one piece when they lie close together (a dragged layer's edges and the
    // pointer over it).
    QList<double> changed;
    const auto differ = [&changed](const QList<double> &from, const QList<double> &to) {
        for (const double value : from) {
            if (!to.contains(value))
                changed.append(value);
        }
    };
    QList<double> before = m_highlights;
    if (m_cursor)
        before.append(*m_cursor);
    QList<double> after = highlightsMm;
    if (cursorMm)
        after.append(*cursorMm);
    differ(before, after);
    differ(after, before);
    m_highlights = std::move(highlightsMm);
    m_cursor = cursorMm;
    if (changed.isEmpty())
        return;
    const double length = m_orientation == Qt::Horizontal ? width() : height();
    const auto strip = [&](double from, double to) {
        const int first = int(std::floor(std::max(-2.0, from))) - 2;
        const int last = int(std::ceil(std::min(length + 2, to))) + 2;
        if (last < first)
            return;
        update(m_orientation == Qt::Horizontal ? QRect(first, 0, last - first + 1, kThickness)
                                               : QRect(0, first, kThickness, last - first + 1));
    };
    for (double &value : changed)
        value = m_originPx + value * m_pxPerMm;
    const auto [low, high] = std::minmax_element(changed.cbegin(), changed.cend());
    if (*high - *low < 160) {
        strip(*low, *high);
        return;
    }
    for (const double at : std::as_const(changed))
        strip(at, at);
}

void Ruler::paintEvent(QPaintEvent *event)
{
    const tmpl::ColorScheme &colors = canvasColors();
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double length = horizontal ? width() : height();
    const double t = kThickness;
    // The ticks and numbers change with the zoom and the scroll position only; a moving layer
    // or pointer redraws its marks over the kept picture.
    const qreal ratio = devicePixelRatioF();
    if (m_ticks.size() != size() * ratio || m_ticksPxPerMm != m_pxPerMm ||
        m_ticksOriginPx != m_originPx) {
        m_ticks = QPixmap(size() * ratio);
        m_ticks.setDevicePixelRatio(ratio);
        m_ticksPxPerMm = m_pxPerMm;
        m_ticksOriginPx = m_originPx;
        QPainter ticks(&m_ticks);
        paintTicks(ticks, length);
    }
    QPainter painter(this);
    for (const QRect &part : event->region())
        painter.drawPixmap(part, m_ticks, QRectF(part.topLeft() * ratio, part.size() * ratio));
    const auto across = [&](double p, const QColor &color, double width) {
        if (p < 0 || p > length)
            return;
        painter.setPen(QPen(color, width));
        if (horizontal)
            painter.drawLine(QPointF(p, 0), QPointF(p, t));
        else
            painter.drawLine(QPointF(0, p), QPointF(t, p));
    };
    for (const double value : std::as_const(m_highlights))
        across(value * m_pxPerMm + m_originPx, colors.primary, 1.4);
    if (m_cursor)
        across(m_originPx + *m_cursor * m_pxPerMm, colors.secondary, 1);
}

void Ruler::paintTicks(QPainter &painter, double length)
{
    const tmpl::ColorScheme &colors = canvasColors();
    const bool horizontal = m_orientation == Qt::Horizontal;
    const double t = kThickness;
    painter.fillRect(rect(), colors.surface);
    const QColor muted =
        colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : colors.onSurface;
    painter.setPen(QPen(colors.outline, 1));
    if (horizontal)
        painter.drawLine(QPointF(0, t - 0.5), QPointF(length, t - 0.5));
    else
        painter.drawLine(QPointF(t - 0.5, 0), QPointF(t - 0.5, length));

    QFont font = this->font();
    font.setPixelSize(12); // 9 points at 96 dpi
    painter.setFont(font);
    QColor minor = muted;
    minor.setAlphaF(0.5);
    const QFontMetrics metrics(font);
    for (const RulerTick &tick : rulerTicks(m_pxPerMm, m_originPx, length)) {
        const double p = tick.positionPx;
        const double tickLength = (tick.major ? 0.55 : 0.3) * t;
        painter.setPen(QPen(tick.major ? muted : minor, tick.major ? 1 : 0.5));
        if (horizontal)
            painter.drawLine(QPointF(p, t), QPointF(p, t - tickLength));
        else
            painter.drawLine(QPointF(t, p), QPointF(t - tickLength, p));
        if (!tick.major)
            continue;
        painter.setPen(muted);
        // Numbers read left to right on both rulers, never turned.
        const QPointF at = horizontal ? QPointF(p + 2, 1) : QPointF(1, p + 2);
        painter.drawText(QRectF(at, QSizeF(60, metrics.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tick.label);
    }
}

// --- View --------------------------------------------------------------------------------

CanvasView::CanvasView(EditorController *controller, QWidget *parent)
    : QGraphicsView(parent)
    , m_controller(controller)
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("tasarimCanvas"));
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setLayoutDirection(Qt::LeftToRight);
    // Each item smooths its own drawing; the view blits the kept pictures as they are.
    setRenderHint(QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The scheme has no lower surface container: a shade below the surface stands for it.
    setBackgroundBrush(canvasColors().surface.darker(canvasColors().dark ? 80 : 106));
    // The view fills what it repaints with that brush: the viewport's own fill beneath it
    // would paint every exposed pixel twice.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_page = new PageItem(this);
    m_scene->addItem(m_page);
    m_layers = new LayersItem;
    m_scene->addItem(m_layers);
    connect(controller, &EditorController::changed, this, &CanvasView::sync);
    syncAll();
}

bool CanvasView::shiftHeld()
{
    return g_canvasShiftHeld;
}

QPointF CanvasView::scenePointOf(double xMm, double yMm) const
{
    return {kMarginPx + xMm * m_controller->scale(), kMarginPx + yMm * m_controller->scale()};
}

std::optional<QPointF> CanvasView::cursorMm() const
{
    if (!m_cursorScene)
        return std::nullopt;
    return (*m_cursorScene - QPointF(kMarginPx, kMarginPx)) / m_controller->scale();
}

void CanvasView::setGuides(std::optional<SnapResult> guides)
{
    m_guides = std::move(guides);
    // Each guide line is an item of its own: one that stays put repaints nothing, one that
    // comes, goes or moves repaints its own strip.
    const double scale = m_controller->scale();
    const auto place = [&](QList<GuideLineItem *> &items, Qt::Orientation orientation,
                           const QList<double> &lines) {
        const QSizeF page = m_page->size();
        while (items.size() < lines.size()) {
            auto *item = new GuideLineItem(orientation);
            item->setLength(orientation == Qt::Vertical ? page.height() : page.width());
            m_scene->addItem(item);
            items.append(item);
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            GuideLineItem *item = items.at(i);
            if (i >= lines.size()) {
                item->hide();
                continue;
            }
            // On a whole pixel, as the layers are: the line is one crisp pixel wide.
            const double across = std::round(kMarginPx + lines.at(i) * scale);
            const QPointF at = orientation == Qt::Vertical ? QPointF(across, kMarginPx)
                                                           : QPointF(kMarginPx, across);
            if (item->pos() != at)
                item->setPos(at);
            item->show();
        }
    };
    place(m_guidesX, Qt::Vertical, m_guides ? m_guides->guidesX : QList<double>());
    place(m_guidesY, Qt::Horizontal, m_guides ? m_guides->guidesY : QList<double>());
}

void CanvasView::beginGesture(LayerItem *moving)
{
    endGesture();
    // The page and every other layer stand still while one moves: drawn once into a picture
    // the view lays under the moving layer, so that a step repaints that layer alone and never
    // walks the other items.
    const QRectF area = m_scene->sceneRect();
    const qreal ratio = devicePixelRatioF();
    QPixmap backdrop((area.size() * ratio).toSize());
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(backgroundBrush().color());
    // Left out of the picture by its opacity: hiding it would end the pointer's grab.
    moving->setOpacity(0);
    {
        QPainter painter(&backdrop);
        painter.setRenderHints(renderHints());
        m_scene->render(&painter, QRectF(QPointF(), area.size()), area);
    }
    moving->setOpacity(1);
    m_backdrop = std::move(backdrop);
    m_gestureItem = moving;
    // The pressed layer stands alone for the gesture and the rest hides as one item under its
    // picture; hiding the pressed layer itself would end the pointer's grab.
    moving->setParentItem(nullptr);
    moving->setCarryingHandles(true);
    m_layers->setVisible(false);
    m_page->setVisible(false);
}

void CanvasView::endGesture()
{
    if (m_backdrop.isNull())
        return;
    m_backdrop = QPixmap();
    m_page->setVisible(true);
    // Shown before the pressed layer goes back under it: a hidden parent would hide the layer
    // and end the pointer's grab (a click that selects ends one gesture and starts another).
    m_layers->setVisible(true);
    if (m_gestureItem) {
        m_gestureItem->setCarryingHandles(false);
        m_gestureItem->setParentItem(m_layers);
    }
    m_gestureItem = nullptr;
}

LayerItem *CanvasView::itemOf(const QString &id) const
{
    LayerItem *item = m_items.value(id);
    // Under a gesture's picture the layers' parent is hidden: a layer counts as shown by its own
    // flag.
    return item && item->isVisibleTo(item->parentItem()) ? item : nullptr;
}

void CanvasView::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (m_backdrop.isNull()) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    // Each exposed piece is copied under a clip of its own: under the exposed region as a whole
    // the paint engine walks it line by line (a guide down the page is hundreds of lines) where
    // a plain rectangle is a copy of rows.
    // Beyond the scene (a viewport wider or taller than the page and its margin) the picture has
    // nothing: the view's own fill shows there.
    const qreal ratio = m_backdrop.devicePixelRatio();
    const QRectF scene = m_scene->sceneRect();
    const auto copy = [&](const QRectF &area) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        const QRectF inside = area & scene;
        if (inside != area)
            painter->fillRect(area, backgroundBrush());
        if (!inside.isEmpty())
            painter->drawPixmap(
                inside, m_backdrop,
                QRectF((inside.topLeft() - scene.topLeft()) * ratio, inside.size() * ratio));
        painter->restore();
    };
    if (m_exposed.isEmpty()) {
        copy(rect);
        return;
    }
    for (const QRect &piece : m_exposed) {
        const QRectF area = mapToScene(piece).boundingRect() & rect;
        if (!area.isEmpty())
            copy(area);
    }
}

void CanvasView::paintEvent(QPaintEvent *event)
{
    m_exposed = event->region();
    QGraphicsView::paintEvent(event);
    m_exposed = QRegion();
}

void CanvasView::layoutScene()
{
    const widget::TasarimModel &model = m_controller->model();
    m_scale = m_controller->scale();
    const QSizeF page(model.pageWidthMm * m_scale, model.pageHeightMm * m_scale);
    m_scene->setSceneRect(0, 0, page.width() + 2 * kMarginPx, page.height() + 2 * kMarginPx);
    m_page->setPos(kMarginPx, kMarginPx);
    m_page->setSize(page);
    m_page->update();
    for (GuideLineItem *line : std::as_const(m_guidesX))
        line->setLength(page.height());
    for (GuideLineItem *line : std::as_const(m_guidesY))
        line->setLength(page.width());
    setGuides(m_guides);
}

void CanvasView::syncAll()
{
    // A change of the whole document ends the picture of the still part.
    endGesture();
    layoutScene();
    QSet<QString> present;
    const auto &layers = m_controller->model().layers;
    for (int i = 0; i < int(layers.size()); ++i) {
        const QString &id = layers[size_t(i)]->id;
        present.insert(id);
        LayerItem *item = m_items.value(id);
        if (!item) {
            item = new LayerItem(this, id);
            item->setParentItem(m_layers);
            m_items.insert(id, item);
        }
        item->sync(i, layers[size_t(i)].get());
    }
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_items.erase(it);
    }
    emit rulersStale();
}

void CanvasView::sync()
{
    const EditorChange &change = m_controller->lastChange();
    switch (change.kind) {
    case EditorChange::Kind::Bounds:
        if (LayerItem *item = m_items.value(change.layerId))
            item->sync(-1, nullptr, false);
        if (!m_inPointerMove)
            emit rulersStale();
        return;
    case EditorChange::Kind::Selection: {
        // The still part's picture shows the frames as they were: drawn again.
        LayerItem *moving = m_gestureItem;
        endGesture();
        for (LayerItem *item : std::as_const(m_items))
            item->syncSelection();
        if (moving)
            beginGesture(moving);
        emit rulersStale();
        return;
    }
    case EditorChange::Kind::View:
        if (m_controller->scale() != m_scale)
            syncAll();
        return;
    case EditorChange::Kind::Everything:
        syncAll();
        return;
    }
}

void CanvasView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        g_canvasShiftHeld = !event->isAutoRepeat();
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        m_controller->removeSelected();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        event->accept();
        widget::LayerBase *layer = m_controller->singleSelected();
        if (!layer)
            return;
        const bool shift = g_canvasShiftHeld || (event->modifiers() & Qt::ShiftModifier);
        const double step = shift ? 5 : 1;
        const int key = event->key();
        LayerBounds bounds;
        if (key == Qt::Key_Left)
            bounds.xMm = layer->xMm - step;
        else if (key == Qt::Key_Right)
            bounds.xMm = layer->xMm + step;
        else if (key == Qt::Key_Up)
            bounds.yMm = layer->yMm - step;
        else
            bounds.yMm = layer->yMm + step;
        m_controller->updateLayerBounds(layer->id, bounds);
        return;
    }
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void CanvasView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        g_canvasShiftHeld = false;
    QGraphicsView::keyReleaseEvent(event);
}

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    // The guides and the page lie over or under the layers but take no presses.
    bool onLayer = false;
    for (QGraphicsItem *hit : items(event->position().toPoint())) {
        if (hit->acceptedMouseButtons() == Qt::NoButton)
            continue;
        onLayer = dynamic_cast<LayerItem *>(hit) || dynamic_cast<HandleItem *>(hit);
        break;
    }
    if (!onLayer)
        m_controller->clearSelection();
    QGraphicsView::mousePressEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent *event)
{
    m_cursorScene = mapToScene(event->position().toPoint());
    // The rulers follow the pointer and the layer it moves once, after both.
    m_inPointerMove = true;
    QGraphicsView::mouseMoveEvent(event);
    m_inPointerMove = false;
    emit rulersStale();
}

void CanvasView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit rulersStale();
}

void CanvasView::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls; zoom has its own buttons.
    QGraphicsView::wheelEvent(event);
}

// --- Canvas ------------------------------------------------------------------------------

EditorCanvas::EditorCanvas(EditorController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_view(new CanvasView(controller, this))
    , m_top(new Ruler(Qt::Horizontal, this))
    , m_left(new Ruler(Qt::Vertical, this))
{
    // The page and its rulers read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *corner = new QLabel(QStringLiteral("mm"), this);
    corner->setAlignment(Qt::AlignCenter);
    corner->setFixedSize(Ruler::kThickness, Ruler::kThickness);
    const tmpl::ColorScheme &colors = canvasColors();
    corner->setStyleSheet(
        QStringLiteral("background:%1;color:%2;font-size:9pt;")
            .arg(colors.surface.darker(104).name(), colors.onSurfaceVariant.name()));
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_top, 0, 1);
    grid->addWidget(m_left, 1, 0);
    grid->addWidget(m_view, 1, 1);
    connect(m_view, &CanvasView::rulersStale, this, &EditorCanvas::updateRulers);
    updateRulers();
}

void EditorCanvas::updateRulers()
{
    const double scale = m_controller->scale();
    const QPoint origin =
        m_view->mapFromScene(QPointF(CanvasView::kMarginPx, CanvasView::kMarginPx));
    QList<double> xs;
    QList<double> ys;
    if (const widget::LayerBase *layer = m_controller->singleSelected()) {
        xs = {layer->xMm, layer->xMm + layer->widthMm / 2, layer->xMm + layer->widthMm};
        ys = {layer->yMm, layer->yMm + layer->heightMm / 2, layer->yMm + layer->heightMm};
    }
    const std::optional<QPointF> cursor = m_view->cursorMm();
    m_top->setState(scale, origin.x(), xs,
                    cursor ? std::optional<double>(cursor->x()) : std::nullopt);
    m_left->setState(scale, origin.y(), ys,
                     cursor ? std::optional<double>(cursor->y()) : std::nullopt);
}

} // namespace brinvale::tasarim
