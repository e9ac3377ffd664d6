#include "media/pdf/pdf_paper_format.h"

#include <QMarginsF>
#include <QPageSize>

namespace media {

QPageLayout PdfPaperFormat::pageLayout(QPageLayout::Orientation orientation) const
{
    // The size is given in portrait; QPageLayout turns it for landscape itself.
    const QPageSize size(pointSize, QPageSize::Point, name, QPageSize::FuzzyMatch);
    const QMarginsF margins(marginPoints, marginPoints, marginPoints, marginPoints);
    return QPageLayout(size, orientation, margins, QPageLayout::Point);
}

const QList<PdfPaperFormat> &pdfPaperFormats()
{
    static const QList<PdfPaperFormat> formats{
        {QStringLiteral("A4"), QSizeF(595.28, 841.89), 56.69},
        {QStringLiteral("Letter"), QSizeF(612.0, 792.0), 72.0},
    };
    return formats;
}

} // namespace media
