#pragma once

// `OlcumBodyMap`: the body map of the measurements page. The drawing ("human_body.svg", front
// and back of a figure, one element per muscle group) is recoloured by group id and painted with
// QSvgRenderer into a zoomable view: the listed groups in the primary colour, the other marks in
// the text colour, the outline in the outline colour. The wheel (or zoomBy) scales it between
// half and three times its fitted size.

#include <QGraphicsView>
#include <QStringList>

class QSvgRenderer;

namespace diyetisyen {

//! The groups the drawing names: chest, shoulders, abs, glutes, biceps, quads, calves.
const QStringList &olcumBodyGroups();
//! The drawing with the listed groups in `highlight`, the other groups and marks in `plain` and
//! the outline in `outline` over `fill`.
QByteArray olcumBodySvg(const QStringList &groups, const QColor &highlight, const QColor &plain,
                        const QColor &outline, const QColor &fill);

class OlcumBodyMap final : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr qreal minZoom = 0.5;
    static constexpr qreal maxZoom = 3.0;

    explicit OlcumBodyMap(const QStringList &groups, QWidget *parent = nullptr);
    ~OlcumBodyMap() override;

    const QStringList &groups() const { return m_groups; }
    //! The zoom over the fitted size, within minZoom..maxZoom.
    qreal zoom() const { return m_zoom; }
    void zoomBy(qreal factor);
    //! Where a point of the drawing (its own units, 400 × 480) is in the view's coordinates.
    QPoint viewPoint(QPointF drawingPoint) const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTransform();

    QStringList m_groups;
    QSvgRenderer *m_renderer;
    QGraphicsItem *m_item = nullptr;
    qreal m_zoom = 1.0;
};

} // namespace diyetisyen
