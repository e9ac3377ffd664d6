/*
 * Paints a design's page, either onto a widget or into an image, through one shared static
 * routine, so both come out alike at the same scale. Layer geometry is held in millimetres and
 * multiplied by pixels per millimetre only while painting, so a change of scale never touches the
 * design. The widget keeps just a pointer to the design and reads it at each paint and size hint,
 * so the design must outlive it.
 */
#include "widget/print/design_renderer.h"

#include "widget/print/tasarim_layers.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace widget {

DesignRenderer::DesignRenderer(const TasarimModel *design, double pxPerMm, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
    , m_pxPerMm(pxPerMm)
{
    setObjectName(QStringLiteral("designRenderer"));
}

void DesignRenderer::setPxPerMm(double pxPerMm)
{
    if (pxPerMm == m_pxPerMm)
        return;
    m_pxPerMm = pxPerMm;
    // The size hint depends on the scale, so layouts must ask for it again; a repaint alone would
    // keep the old size.
    updateGeometry();
    update();
}

QSizeF DesignRenderer::pageSize(const TasarimModel &design, double pxPerMm)
{
    return {design.pageWidthMm * pxPerMm, design.pageHeightMm * pxPerMm};
}

void DesignRenderer::paint(QPainter &painter, const TasarimModel &design, double pxPerMm)
{
    const QRectF page(QPointF(0, 0), pageSize(design, pxPerMm));
    if (page.isEmpty())
        return;
    painter.save();
    // A design is a physical page: drawn as designed whatever the interface's direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(page, design.backgroundColor());
    // Intersecting keeps any clip the caller has already set, while layers reaching past the page
    // are cut at its edge.
    painter.setClipRect(page, Qt::IntersectClip);
    for (const LayerPtr &layer : design.layers) {
        if (!layer->visible)
            continue;
        const QRectF box(layer->xMm * pxPerMm, layer->yMm * pxPerMm, layer->widthMm * pxPerMm,
                         layer->heightMm * pxPerMm);
        const double opacity = std::clamp(layer->opacity, 0.0, 1.0);
        if (opacity <= 0 || box.width() <= 0 || box.height() <= 0)
            continue;
        painter.save();
        // Multiplied so that a caller's own opacity still counts: 0.5 outside and 0.5 on the layer
        // give 0.25.
        painter.setOpacity(painter.opacity() * opacity);
        // The origin goes to the box's centre for the rotation, then back to its corner, so the
        // layer turns about its middle and paints from (0, 0).
        painter.translate(box.center());
        painter.rotate(layer->rotation);
        painter.translate(-box.width() / 2, -box.height() / 2);
        layer->paint(painter, box.size(), pxPerMm);
        painter.restore();
    }
    painter.restore();
}

QImage DesignRenderer::render(const TasarimModel &design, double pxPerMm)
{
    const QSizeF page = pageSize(design, pxPerMm);
    // Rounding up keeps a partly covered last pixel: 944.88 gives 945. The 1e-9 stops
    // floating-point noise from adding one, as 100.0000000001 stays 100.
    QImage image(std::max(1, int(std::ceil(page.width() - 1e-9))),
                 std::max(1, int(std::ceil(page.height() - 1e-9))),
                 QImage::Format_ARGB32_Premultiplied);
    // A page of a fractional size leaves a last row and column partly covered: they take the
    // background rather than a blend with nothing.
    image.fill(design.backgroundColor());
    QPainter painter(&image);
    paint(painter, design, pxPerMm);
    painter.end();
    return image;
}

QSize DesignRenderer::sizeHint() const
{
    if (!m_design)
        return {};
    const QSizeF page = pageSize(*m_design, m_pxPerMm);
    return {int(std::ceil(page.width())), int(std::ceil(page.height()))};
}

void DesignRenderer::paintEvent(QPaintEvent *)
{
    if (!m_design)
        return;
    QPainter painter(this);
    paint(painter, *m_design, m_pxPerMm);
    watchLoadingPictures();
}

void DesignRenderer::watchLoadingPictures()
{
    for (const LayerPtr &layer : m_design->layers) {
        const auto *image = dynamic_cast<const ImageLayer *>(layer.get());
        if (!image)
            continue;
        const std::shared_ptr<TasarimImageSource> picture = image->resolveSource();
        // Each paint comes through here again; the unique connection keeps repeats from piling up.
        if (picture && picture->state() == TasarimImageSource::State::Loading)
            connect(picture.get(), &TasarimImageSource::loaded, this, qOverload<>(&QWidget::update),
                    Qt::UniqueConnection);
    }
}

} // namespace widget
