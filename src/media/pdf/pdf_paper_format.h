#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

namespace media {

//! A paper the PDF page offers for printing: its name, portrait size and margins in points.
struct PdfPaperFormat
{
    QString name;
    QSizeF pointSize;
    qreal marginPoints = 0;

    //! The printer page of this paper in `orientation`.
    QPageLayout pageLayout(QPageLayout::Orientation orientation) const;
};

//! "A4" (595.28 x 841.89 points, 2 cm margins) and "Letter" (612 x 792 points, 1 inch margins),
//! in the order the page offers them; the first is the default.
const QList<PdfPaperFormat> &pdfPaperFormats();

} // namespace media
