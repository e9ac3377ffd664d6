#include "media/pdf/pdf_print.h"

#include <QCoroTimer>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <chrono>

namespace media {

namespace {

constexpr std::chrono::milliseconds kBetweenPages{0};

} // namespace

void paintPdfPage(QPainter &painter, QPdfDocument &document, int page, const QRectF &area,
                  qreal deviceDpi)
{
    QSizeF points = document.pagePointSize(page);
    if (!(points.width() > 0 && points.height() > 0))
        points = QSizeF(595.28, 841.89);
    const QSizeF fitted = points.scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    const qreal dpi = std::min<qreal>(deviceDpi, kPdfPrintDpi);
    const QSize pixels = (fitted * (dpi / deviceDpi)).toSize().expandedTo(QSize(1, 1));
    const QImage rendered = document.render(page, pixels);
    // Flattened on white: the page's own background is transparent where it paints nothing,
    // and an opaque image prints without a mask.
    QImage sheet(pixels, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter flatten(&sheet);
        flatten.drawImage(0, 0, rendered);
    }
    painter.drawImage(target, sheet);
}

QCoro::Task<bool> paintPdfDocument(QPagedPaintDevice *device,
                                   std::shared_ptr<QPdfDocument> document)
{
    QPainter painter;
    if (!painter.begin(device))
        co_return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, device->width(), device->height());
    const qreal dpi = device->logicalDpiX();
    const int count = document->pageCount();
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !device->newPage()) {
            painter.end();
            co_return false;
        }
        paintPdfPage(painter, *document, page, area, dpi);
        // Back to the event loop between pages: a long document does not freeze the window.
        QCoro::Task<> pause = QCoro::sleepFor(kBetweenPages);
        co_await std::move(pause);
    }
    co_return painter.end();
}

} // namespace media
