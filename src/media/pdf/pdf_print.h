#pragma once

#include <QCoroTask>
#include <QRectF>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfDocument;

namespace media {

//! The resolution pages are rasterised at for printing, at most: enough for text on paper,
//! small enough that one page stays a few tens of megabytes.
inline constexpr int kPdfPrintDpi = 300;

//! Draws page `page` of `document` as an image into `area` (device coordinates of a device of
//! `deviceDpi`), scaled to fit with its proportions kept and centred; the page keeps its own
//! size and shape whatever the paper is.
void paintPdfPage(QPainter &painter, QPdfDocument &document, int page, const QRectF &area,
                  qreal deviceDpi);

//! Paints every page of `document` on `device`, one page per sheet, returning to the event loop
//! between pages. False when painting could not start or a new sheet could not be begun.
QCoro::Task<bool> paintPdfDocument(QPagedPaintDevice *device,
                                   std::shared_ptr<QPdfDocument> document);

} // namespace media
