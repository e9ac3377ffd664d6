#pragma once

// The editor's drawing area: a QGraphicsView over a 5000 × 5000 scene whose cards, ports and
// curves are painted (no widget per card). The grid and the curves with their glow are drawn into
// the view's cached background, again only where a curve moved; the cards keep a picture of
// themselves; the flowing dots are one overlay item on a 2-second clock that repaints only what
// is visible. The view transform is the editor's matrix: canvas units to viewport pixels.

#include "module/intelligence/view/workflow/workflow_graph.h"

#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <optional>
#include <vector>

class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

namespace intelligence::workflow {

class WorkflowNodeItem;
struct WorkflowCurve;
class WorkflowDotsItem;
class WorkflowInputDotsItem;

//! The editor's colours in the light or the dark theme (the type colours are the same in both).
struct WorkflowLook
{
    bool dark = false;
    QColor canvas;
    QColor grid;
    QColor card;
    QColor invalidCard;
    QColor text;
    QColor mutedText;
    //! The toolbar's and the bottom bar's background and the line between them and the canvas.
    QColor bar;
    QColor barLine;

    static WorkflowLook forTheme(bool dark);
    //! The look of the active theme.
    static WorkflowLook current();
};

//! A catalogue entry (event, schedule, action, field) as shown: the text of "c_" + its key.
QString catalogueText(const QString &key);
//! A type's one colour, title and icon, on the canvas and in the panel.
QColor nodeTypeColour(CanvasNodeType type);
QString nodeTypeTitle(CanvasNodeType type);
//! A type's icon (a code point of the icon font); an event on a schedule shows a clock.
char32_t nodeTypeGlyph(CanvasNodeType type, bool cron = false);
char32_t nodeTypeGlyph(const CanvasNode &node);
//! The second line of a card: what the node is set to.
QString nodeSubtitle(const CanvasNode &node);

class WorkflowCanvas final : public QGraphicsView
{
    Q_OBJECT
public:
    explicit WorkflowCanvas(QWidget *parent = nullptr);
    ~WorkflowCanvas() override;

    //! Shows `graph` afresh (after a load or a change of nodes or connections).
    void setGraph(const WorkflowGraph *graph);
    //! Repaints one node's card and its curves after it changed in place.
    void nodeChanged(const QString &id);
    void setSelectedId(const QString &id);
    const QString &selectedId() const { return m_selectedId; }

    void zoomBy(double factor);
    //! Puts the selected card, else the event's, in the middle of the view at the same zoom.
    void centerOnNode();
    double scale() const { return viewScale(transform()); }
    //! The canvas point under a viewport point.
    QPointF canvasPoint(QPointF viewportPoint) const;
    //! Whether the flowing dots run (the benchmark compares with them off too).
    void setAnimated(bool animated);
    const WorkflowLook &look() const { return m_look; }
    //! Takes the colours of `look` (the active theme's follow by themselves).
    void setLook(const WorkflowLook &look);
    //! The input dots' fill: 0.1, or 0.3 while a connection is being drawn (eased between).
    double inputDotFill() const;

signals:
    void nodeSelected(const QString &id);
    void selectionCleared();
    void nodeMoved(const QString &id, QPointF position);
    void connectRequested(const QString &from, OutputPort port, const QString &to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void rebuildCurves();
    void updateCurvesOf(const QString &id);
    //! "↑ Önce tetik seçin" under the event card while it has no event or schedule.
    void updateEventHint();
    //! Eases the input dots' fill towards that of a connection being drawn or not.
    void fillInputDots(bool connecting);

    WorkflowLook m_look;
    QGraphicsScene *m_scene;
    const WorkflowGraph *m_graph = nullptr;
    QHash<QString, WorkflowNodeItem *> m_cards;
    std::vector<WorkflowCurve> m_curves;
    WorkflowDotsItem *m_dots = nullptr;
    WorkflowInputDotsItem *m_inputDots = nullptr;
    QVariantAnimation m_dotFill;
    QGraphicsPathItem *m_drawing = nullptr;
    QGraphicsSimpleTextItem *m_eventHint = nullptr;
    QVariantAnimation m_pulse;
    QString m_selectedId;

    // A gesture in progress.
    QString m_dragId;
    QPointF m_dragOffset;
    QPoint m_panStart;
    bool m_panning = false;
    struct Connecting
    {
        QString nodeId;
        OutputPort port;
    };
    std::optional<Connecting> m_connecting;
};

} // namespace intelligence::workflow
