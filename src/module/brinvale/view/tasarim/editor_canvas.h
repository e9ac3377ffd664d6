#pragma once

// The middle of the design editor: the page at the current zoom with 200 pixels of margin on
// every side, one scene item per layer (drawn by its layer, moved and resized by the mouse),
// snap guides while a layer moves, millimetre rulers along the top and left edges that follow
// the scroll bars and the pointer, and the keys that delete and nudge layers.
//
// Items follow the controller by layer id: a gesture step updates the one item that moved, a
// selection change the frames, and only a change of the whole document touches every item.
// The page is laid out left to right in every language: a printed page never mirrors.

#include "module/brinvale/view/tasarim/editor_controller.h"
#include "module/brinvale/view/tasarim/editor_geometry.h"

#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QGraphicsScene;

namespace brinvale::tasarim {

class LayerItem;
class GuideLineItem;
class LayersItem;
class PageItem;

//! The 22-pixel ruler along one edge of the canvas.
class Ruler : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kThickness = 22;

    Ruler(Qt::Orientation orientation, QWidget *parent = nullptr);

    //! Repaints only when something it shows differs.
    void setState(double pxPerMm, double originPx, QList<double> highlightsMm,
                  std::optional<double> cursorMm);
    double originPx() const { return m_originPx; }
    const QList<double> &highlightsMm() const { return m_highlights; }
    std::optional<double> cursorMm() const { return m_cursor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTicks(QPainter &painter, double length);

    Qt::Orientation m_orientation;
    QPixmap m_ticks;
    double m_ticksPxPerMm = 0;
    double m_ticksOriginPx = 0;
    double m_pxPerMm = widget::kPxPerMmAt96Dpi;
    double m_originPx = 200;
    QList<double> m_highlights;
    std::optional<double> m_cursor;
};

//! The scrolling surface: page, layers and guides in a scene.
class CanvasView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double kMarginPx = 200;

    CanvasView(EditorController *controller, QWidget *parent = nullptr);

    EditorController *controller() const { return m_controller; }
    //! The item of a layer, by its id; null for a hidden or unknown layer.
    LayerItem *itemOf(const QString &id) const;
    //! The scene point of a point on the page in millimetres.
    QPointF scenePointOf(double xMm, double yMm) const;
    //! The pointer's last place over the content, in millimetres from the page's corner.
    std::optional<QPointF> cursorMm() const;
    //! The guides shown now (only while a layer is moved).
    std::optional<SnapResult> guides() const { return m_guides; }
    void setGuides(std::optional<SnapResult> guides);

    //! Whether a Shift key is held, as the canvas's keys last told.
    static bool shiftHeld();

    //! A press on `moving` may start a drag: the rest of the page is drawn once and shown
    //! as the background until `endGesture`.
    void beginGesture(LayerItem *moving);
    void endGesture();

signals:
    //! The viewport moved (scroll, zoom) or the pointer did: the rulers follow.
    void rulersStale();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void sync();
    void syncAll();
    void layoutScene();

    EditorController *m_controller;
    QGraphicsScene *m_scene;
    PageItem *m_page = nullptr;
    //! The parent of every layer item: hidden as one while a layer moves over the picture of
    //! the rest, so that a step walks a handful of top-level items and not one per layer.
    LayersItem *m_layers = nullptr;
    //! The guide lines shown and kept for later: vertical ones (along x), horizontal ones.
    QList<GuideLineItem *> m_guidesX;
    QList<GuideLineItem *> m_guidesY;
    QHash<QString, LayerItem *> m_items;
    //! While a layer is pressed: the page and the other layers as drawn then; the pressed
    //! layer's item stands alone above it until the gesture ends.
    QPixmap m_backdrop;
    LayerItem *m_gestureItem = nullptr;
    //! What the paint being drawn exposes, in viewport pixels.
    QRegion m_exposed;
    std::optional<SnapResult> m_guides;
    std::optional<QPointF> m_cursorScene;
    //! A pointer move is being handled: the rulers follow once at its end.
    bool m_inPointerMove = false;
    double m_scale = 0;
};

//! Rulers and view together, as the editor page holds them.
class EditorCanvas : public QWidget
{
    Q_OBJECT
public:
    EditorCanvas(EditorController *controller, QWidget *parent = nullptr);

    CanvasView *view() const { return m_view; }
    Ruler *topRuler() const { return m_top; }
    Ruler *leftRuler() const { return m_left; }

private:
    void updateRulers();

    EditorController *m_controller;
    CanvasView *m_view;
    Ruler *m_top;
    Ruler *m_left;
};

} // namespace brinvale::tasarim
