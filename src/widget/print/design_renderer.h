#pragma once

// Draws a whole design at a number of pixels per millimetre: the page in its background colour
// and the visible layers in order, each in its box, turned about the box centre, at its
// opacity, everything cut at the page's edges.

#include "widget/print/tasarim_model.h"

#include <QWidget>

namespace widget {

class DesignRenderer : public QWidget
{
    Q_OBJECT
public:
    //! Draws `design` (kept by the caller, who keeps it alive) at `pxPerMm`.
    DesignRenderer(const TasarimModel *design, double pxPerMm, QWidget *parent = nullptr);

    double pxPerMm() const { return m_pxPerMm; }
    void setPxPerMm(double pxPerMm);

    //! The page `design` makes at `pxPerMm`, in pixels.
    static QSizeF pageSize(const TasarimModel &design, double pxPerMm);
    //! Draws `design` with its page's top-left corner at the painter's origin.
    static void paint(QPainter &painter, const TasarimModel &design, double pxPerMm);
    //! The design drawn into a new image of its page's size (rounded up).
    static QImage render(const TasarimModel &design, double pxPerMm);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    //! Repaints when a picture that was loading arrives.
    void watchLoadingPictures();

    const TasarimModel *m_design;
    double m_pxPerMm;
};

} // namespace widget
