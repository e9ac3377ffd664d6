/*
 * Draws the workflow graph as cards joined by curves and turns mouse input into signals. setGraph
 * matches cards to nodes by id and rebuilds the curves, while nodeChanged refreshes one card and
 * the curves that touch it. Cards are cached pictures, curves and grid live in the view's cached
 * background, and the moving dots and input dots are overlay items that read the canvas's own
 * containers by reference. The canvas never edits the graph: a drag or a new connection is only
 * emitted, and the picture follows when the graph's holder calls back.
 */
#include "module/intelligence/view/workflow/workflow_canvas.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "module/intelligence/view/workflow/workflow_schedule.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/style/icons.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace intelligence::workflow {

using core::Lang;

namespace {

// The grid covers 0 to 5000 on both axes. The margin lies around it, so the scene runs from -3000
// to 8000 and the edge of the canvas can still be panned to the middle of the view.
constexpr double kCanvasSize = 5000.0;
constexpr double kPanMargin = 3000.0;
constexpr double kPortRadius = 7.0;
// Number of segments; the arrays hold one point more, for both ends.
constexpr int kCurveSamples = 24;

// The two condition ports have their own colours; a plain output takes the colour of its source's
// type.
QColor portColour(OutputPort port, CanvasNodeType sourceType)
{
    switch (port) {
    case OutputPort::condTrue:
        return QColor(0x10B981);
    case OutputPort::condFalse:
        return QColor(0xEF4444);
    case OutputPort::out:
        break;
    }
    return nodeTypeColour(sourceType);
}

// The control points lie straight below the start and straight above the end, so the curve leaves
// downwards and enters from the top. WorkflowCurve::setEnds computes the same points for its
// samples and must change together with this.
QPainterPath curvePath(QPointF start, QPointF end)
{
    const double d = curveOffset(start, end);
    QPainterPath path(start);
    path.cubicTo(start + QPointF(0, d), end - QPointF(0, d), end);
    return path;
}

} // namespace

// An empty key gives an empty text instead of a lookup of the bare prefix; a key "x" is looked up
// as "c_x".
QString catalogueText(const QString &key)
{
    if (key.isEmpty())
        return {};
    const QString entry = QStringLiteral("c_") + key;
    return core::Lang::txt(entry);
}

WorkflowLook WorkflowLook::forTheme(bool dark)
{
    WorkflowLook look;
    look.dark = dark;
    if (dark) {
        look.canvas = QColor(0x0F131C);
        // White at 3 % over the canvas, mixed once: the grid is drawn opaque and unsmoothed.
        look.grid = QColor(0x161A23);
        look.card = QColor(0x1A1F2E);
        look.invalidCard = QColor(0x2B1C24);
        look.text = QColor(0xF3F4F6);
        look.mutedText = QColor(0xB4B6BC);
        look.bar = QColor(0x141824);
        look.barLine = QColor(0x262B3A);
    } else {
        look.canvas = QColor(0xF8FAFC);
        look.grid = QColor(0xEEF0F3);
        look.card = QColor(Qt::white);
        look.invalidCard = QColor(0xFEF2F2);
        look.text = QColor(0x111827);
        look.mutedText = QColor(0x6B7280);
        look.bar = QColor(Qt::white);
        look.barLine = QColor(0xE5E7EB);
    }
    return look;
}

WorkflowLook WorkflowLook::current()
{
    return forTheme(tmpl::ActiveTheme::instance().theme().isDark());
}

QColor nodeTypeColour(CanvasNodeType type)
{
    switch (type) {
    case CanvasNodeType::event:
        return QColor(0x6366F1);
    case CanvasNodeType::condition:
        return QColor(0xF59E0B);
    case CanvasNodeType::wait:
        return QColor(0x8B5CF6);
    case CanvasNodeType::action:
        break;
    }
    return QColor(0x10B981);
}

QString nodeTypeTitle(CanvasNodeType type)
{
    switch (type) {
    case CanvasNodeType::event:
        return Lang::txt(QStringLiteral("wf_type_event"));
    case CanvasNodeType::condition:
        return Lang::txt(QStringLiteral("wf_type_condition"));
    case CanvasNodeType::wait:
        return Lang::txt(QStringLiteral("wf_type_wait"));
    case CanvasNodeType::action:
        break;
    }
    return Lang::txt(QStringLiteral("islem"));
}

// `cron` matters only for an event; the other types ignore it.
char32_t nodeTypeGlyph(CanvasNodeType type, bool cron)
{
    const char *name = "play_arrow";
    switch (type) {
    case CanvasNodeType::event:
        name = cron ? "schedule" : "bolt";
        break;
    case CanvasNodeType::condition:
        name = "diamond";
        break;
    case CanvasNodeType::wait:
        name = "hourglass_empty";
        break;
    case CanvasNodeType::action:
        break;
    }
    return tmpl::MaterialIcon::codePoint(QString::fromLatin1(name));
}

char32_t nodeTypeGlyph(const CanvasNode &node)
{
    return nodeTypeGlyph(node.type,
                         node.type == CanvasNodeType::event &&
                             node.config.value(QStringLiteral("kind")).toString() == u"cron");
}

// Missing config values read as empty strings or arrays, so a node that has not been set up falls
// through to the hint that asks for a choice. The result is stored by the card, so it changes only
// when the card is shown again with a changed node.
QString nodeSubtitle(const CanvasNode &node)
{
    const QJsonObject &config = node.config;
    switch (node.type) {
    case CanvasNodeType::event:
        if (config.value(QStringLiteral("kind")).toString() == u"cron") {
            const QString key = config.value(QStringLiteral("croneEvent")).toString();
            if (key.isEmpty())
                return Lang::txt(QStringLiteral("wf_pick_schedule"));
            return catalogueText(key) + QStringLiteral(" • ") +
                   scheduleLabel(config.value(QStringLiteral("cronePattern")).toString());
        } else {
            const QString key = config.value(QStringLiteral("eventType")).toString();
            return key.isEmpty() ? Lang::txt(QStringLiteral("wf_pick_event")) : catalogueText(key);
        }
    case CanvasNodeType::condition: {
        const int count = int(config.value(QStringLiteral("conditions")).toArray().size());
        return count == 0
                   ? Lang::txt(QStringLiteral("wf_add_condition_hint"))
                   : Lang::txt(
                         QStringLiteral("wf_condition_count"),
                         {{QStringLiteral("count"), QString::number(count)},
                          {QStringLiteral("logic"),
                           config.value(QStringLiteral("logic")).toString(QStringLiteral("AND"))}});
    }
    // Any unit other than minutes or days is shown as hours, and so is a missing one. Going
    // through a variant lets a duration stored as text count too: "3" and 3 both give 3, and a
    // missing one gives 0.
    case CanvasNodeType::wait: {
        const QString unit = config.value(QStringLiteral("unit")).toString(QStringLiteral("hours"));
        const QString unitText = unit == u"minutes" ? Lang::txt(QStringLiteral("wf_unit_minutes"))
                                 : unit == u"days"  ? Lang::txt(QStringLiteral("gun"))
                                                    : Lang::txt(QStringLiteral("saat"));
        return Lang::txt(
            QStringLiteral("wf_wait_summary"),
            {{QStringLiteral("duration"),
              QString::number(config.value(QStringLiteral("duration")).toVariant().toLongLong())},
             {QStringLiteral("unit"), unitText}});
    }
    case CanvasNodeType::action:
        break;
    }
    const QString action = config.value(QStringLiteral("actionName")).toString();
    return action.isEmpty() ? Lang::txt(QStringLiteral("wf_pick_action")) : catalogueText(action);
}

// ---- items

class WorkflowNodeItem final : public QGraphicsItem
{
public:
    explicit WorkflowNodeItem(const WorkflowLook &look)
        : m_look(look)
    {
        // The card is painted into a picture that is reused while it moves, so a change of its
        // looks shows only after update().
        setCacheMode(DeviceCoordinateCache);
    }

    // Takes over a node's state and repaints only if something visible changed. m_shown sends the
    // first call down the full path even if the node happens to equal the default one.
    void show(const CanvasNode &node, bool valid, bool selected)
    {
        if (m_shown && valid == m_valid && selected == m_selected && node.type == m_node.type &&
            node.label == m_node.label && node.config == m_node.config) {
            // Only moved: the cached picture of the card stays good.
            m_node.position = node.position;
            setPos(node.position);
            return;
        }
        // Must come before m_node is replaced: boundingRect depends on the node's height, and the
        // scene has to note the old rectangle first.
        prepareGeometryChange();
        m_shown = true;
        m_node = node;
        m_valid = valid;
        m_selected = selected;
        m_subtitle = nodeSubtitle(node);
        setPos(node.position);
        update();
    }
    void setSelectedCard(bool selected)
    {
        if (selected != m_selected) {
            m_selected = selected;
            update();
        }
    }
    const CanvasNode &node() const { return m_node; }
    bool isValid() const { return m_valid; }

    // Takes a scene point, as the port positions include the node's place. A press within 12 units
    // (radius 7 plus 5) counts, so the target is larger than the dot drawn.
    std::optional<OutputPort> portAt(QPointF scenePoint) const
    {
        for (OutputPort port : m_node.ports()) {
            if (QLineF(m_node.outputPortPos(port), scenePoint).length() <= kPortRadius + 5)
                return port;
        }
        return std::nullopt;
    }

    QRectF boundingRect() const override
    {
        // The border's half width around the card, and the ports' dots below it.
        return QRectF(-2, -2, kCardWidth + 4, m_node.cardHeight() + kPortRadius + 4);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor colour = nodeTypeColour(m_node.type);
        const QColor red(0xEF4444);
        // Invalid wins over selected: such a card is red either way. A valid card gets the full
        // type colour when selected and a quarter of its strength otherwise.
        QColor edge = colour;
        if (!m_valid)
            edge = red;
        else if (!m_selected)
            edge.setAlphaF(0.25);
        const QRectF card(0, 0, kCardWidth, m_node.cardHeight());
        painter->setPen(QPen(edge, m_selected || !m_valid ? 2.5 : 1.5));
        painter->setBrush(m_valid ? m_look.card : m_look.invalidCard);
        painter->drawRoundedRect(card, 12, 12);
        // The type's badge with its icon, the title and the subtitle.
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_valid ? colour : red);
        painter->drawRoundedRect(QRectF(10, 12, 28, 28), 8, 8);
        widget::style::paintIcon(*painter, QRectF(10, 12, 28, 28),
                                 widget::IconData{nodeTypeGlyph(m_node)}, Qt::white, 18);
        painter->setPen(m_look.text);
        QFont font = painter->font();
        font.setPixelSize(13);
        font.setBold(true);
        painter->setFont(font);
        const QString title = m_node.label.isEmpty() ? nodeTypeTitle(m_node.type) : m_node.label;
        painter->drawText(
            QRectF(46, 10, kCardWidth - 70, 18), Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(title, Qt::ElideRight, int(kCardWidth - 70)));
        font.setBold(false);
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(m_look.mutedText);
        painter->drawText(QRectF(46, 28, kCardWidth - 56, 44), Qt::AlignLeft | Qt::TextWordWrap,
                          m_subtitle);
        if (!m_valid)
            widget::style::paintIcon(
                *painter, QRectF(kCardWidth - 26, 8, 18, 18),
                widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("warning"))}, red,
                16);
        // The output ports (the input dot is the canvas's overlay, filled as connections start).
        for (OutputPort port : m_node.ports()) {
            // Port positions are in scene coordinates while the painter works in the card's own,
            // so the node's place is taken off.
            const QPointF at = m_node.outputPortPos(port) - m_node.position;
            const QColor portFill = portColour(port, m_node.type);
            painter->setPen(QPen(m_look.card, 2));
            painter->setBrush(portFill);
            painter->drawEllipse(at, kPortRadius, kPortRadius);
            if (port != OutputPort::out) {
                painter->setPen(portFill);
                font.setPixelSize(10);
                font.setBold(true);
                painter->setFont(font);
                painter->drawText(QRectF(at.x() - 30, at.y() - 24, 60, 14), Qt::AlignCenter,
                                  port == OutputPort::condTrue
                                      ? Lang::txt(QStringLiteral("evet"))
                                      : Lang::txt(QStringLiteral("hayir")));
            }
        }
    }

private:
    // Refers to the canvas's m_look, which must outlive the card; setLook changes that object in
    // place and the cards need only a repaint.
    const WorkflowLook &m_look;
    CanvasNode m_node;
    QString m_subtitle;
    bool m_shown = false;
    bool m_valid = false;
    bool m_selected = false;
};

// One connection's curve, drawn into the canvas's cached background with the grid: a frame
// blits it, and only the region a moved curve leaves and enters is drawn again.
struct WorkflowCurve
{
    NodeConnection connection;
    QPainterPath path;
    QRectF bounds;
    QColor colour;
    //! Points along the curve and the length up to each, for the flowing dot.
    std::array<QPointF, kCurveSamples + 1> samples{};
    std::array<double, kCurveSamples + 1> lengths{};

    // Recomputes everything that depends on the ends. The bounds come from the control points, as
    // a cubic curve never leaves their hull, and the 5 added around them covers half of the 8 wide
    // glow. They decide which background region is redrawn, so they must not be smaller than what
    // paint draws.
    void setEnds(QPointF start, QPointF end)
    {
        path = curvePath(start, end);
        // The glow's half width and its round caps.
        bounds = path.controlPointRect().adjusted(-5, -5, 5, 5);
        const double d = curveOffset(start, end);
        const QPointF c1 = start + QPointF(0, d);
        const QPointF c2 = end - QPointF(0, d);
        double length = 0;
        // Evaluates the cubic at 25 evenly spaced values of t and adds up the straight distances
        // between them. Equal steps of t are not equal distances, hence the table of lengths that
        // pointAt searches.
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double t = double(i) / kCurveSamples;
            const double u = 1 - t;
            const QPointF at = start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                               end * (t * t * t);
            if (i > 0)
                length += QLineF(samples[i - 1], at).length();
            samples[i] = at;
            lengths[i] = length;
        }
    }
    //! The point at `t` × the curve's length.
    QPointF pointAt(double t) const
    {
        const double at = std::clamp(t, 0.0, 1.0) * lengths.back();
        // The search leaves out the first and the last entry, so the index lies between 1 and 24
        // and i - 1 is valid. With 24 segments of length 10, t = 0.48 gives 115.2; the first
        // length not below it is 120 at i = 12, and part is 0.52 of the way from sample 11 to 12.
        const auto next = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, at);
        const auto i = std::size_t(next - lengths.begin());
        const double span = lengths[i] - lengths[i - 1];
        // Segments have no length when both ends coincide; the test avoids a division by zero.
        const double part = span > 0 ? (at - lengths[i - 1]) / span : 0;
        return samples[i - 1] + (samples[i] - samples[i - 1]) * part;
    }
    // The wide faint stroke goes first so that the line lies on top of it.
    void paint(QPainter &painter, bool glow) const
    {
        if (glow) {
            QColor faint = colour;
            faint.setAlphaF(0.08);
            painter.setPen(QPen(faint, 8, Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(path);
        }
        QColor line = colour;
        line.setAlphaF(0.55);
        painter.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
};

// The input dots of every card but the event's, over the cards: filled at 10 % of the type's
// colour, at 30 % while a connection is being drawn, the change eased in over 150 ms. Kept out
// of the cards' pictures, so that the fill can change without drawing every card again.
class WorkflowInputDotsItem final : public QGraphicsItem
{
public:
    // Keeps a reference to the canvas's hash, so cards added or removed later are seen without
    // telling this item.
    explicit WorkflowInputDotsItem(const QHash<QString, WorkflowNodeItem *> &cards)
        : m_cards(cards)
    {
        // Without this flag exposedRect would be the whole bounding rectangle, and the culling in
        // paint would skip nothing.
        setFlag(ItemUsesExtendedStyleOption);
        // Above the cards, which keep the default 0, and below the flowing dots at 1.
        setZValue(0.5);
    }
    // Only stores the value; the caller has to ask for the repaint.
    void setFill(double fill) { m_fill = fill; }
    double fill() const { return m_fill; }

    // Spans the whole scene, so a moved card never changes this item's geometry.
    QRectF boundingRect() const override
    {
        return QRectF(-kPanMargin, -kPanMargin, kCanvasSize + 2 * kPanMargin,
                      kCanvasSize + 2 * kPanMargin);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        // Widened by 16, the radius of 15 plus half of the pen, so that a dot whose centre lies
        // just outside the exposed part still has its rim painted.
        const QRectF exposed = option->exposedRect.adjusted(-16, -16, 16, 16);
        for (const WorkflowNodeItem *card : m_cards) {
            const CanvasNode &node = card->node();
            if (node.type == CanvasNodeType::event || !exposed.contains(node.inputPoint()))
                continue;
            const QColor colour = nodeTypeColour(node.type);
            QColor fill = colour;
            fill.setAlphaF(m_fill);
            painter->setPen(QPen(card->isValid() ? colour : QColor(0xEF4444), 2));
            painter->setBrush(fill);
            painter->drawEllipse(node.inputPoint(), 15, 15);
        }
    }

private:
    const QHash<QString, WorkflowNodeItem *> &m_cards;
    double m_fill = 0.1;
};

// One dot for each curve, all at the same share of their curve's length. On a longer curve the dot
// therefore moves faster, and all arrive together.
class WorkflowDotsItem final : public QGraphicsItem
{
public:
    explicit WorkflowDotsItem(const std::vector<WorkflowCurve> &curves)
        : m_curves(curves)
    {
        setFlag(ItemUsesExtendedStyleOption);
        setZValue(1);
    }
    void setPhase(double phase) { m_phase = phase; }

    QRectF boundingRect() const override
    {
        return QRectF(-kPanMargin, -kPanMargin, kCanvasSize + 2 * kPanMargin,
                      kCanvasSize + 2 * kPanMargin);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        // Below half size a dot is a pixel or two: not drawn.
        if (option->levelOfDetailFromTransform(painter->worldTransform()) < 0.5)
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        const QRectF exposed = option->exposedRect.adjusted(-4, -4, 4, 4);
        for (const WorkflowCurve &curve : m_curves) {
            // The cheap bounds test comes first, so that the search along the curve runs only for
            // curves near the exposed part.
            if (!curve.bounds.intersects(exposed))
                continue;
            const QPointF at = curve.pointAt(m_phase);
            if (!exposed.contains(at))
                continue;
            painter->setBrush(curve.colour);
            painter->drawEllipse(at, 4, 4);
        }
    }

private:
    const std::vector<WorkflowCurve> &m_curves;
    double m_phase = 0;
};

// ---- the view

WorkflowCanvas::WorkflowCanvas(QWidget *parent)
    : QGraphicsView(parent)
    , m_look(WorkflowLook::current())
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("workflowCanvas"));
    // The canvas reads left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    m_scene->setSceneRect(-kPanMargin, -kPanMargin, kCanvasSize + 2 * kPanMargin,
                          kCanvasSize + 2 * kPanMargin);
    m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setScene(m_scene);
    setRenderHint(QPainter::Antialiasing);
    // Qt must not shift the view while scaling, since zoomBy works out its own shift afterwards.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    // A resize (the panel opening, the window laid out) keeps the middle in place.
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // The grid and the curves are kept as a picture of the viewport: a frame of flowing dots or
    // a moved card draws over it.
    setCacheMode(QGraphicsView::CacheBackground);
    viewport()->setAutoFillBackground(false);
    // The bars are hidden but still hold the position: panning and zooming set their values.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The item refers to m_curves itself, so the vector may be refilled but has to stay the same
    // object. The scene owns the item.
    m_dots = new WorkflowDotsItem(m_curves);
    m_scene->addItem(m_dots);
    m_inputDots = new WorkflowInputDotsItem(m_cards);
    m_scene->addItem(m_inputDots);
    m_dotFill.setDuration(150);
    connect(&m_dotFill, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_inputDots->setFill(value.toDouble());
        m_inputDots->update(mapToScene(viewport()->rect()).boundingRect());
    });
    connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, this,
            [this] { setLook(WorkflowLook::current()); });
    // Stays an empty path, and so invisible, except while a connection is being drawn.
    m_drawing = m_scene->addPath(QPainterPath());
    m_drawing->setZValue(2);
    m_eventHint = m_scene->addSimpleText(Lang::txt(QStringLiteral("wf_event_hint")));
    m_eventHint->setBrush(QColor(0xD97706));
    m_eventHint->setZValue(2);
    m_eventHint->hide();
    // Runs from 0 to 1 every two seconds without end; the value is the share of the curve the dots
    // have covered.
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(2000);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_dots->setPhase(value.toDouble());
        // Only what is on screen is painted again.
        m_dots->update(mapToScene(viewport()->rect()).boundingRect());
    });
    setAnimated(true);
}

WorkflowCanvas::~WorkflowCanvas()
{
    // The handlers of both animations reach into scene items, so they are stopped while those
    // items still exist.
    m_pulse.stop();
    m_dotFill.stop();
}

void WorkflowCanvas::setLook(const WorkflowLook &look)
{
    // Assigned in place because the cards refer to this very object. The cards' pictures and the
    // background are both cached, so each has to be redrawn explicitly to show the new colours.
    m_look = look;
    for (WorkflowNodeItem *card : std::as_const(m_cards))
        card->update();
    resetCachedContent();
    viewport()->update();
}

double WorkflowCanvas::inputDotFill() const
{
    return m_inputDots->fill();
}

void WorkflowCanvas::fillInputDots(bool connecting)
{
    m_dotFill.stop();
    // Starts from the fill as it is now, so a change of direction halfway does not jump: a release
    // at 0.2 eases from 0.2 back to 0.1.
    m_dotFill.setStartValue(m_inputDots->fill());
    m_dotFill.setEndValue(connecting ? 0.3 : 0.1);
    m_dotFill.start();
}

void WorkflowCanvas::setAnimated(bool animated)
{
    if (animated)
        m_pulse.start();
    else
        m_pulse.stop();
}

// Keeps the pointer without owning it, so the graph must not be null and has to live until another
// one is set. Call this when nodes or connections are added or removed; for a change within one
// node, nodeChanged is enough.
void WorkflowCanvas::setGraph(const WorkflowGraph *graph)
{
    m_graph = graph;
    QSet<QString> present;
    for (const CanvasNode &node : graph->nodes()) {
        present.insert(node.id);
        // The lookup inserts a null entry for a new id, and the reference lets the new card be
        // stored in it. Cards of known ids are kept along with their pictures.
        WorkflowNodeItem *&card = m_cards[node.id];
        if (!card) {
            card = new WorkflowNodeItem(m_look);
            m_scene->addItem(card);
        }
        card->show(node, graph->isValid(node.id), node.id == m_selectedId);
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleting an item also takes it out of its scene. erase returns the next entry, so the
        // loop does not advance by itself here.
        delete it.value();
        it = m_cards.erase(it);
    }
    // A selected node that is gone is deselected without a signal.
    if (!present.contains(m_selectedId))
        m_selectedId.clear();
    rebuildCurves();
    updateEventHint();
}

// The hint shows while an event node exists but nothing has been chosen for it. Which config field
// counts depends on the kind: croneEvent for cron, eventType for the rest.
void WorkflowCanvas::updateEventHint()
{
    const CanvasNode *event = m_graph ? m_graph->eventNode() : nullptr;
    const bool cron = event && event->config.value(QStringLiteral("kind")).toString() == u"cron";
    const bool chosen =
        event &&
        !event->config.value(cron ? QStringLiteral("croneEvent") : QStringLiteral("eventType"))
             .toString()
             .isEmpty();
    m_eventHint->setVisible(event && !chosen);
    if (event)
        m_eventHint->setPos(event->position + QPointF(-50, 82 + 20));
}

void WorkflowCanvas::rebuildCurves()
{
    m_curves.clear();
    if (m_graph) {
        m_curves.reserve(std::size_t(m_graph->connections().size()));
        for (const NodeConnection &connection : m_graph->connections()) {
            const CanvasNode *from = m_graph->node(connection.from);
            const CanvasNode *to = m_graph->node(connection.to);
            // A connection with an end that is not in the graph gets no curve, so m_curves can be
            // shorter than the graph's list.
            if (!from || !to)
                continue;
            WorkflowCurve &curve = m_curves.emplace_back();
            curve.connection = connection;
            curve.colour = portColour(connection.fromPort, from->type);
            curve.setEnds(from->outputPortPos(connection.fromPort), to->inputPoint());
        }
    }
    // The curves lie in the cached background: all of it is drawn again.
    resetCachedContent();
    viewport()->update();
}

// Moves existing curves only; a new connection appears through rebuildCurves. The caller has to
// make sure that m_graph is set.
void WorkflowCanvas::updateCurvesOf(const QString &id)
{
    for (WorkflowCurve &curve : m_curves) {
        const NodeConnection &connection = curve.connection;
        if (connection.from != id && connection.to != id)
            continue;
        const CanvasNode *from = m_graph->node(connection.from);
        const CanvasNode *to = m_graph->node(connection.to);
        if (!from || !to)
            continue;
        // The background is drawn again where the curve was and where it now is.
        invalidateScene(curve.bounds, QGraphicsScene::BackgroundLayer);
        curve.setEnds(from->outputPortPos(connection.fromPort), to->inputPoint());
        invalidateScene(curve.bounds, QGraphicsScene::BackgroundLayer);
    }
}

void WorkflowCanvas::nodeChanged(const QString &id)
{
    if (!m_graph)
        return;
    const CanvasNode *node = m_graph->node(id);
    WorkflowNodeItem *card = m_cards.value(id);
    if (!node || !card)
        return;
    // If only the position changed, show keeps the cached picture, which makes this cheap enough
    // to call for each step of a drag.
    card->show(*node, m_graph->isValid(id), id == m_selectedId);
    updateCurvesOf(id);
    if (id == kEventNodeId)
        updateEventHint();
}

void WorkflowCanvas::setSelectedId(const QString &id)
{
    // The old card is looked up before m_selectedId is overwritten. An empty or unknown id just
    // deselects, and no signal is sent, so a listener of nodeSelected can call this without a
    // loop.
    if (WorkflowNodeItem *old = m_cards.value(m_selectedId))
        old->setSelectedCard(false);
    m_selectedId = id;
    if (WorkflowNodeItem *card = m_cards.value(id))
        card->setSelectedCard(true);
}

void WorkflowCanvas::zoomBy(double factor)
{
    const QPoint anchor(300, 250);
    const QPointF before = mapToScene(anchor);
    // Qualified because the class's own scale() hides the base function. From scale 1, unscrolled,
    // with factor 1.1: the point under the anchor goes from (300, 250) to about (272.7, 227.3),
    // and the difference times the new scale is 30 and 25 pixels, which the scroll bars then make
    // up.
    QGraphicsView::scale(factor, factor);
    // The canvas point under (300, 250) keeps its place on the screen.
    const QPointF shift = (before - mapToScene(anchor)) * scale();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(shift.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(shift.y())));
}

// Centres on the selected node, or on the event node if nothing is selected; with neither, the
// view stays put.
void WorkflowCanvas::centerOnNode()
{
    if (!m_graph)
        return;
    const CanvasNode *target = m_graph->node(m_selectedId);
    if (!target)
        target = m_graph->eventNode();
    if (!target)
        return;
    centerOn(target->position + QPointF(kCardWidth / 2, target->cardHeight() / 2));
}

QPointF WorkflowCanvas::canvasPoint(QPointF viewportPoint) const
{
    return mapToScene(viewportPoint.toPoint());
}

// Tries the targets in order: a port of a card under the pointer, that card's body, a port of any
// card close by, and last the empty canvas, which starts a pan. Other buttons go to the base
// class.
void WorkflowCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_graph) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    const QPointF point = mapToScene(event->position().toPoint());
    for (QGraphicsItem *item : m_scene->items(point)) {
        // The overlay items span the whole scene and so turn up at every point; the cast skips
        // them and finds the topmost card.
        auto *card = dynamic_cast<WorkflowNodeItem *>(item);
        if (!card)
            continue;
        if (const std::optional<OutputPort> port = card->portAt(point)) {
            m_connecting = Connecting{card->node().id, *port};
            fillInputDots(true);
            m_drawing->setPath(curvePath(card->node().outputPortPos(*port), point));
            QColor colour = portColour(*port, card->node().type);
            colour.setAlphaF(0.5);
            m_drawing->setPen(QPen(colour, 2));
            return;
        }
        m_dragId = card->node().id;
        // Remembers where the card was gripped, so it does not jump with its corner to the pointer
        // on the first move.
        m_dragOffset = point - card->node().position;
        emit nodeSelected(m_dragId);
        return;
    }
    // Ports stick out below their card: look for one near the pointer.
    for (WorkflowNodeItem *card : std::as_const(m_cards)) {
        if (const std::optional<OutputPort> port = card->portAt(point)) {
            m_connecting = Connecting{card->node().id, *port};
            fillInputDots(true);
            return;
        }
    }
    // Nothing was hit: the selection is dropped and the same press begins a pan.
    emit selectionCleared();
    m_panning = true;
    m_panStart = event->position().toPoint();
}

void WorkflowCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    if (m_connecting && m_graph) {
        if (const CanvasNode *source = m_graph->node(m_connecting->nodeId))
            m_drawing->setPath(curvePath(source->outputPortPos(m_connecting->port), point));
        return;
    }
    if (!m_dragId.isEmpty()) {
        const QPointF position = point - m_dragOffset;
        // The card is not moved here. It follows once the listener has changed the graph and
        // called nodeChanged.
        emit nodeMoved(m_dragId, position);
        return;
    }
    if (m_panning) {
        // Measured from the previous move, not from the press, so each step is applied once.
        // Subtracting it makes the canvas follow the pointer.
        const QPoint delta = event->position().toPoint() - m_panStart;
        m_panStart = event->position().toPoint();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void WorkflowCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_connecting && m_graph) {
        const QString target =
            dropTarget(m_graph->nodes(), mapToScene(event->position().toPoint()));
        // Copied and reset before the signal goes out, so a listener that changes the graph at
        // once finds no connection still in progress.
        const Connecting connecting = *m_connecting;
        m_connecting.reset();
        fillInputDots(false);
        m_drawing->setPath(QPainterPath());
        // A drop on empty canvas or on the source node itself asks for nothing.
        if (!target.isEmpty() && target != connecting.nodeId)
            emit connectRequested(connecting.nodeId, connecting.port, target);
        return;
    }
    m_dragId.clear();
    m_panning = false;
    QGraphicsView::mouseReleaseEvent(event);
}

// A step that would leave the range from 0.15 to 3 is dropped, not clamped: at 2.8 the next step
// in would be 3.08, so the scale stays at 2.8. The two factors are inverses, so a step in and a
// step out cancel.
void WorkflowCanvas::wheelEvent(QWheelEvent *event)
{
    const double factor = event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1;
    const double next = scale() * factor;
    if (next < 0.15 || next > 3)
        return;
    zoomBy(factor);
}

void WorkflowCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    // The view caches what is drawn here (the canvas, its grid and the curves) and asks again
    // only for the parts that changed, so this paints over what was there.
    painter->fillRect(rect, m_look.canvas);
    // The margin around the canvas is filled but gets no grid.
    const QRectF area = rect.intersected(QRectF(0, 0, kCanvasSize, kCanvasSize));
    // The limit of six pixels is reached at scale 0.2; at 0.15 the lines would be 4.5 pixels apart
    // and are left out.
    const double step = 30;
    // Closer than six pixels apart the lines would only darken the canvas.
    if (!area.isEmpty() && step * scale() >= 6) {
        // Axis-aligned lines need no antialiasing, which costs most of a frame over a wide view.
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Width 0 is a cosmetic pen, which stays one pixel wide at every zoom.
        painter->setPen(QPen(m_look.grid, 0));
        QVarLengthArray<QLineF, 256> lines;
        // Starts at a multiple of 30 at or before the edge, so 95 gives 90. The lines thus depend
        // on the canvas and not on the region asked for, and parts redrawn separately join up.
        for (double x = std::floor(area.left() / step) * step; x < area.right(); x += step)
            lines.append(QLineF(x, area.top(), x, area.bottom()));
        for (double y = std::floor(area.top() / step) * step; y < area.bottom(); y += step)
            lines.append(QLineF(area.left(), y, area.right(), y));
        painter->drawLines(lines.data(), int(lines.size()));
    }
    // Switched back on for the curves, which would look jagged without it.
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The glow shows from half size up; below it is a blur of a few pixels nobody sees.
    const bool glow = scale() >= 0.5;
    for (const WorkflowCurve &curve : m_curves) {
        // Uses the same bounds that updateCurvesOf invalidates, so a curve that touches the
        // redrawn region is painted again in it.
        if (curve.bounds.intersects(rect))
            curve.paint(*painter, glow);
    }
}

} // namespace intelligence::workflow
