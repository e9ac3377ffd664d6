/*
 * Paints a report as a title, a bold header and ruled rows on A4 portrait pages, for a PDF file or
 * any other paged device. paintReport fixes the page layout, opens the painter and passes the
 * texts, reduced to plain letters, to a PageFlow. The flow keeps the vertical position on the
 * current page, measures each row before drawing it and starts a new page when the row does not
 * fit. The layout must be set before the flow is created, because the flow reads the page size
 * only once. The header is painted once and is not repeated on later pages.
 */
#include "report/print/report_pdf_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace report {

namespace {

// Gaps, padding and divider are in points and must be multiplied by the flow's unit before
// drawing; the font sizes go to QFont as they are.
constexpr qreal kTitlePointSize = 16;
constexpr qreal kCellPointSize = 10;
constexpr qreal kTitleGap = 10;
constexpr qreal kDividerThickness = 0.7;
constexpr qreal kCellPaddingX = 2;
constexpr qreal kCellPaddingY = 3;

QFont documentFont(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Open Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Lays out rows on the device's pages, in device units; `unit` is one point in device units.
class PageFlow
{
public:
    // Keeps references to the painter and the device, so both must outlive the flow. At 1200 dpi
    // one point is 1200 / 72 = 16.67 device units, and a padding of 2 points becomes about 33.
    PageFlow(QPainter &painter, QPagedPaintDevice &device, const QList<qreal> &columnSizes)
        : m_painter(painter)
        , m_device(device)
        , m_unit(device.logicalDpiY() / 72.0)
        , m_pageWidth(device.width())
        , m_pageHeight(device.height())
        , m_columnSizes(columnSizes)
    {}

    qreal unit() const { return m_unit; }

    // Starts no page and always returns true; paintReport calls it first, at the top of the first
    // page. A title of spaces only arrives here as an empty text and still takes up one line.
    bool title(const QString &text)
    {
        const QFont font = documentFont(kTitlePointSize, false);
        m_painter.setFont(font);
        const QRectF box(0, 0, m_pageWidth, m_pageHeight);
        const qreal height =
            m_painter.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, text).height();
        // Measured for the output device, since metrics taken for the screen would not match its
        // resolution.
        const qreal lineHeight = QFontMetricsF(font, &m_device).height();
        const qreal shown = std::max(height, lineHeight);
        m_painter.drawText(QRectF(0, m_y, m_pageWidth, shown),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        m_y += shown + kTitleGap * m_unit;
        return true;
    }

    // Returns false only when the device cannot start another page. A row without cells still
    // takes one line and a divider.
    bool row(const QStringList &cells, bool bold)
    {
        const QFont font = documentFont(kCellPointSize, bold);
        m_painter.setFont(font);
        const QList<qreal> &widths = widthsFor(cells.size());
        const qreal lineHeight = QFontMetricsF(font, &m_device).height();
        qreal textHeight = lineHeight;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // The same inner width is used for measuring and for drawing, so the text wraps as it
            // was measured. A column narrower than its padding gets 0, not a negative width.
            const qreal inner = std::max<qreal>(0, widths.at(i) - 2 * kCellPaddingX * m_unit);
            const QRectF box(0, 0, inner, m_pageHeight);
            textHeight = std::max(
                textHeight, m_painter.boundingRect(box, Qt::TextWordWrap, cells.at(i)).height());
        }
        const qreal divider = kDividerThickness * m_unit;
        const qreal rowHeight = textHeight + 2 * kCellPaddingY * m_unit;
        // A row that does not fit starts a new page, unless it already stands at the top (a row
        // taller than a page is cut at the page's end rather than looping for ever).
        if (m_y > 0 && m_y + rowHeight + divider > m_pageHeight) {
            // The divider counts towards the fit: with a page height of 1000, a row of 30 and a
            // divider of 1 at position 980 would end at 1011, so it moves to a new page.
            if (!m_device.newPage())
                return false;
            m_y = 0;
        }
        qreal x = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRectF cell(x + kCellPaddingX * m_unit, m_y,
                              std::max<qreal>(0, widths.at(i) - 2 * kCellPaddingX * m_unit),
                              rowHeight);
            m_painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                               cells.at(i));
            x += widths.at(i);
        }
        m_y += rowHeight;
        // The line spans the whole page width, even when the columns take up less.
        m_painter.fillRect(QRectF(0, m_y, m_pageWidth, divider), Qt::black);
        m_y += divider;
        return true;
    }

private:
    // Entry i of the sizes fixes cell i in points; a 0 entry, and every cell beyond the list,
    // shares what the fixed cells leave.
    const QList<qreal> &widthsFor(qsizetype cellCount)
    {
        // Widths are worked out once per cell count, as the column sizes never change. The
        // reference points into the hash and holds only until the next insertion; row asks once
        // and uses it before another call can insert.
        auto found = m_widths.constFind(cellCount);
        if (found != m_widths.constEnd())
            return found.value();
        qreal fixed = 0;
        int flexible = 0;
        for (qsizetype i = 0; i < cellCount; ++i) {
            const qreal size = i < m_columnSizes.size() ? m_columnSizes.at(i) : 0;
            if (size > 0)
                fixed += size * m_unit;
            else
                ++flexible;
        }
        // With a page width of 500, a unit of 1, sizes 100 and 0 and four cells, 100 is fixed and
        // the other three get 400 / 3 = 133.3 each. Fixed sizes wider than the page are not scaled
        // down, and the flexible cells then get 0.
        const qreal share = flexible > 0 ? std::max<qreal>(0, m_pageWidth - fixed) / flexible : 0;
        QList<qreal> widths;
        widths.reserve(cellCount);
        for (qsizetype i = 0; i < cellCount; ++i) {
            const qreal size = i < m_columnSizes.size() ? m_columnSizes.at(i) : 0;
            widths.append(size > 0 ? size * m_unit : share);
        }
        return m_widths.insert(cellCount, widths).value();
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    qreal m_unit;
    qreal m_pageWidth;
    qreal m_pageHeight;
    QList<qreal> m_columnSizes;
    QHash<qsizetype, QList<qreal>> m_widths;
    qreal m_y = 0;
};

// Blank texts become empty strings but keep their place, so the cells stay under their columns.
QStringList fixAll(const QStringList &texts)
{
    QStringList fixed;
    fixed.reserve(texts.size());
    for (const QString &text : texts)
        fixed.append(fixLang(text));
    return fixed;
}

} // namespace

// Replaces Turkish letters with their nearest plain ones and leaves other characters alone: "Ağrı
// Şube" becomes "Agri Sube". Text of white space only becomes empty.
QString fixLang(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    static const QHash<QChar, QChar> letters = {
        {u'ş', u's'}, {u'Ş', u'S'}, {u'ı', u'i'}, {u'İ', u'I'}, {u'ö', u'o'}, {u'Ö', u'O'},
        {u'ç', u'c'}, {u'Ç', u'C'}, {u'ğ', u'g'}, {u'Ğ', u'G'}, {u'ü', u'u'}, {u'Ü', u'U'},
    };
    QString fixed = text;
    for (QChar &c : fixed)
        c = letters.value(c, c);
    return fixed;
}

bool paintReport(QPagedPaintDevice &device, const ReportOutput &output)
{
    // The document keeps its own page format, whatever the print dialog chose.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageFlow flow(painter, device, output.columnSizes);
    bool ok = true;
    if (!output.title.isEmpty())
        ok = flow.title(fixLang(output.title));
    ok = ok && flow.row(fixAll(output.header), true);
    // Stops at the first row that fails; pages painted until then are not taken back.
    for (qsizetype i = 0; ok && i < output.rows.size(); ++i)
        ok = flow.row(fixAll(output.rows.at(i)), false);
    // end() comes first in the expression so that the painter is closed even after a failed row;
    // success needs both.
    return painter.end() && ok;
}

// documentTitle goes only into the file's properties, with its letters unchanged; the heading on
// the page is output.title. The result is false if painting cannot begin.
bool writeReportPdf(const QString &path, const ReportOutput &output, const QString &documentTitle)
{
    QPdfWriter writer(path);
    writer.setTitle(documentTitle);
    writer.setCreator(QStringLiteral("Stravon"));
    return paintReport(writer, output);
}

} // namespace report
