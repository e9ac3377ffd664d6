/*
 * Turns a cart into receipt texts, lays them out as blocks down A4 pages and hands the painted job
 * to the printer seam. Printing starts in printPdf, which takes the content from the cart at once
 * and leaves the rest to a coroutine: printReceipt waits for a device, paintReceipt fills it, and
 * the outcome ends in the log. While painting, RcptFlow holds the one vertical position that the
 * blocks share, so blocks must be painted in reading order. A refused page travels back as false
 * through each step and stops the painting.
 */
#include "module/norvikmarket/mixin/receipt_printer.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/model/sale_records.h"
#include "report/print/report_pdf_painter.h"
#include "widget/print/print_seams.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace norvikmarket {

namespace {

Q_LOGGING_CATEGORY(rcptLog, "stravon.norvikmarket.receipt")

constexpr qreal kRcptMarginPoints = 56.69; // 2 cm
// The sizes from here on are in points. Font sizes go to QFont as they are; gaps, padding and the
// divider are multiplied by the flow's unit before they meet device coordinates.
constexpr qreal kRcptTitlePoints = 18;
constexpr qreal kRcptTitleGap = 10;
constexpr qreal kRcptRowPoints = 20;
constexpr qreal kRcptRowPadding = 4;
constexpr qreal kRcptColumnGap = 8;
constexpr qreal kRcptDivider = 0.5;

QFont rcptFont(qreal points, bool bold)
{
    // The standard PDF sans face; the platform substitutes its nearest match.
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Paints one block after another down the pages, in device units.
class RcptFlow
{
public:
    // The unit is the number of device units in one point: at 1200 dpi it is 1200 / 72, about
    // 16.7. Size and resolution are read once here, so a later change of the page layout would not
    // reach a flow that exists already.
    RcptFlow(QPainter &painter, QPagedPaintDevice &device)
        : m_painter(painter)
        , m_device(device)
        , m_unit(device.logicalDpiY() / 72.0)
        , m_width(device.width())
        , m_height(device.height())
    {}

    qreal unit() const { return m_unit; }

    // Paints wrapped text across the full width and moves the position below it. False means that
    // a needed page was refused and nothing was painted.
    bool centred(const QString &text, const QFont &font)
    {
        m_painter.setFont(font);
        const qreal height = textHeight(text, font, m_width);
        if (!room(height))
            return false;
        m_painter.drawText(QRectF(0, m_y, m_width, height),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        m_y += height;
        return true;
    }

    // Moves the position without asking for room. A gap that runs past the page's end takes effect
    // at the next block, which then starts a new page at the top.
    void gap(qreal points) { m_y += points * m_unit; }

    // Paints one row: the name on the left, quantity and price in bold on the right, a thin
    // divider beneath. Everything is measured before anything is drawn, so a row that does not fit
    // moves to the next page as a whole.
    bool line(const ReceiptLine &line)
    {
        const QFont nameFont = rcptFont(kRcptRowPoints, false);
        const QFont figureFont = rcptFont(kRcptRowPoints, true);
        // The figures get the width they need plus one point of slack, so that rounding does not
        // wrap them. The cap at half the page keeps room for the name; longer figures wrap
        // instead.
        const qreal figureWidth = std::min(
            QFontMetricsF(figureFont, &m_device).horizontalAdvance(line.quantityAndPrice) + m_unit,
            m_width / 2);
        const qreal nameWidth = std::max<qreal>(0, m_width - figureWidth - kRcptColumnGap * m_unit);
        const qreal padding = kRcptRowPadding * m_unit;
        // The taller of the two texts sets the height: a name wrapped to two lines beside a single
        // line of figures gives two lines plus 8 points of padding, and both texts are centred
        // vertically in it.
        const qreal rowHeight =
            std::max(textHeight(line.productName, nameFont, nameWidth),
                     textHeight(line.quantityAndPrice, figureFont, figureWidth)) +
            2 * padding;
        const qreal divider = kRcptDivider * m_unit;
        // The divider is counted in, so it cannot be parted from its row by a page break.
        if (!room(rowHeight + divider))
            return false;
        m_painter.setFont(nameFont);
        m_painter.drawText(QRectF(0, m_y + padding, nameWidth, rowHeight - 2 * padding),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line.productName);
        m_painter.setFont(figureFont);
        m_painter.drawText(
            QRectF(m_width - figureWidth, m_y + padding, figureWidth, rowHeight - 2 * padding),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, line.quantityAndPrice);
        m_y += rowHeight;
        m_painter.fillRect(QRectF(0, m_y, m_width, divider), Qt::black);
        m_y += divider;
        return true;
    }

private:
    qreal textHeight(const QString &text, const QFont &font, qreal width) const
    {
        // Measured against the device, not the screen, because the metrics must have the
        // resolution the text is painted with. The result is at least one line high, so an empty
        // text still takes up a line.
        const QFontMetricsF metrics(font, &m_device);
        const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max<qreal>(1, width), m_height),
                                                Qt::TextWordWrap, text);
        return std::max(box.height(), metrics.height());
    }

    // Starts a new page when `height` does not fit below what is there; a block taller than a
    // page is cut at the page's end rather than looping for ever.
    bool room(qreal height)
    {
        if (m_y > 0 && m_y + height > m_height) {
            if (!m_device.newPage())
                return false;
            m_y = 0;
        }
        return true;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    qreal m_unit;
    qreal m_width;
    qreal m_height;
    qreal m_y = 0;
};

qint64 rcptLineKurus(const CartItemModel &item)
{
    // Quantities may be fractions, so the product is rounded to whole kuruş: 1250 times 0.333 is
    // 416.25 and gives 416. A product that is infinite or not a number counts as 0, since llround
    // has no defined result for it.
    const double line = double(item.price.kurus()) * item.amount;
    return std::isfinite(line) ? std::llround(line) : 0;
}

// Plain functions: a coroutine frame may not hold the category of an anonymous namespace.
void rcptLogNotTaken()
{
    qCWarning(rcptLog) << "the printer did not take the receipt";
}

void rcptLogNotPrinted()
{
    qCInfo(rcptLog) << "the receipt was not printed (dialog closed or printing failed)";
}

// Both parameters are taken by value, so they live in the coroutine's frame after printPdf has
// returned. The QPointer turns null if the widget is destroyed meanwhile.
QCoro::Task<> rcptPrintAndLog(QPointer<QWidget> context, ReceiptContent content)
{
    const bool printed = co_await printReceipt(context, std::move(content));
    if (!printed)
        rcptLogNotPrinted();
}

} // namespace

QString receiptAmountText(core::Money amount)
{
    // The sign comes as a flag apart from the digits, and the point is written here, so the text
    // does not depend on the locale.
    const core::DecimalAmount decimal = amount.toDecimal();
    const QString sign = decimal.negative ? QStringLiteral("-") : QString();
    return sign + decimal.integerDigits + u'.' + decimal.fractionDigits;
}

ReceiptContent receiptContent(const CartModel &cart)
{
    ReceiptContent content;
    content.title = Printer::fixLang(core::Lang::txt(QStringLiteral("siparis")));
    qint64 total = 0;
    content.lines.reserve(cart.items.size());
    for (const CartItemModel &item : cart.items) {
        ReceiptLine line;
        line.productName = Printer::fixLang(item.product.productName);
        line.quantityAndPrice =
            Printer::fixLang(fullNumberText(item.amount) + QStringLiteral(" Adet * ") +
                             receiptAmountText(item.price) + QStringLiteral("TL"));
        content.lines.append(line);
        // Rounding comes before summing: two lines of 0.5 times 25 kuruş count 13 each and total
        // 26, where the unrounded sum would be 25.
        total += rcptLineKurus(item);
    }
    content.total = core::Money::fromKurus(total);
    return content;
}

QPageLayout receiptPageLayout()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kRcptMarginPoints, kRcptMarginPoints, kRcptMarginPoints, kRcptMarginPoints),
        QPageLayout::Point);
}

bool paintReceipt(QPagedPaintDevice &device, const ReceiptContent &content)
{
    // The receipt keeps its own paper, whatever the print dialog offered.
    device.setPageLayout(receiptPageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Made after the layout is set, because the flow takes its page size from the device at this
    // moment.
    RcptFlow flow(painter, device);
    bool ok = flow.centred(content.title, rcptFont(kRcptTitlePoints, false));
    flow.gap(kRcptTitleGap);
    // The first row that gets no page ends the loop, and the total is then left out too.
    for (qsizetype i = 0; ok && i < content.lines.size(); ++i)
        ok = flow.line(content.lines.at(i));
    const QFont totalFont = rcptFont(kRcptRowPoints, true);
    ok = ok && flow.centred(Printer::fixLang(QStringLiteral("Toplam")), totalFont);
    ok = ok && flow.centred(receiptAmountText(content.total), totalFont);
    // end() stands first so that the painter is closed even when the painting failed before.
    return painter.end() && ok;
}

QCoro::Task<bool> printReceipt(QPointer<QWidget> context, ReceiptContent content)
{
    widget::PrintJob job{QStringLiteral("order_id_#"), receiptPageLayout()};
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        widget::PrintSeams::printer().open(context, std::move(job));
    std::unique_ptr<QPagedPaintDevice> device = co_await std::move(opening);
    // Without a device there is no job: nothing is painted, and the caller logs the false result.
    if (!device)
        co_return false;
    const bool painted = paintReceipt(*device, content);
    // Asked of the seam again: the dialog may have stayed open while the seam was replaced.
    const bool handedOver = painted && widget::PrintSeams::printer().succeeded(*device);
    // The job is submitted when its device goes.
    device.reset();
    if (!handedOver)
        rcptLogNotTaken();
    co_return handedOver;
}

void Printer::printPdf(const CartModel &cart, QWidget *context)
{
    // The content is made now: the cart may be emptied before the dialog is answered.
    QPointer<QWidget> parent = context ? context : core::AppContext::instance().mainContext.data();
    // The argument is evaluated before the coroutine starts, so the cart reference is used during
    // this call alone and the coroutine owns its copy of the texts.
    core::fireAndForget(rcptPrintAndLog(parent, receiptContent(cart)), "receipt printing");
}

QString Printer::fixLang(const QString &text)
{
    return report::fixLang(text);
}

QString Printer::tofixLang(const QString &text)
{
    // Blank texts hold none of the letters; the report framework's rule empties only those.
    return text.trimmed().isEmpty() ? text : report::fixLang(text);
}

} // namespace norvikmarket
