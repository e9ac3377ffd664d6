/*
 * Shows a text at the largest font size whose word-wrapped lines respect both the line limit and
 * the box. Setters that affect the wrapping go through invalidate(), which drops the cached Fit;
 * currentFit() computes it again on the next read, so painting, the tooltip test and the getters
 * share one result. A layout's heightForWidth() query calls fit() directly and leaves that cache
 * alone.
 */
#include "widget/display/shrink_label.h"

#include "widget/style/style.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace widget {

namespace {

struct Wrapped
{
    QStringList lines;
    qreal widest = 0;
};

// Word-wrapped lines of `text` at `font` for `width`; a word wider than the box overflows its
// line, so the caller sees it does not fit and tries a smaller size.
Wrapped wrap(const QString &text, const QFont &font, int width)
{
    Wrapped out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        // The natural width is not limited by setLineWidth(): a 90-pixel word in a 60-pixel box
        // reports 90, and fit() rejects that size.
        out.widest = std::max(out.widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return out;
}

} // namespace

ShrinkLabel::ShrinkLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ShrinkLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidate();
}

void ShrinkLabel::setFontSizeRange(int minSize, int maxSize)
{
    // The lower bound is settled first and then limits the upper one: a range of (10, 4) becomes
    // 10 to 10, so fit() has at least one size to try.
    m_minSize = std::max(1, minSize);
    m_maxSize = std::max(m_minSize, maxSize);
    invalidate();
}

void ShrinkLabel::setMaxLines(int lines)
{
    // fit() uses this value as the upper bound of a std::clamp whose lower bound is 1, so it must
    // not drop below 1.
    m_maxLines = std::max(1, lines);
    invalidate();
}

void ShrinkLabel::setWeight(int weight)
{
    m_weight = weight;
    invalidate();
}

void ShrinkLabel::setColor(const QColor &color)
{
    // Colour plays no part in the wrapping, so a repaint is enough and the cached fit stays valid.
    m_color = color;
    update();
}

QColor ShrinkLabel::color() const
{
    if (m_color.isValid())
        return m_color;
    return style::isDarkMode() ? style::scheme().onSurface : QColor(Qt::black);
}

void ShrinkLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void ShrinkLabel::invalidate()
{
    m_fitValid = false;
    updateGeometry();
    update();
}

// Tries sizes downward, so the first one accepted is the largest that fits. A height of zero or
// less means no height limit. Two 14-pixel lines need 28 pixels: they pass in a box 30 high, but
// in one 26 high the search moves on to the next smaller size.
ShrinkLabel::Fit ShrinkLabel::fit(int width, int height) const
{
    Fit result;
    if (m_text.isEmpty() || width <= 0) {
        result.fontSize = m_maxSize;
        return result;
    }
    for (int size = m_maxSize; size >= m_minSize; --size) {
        const QFont f = style::font(size, m_weight);
        const Wrapped w = wrap(m_text, f, width);
        const int lineHeight = QFontMetrics(f).height();
        const bool fitsLines = w.lines.size() <= m_maxLines && w.widest <= width;
        const bool fitsHeight = height <= 0 || w.lines.size() * lineHeight <= height;
        if (fitsLines && fitsHeight) {
            return {size, w.lines, false, lineHeight};
        }
    }
    // Even the smallest size overflows: keep what fits and end the last line with an ellipsis.
    const QFont f = style::font(m_minSize, m_weight);
    const QFontMetrics fm(f);
    result.fontSize = m_minSize;
    result.lineHeight = fm.height();
    QTextLayout layout(m_text, f);
    QTextOption option;
    // Unlike the search above, this layout may break inside a word, so an overlong word is split
    // across lines.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int maxLines = m_maxLines;
    // Counts the whole lines that fit, but at least one: with a limit of 2 and 8-pixel lines,
    // height 20 gives 2, and height 5 gives 0, raised to 1.
    if (height > 0)
        maxLines = std::clamp(height / std::max(1, result.lineHeight), 1, m_maxLines);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last permitted line is given all the remaining text, not just its wrapped part, so
        // that elidedText() has an overflow to cut.
        if (result.lines.size() == maxLines - 1) {
            result.lines.append(
                fm.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        result.lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    result.elided = true;
    return result;
}

const ShrinkLabel::Fit &ShrinkLabel::currentFit() const
{
    // The returned reference points into the cache, so the next recomputation overwrites what it
    // shows.
    if (!m_fitValid || m_fitSize != size()) {
        m_fit = fit(width(), height());
        m_fitSize = size();
        m_fitValid = true;
    }
    return m_fit;
}

int ShrinkLabel::fittedFontSize() const
{
    return currentFit().fontSize;
}

QStringList ShrinkLabel::shownLines() const
{
    return currentFit().lines;
}

bool ShrinkLabel::isElided() const
{
    return currentFit().elided;
}

QSize ShrinkLabel::sizeHint() const
{
    const QFontMetrics fm(style::font(m_maxSize, m_weight));
    return {fm.horizontalAdvance(m_text) + 2, fm.height()};
}

QSize ShrinkLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(style::font(m_minSize, m_weight)).height()};
}

int ShrinkLabel::heightForWidth(int width) const
{
    // Height 0 lifts the height limit. An empty text yields no lines and a lineHeight of 0, which
    // the two lower bounds below turn into a height of 1.
    const Fit f = fit(width, 0);
    return std::max(1, int(f.lines.size())) * std::max(f.lineHeight, 1);
}

bool ShrinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_text, this);
        return true;
    }
    return QWidget::event(event);
}

void ShrinkLabel::resizeEvent(QResizeEvent *event)
{
    m_fitValid = false;
    QWidget::resizeEvent(event);
}

void ShrinkLabel::paintEvent(QPaintEvent *)
{
    const Fit &f = currentFit();
    if (f.lines.isEmpty())
        return;
    QPainter p(this);
    p.setFont(style::font(f.fontSize, m_weight));
    p.setPen(color());
    const int block = int(f.lines.size()) * f.lineHeight;
    // Centring two 14-pixel lines in a height of 40 starts at (40 - 28) / 2 = 6; the second line
    // follows at 20.
    int y = (m_alignment & Qt::AlignTop)      ? 0
            : (m_alignment & Qt::AlignBottom) ? height() - block
                                              : (height() - block) / 2;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), m_alignment & Qt::AlignHorizontal_Mask);
    for (const QString &line : f.lines) {
        p.drawText(QRect(0, y, width(), f.lineHeight), horizontal | Qt::AlignVCenter, line);
        y += f.lineHeight;
    }
}

} // namespace widget
