/*
 * Paints a log report's cells straight from the row's JSON and gives the same cells as plain text.
 * For each painted cell the delegate takes the row from the model, has the builder make the row's
 * cells, picks the one for the column and draws it by kind. The builder's list must therefore
 * follow the table's column order, and it runs once for every cell painted, so it has to stay
 * cheap.
 */
#include "module/brinvale/view/report/log_cell_delegate.h"

#include "report/model/report_row_model.h"
#include "template/icon/material_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace brinvale {

namespace {

constexpr int kLogCellPadding = 6;

QColor logTint(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// `rect` placed at the leading edge of `area` (the right edge in right-to-left).
QRect logLeading(const QRect &area, int width, int height, Qt::LayoutDirection direction)
{
    // Both sides are inclusive pixel edges, hence the +1. For an area from x 10 to 109 and a width
    // of 30, right-to-left gives 109 - 30 + 1 = 80, which covers 80 to 109. For a height of 30 in
    // rows 0 to 43, top is 21 - 15 + 1 = 7, leaving 7 pixels above and below.
    const int top = area.center().y() - height / 2 + 1;
    const int left = direction == Qt::RightToLeft ? area.right() - width + 1 : area.left();
    return QRect(left, top, width, height);
}

} // namespace

QString logCellText(const LogCell &cell)
{
    // Joins with one space only when both texts are there, so no stray space appears. Kinds that
    // paint no text still give theirs here: an icon cell may carry a caption, a badge without text
    // gives an empty string.
    if (cell.subText.isEmpty())
        return cell.text;
    return cell.text.isEmpty() ? cell.subText : cell.text + u' ' + cell.subText;
}

LogCellDelegate::LogCellDelegate(LogCellBuilder cells, QObject *parent)
    : report::ReportCellDelegate(parent)
    , m_cells(std::move(cells))
{}

LogCell LogCellDelegate::cellAt(const QJsonObject &row, int column) const
{
    // A missing builder, a negative column or a column past the end of the list all give a default
    // cell, whose kind is Empty.
    if (!m_cells || column < 0)
        return {};
    const QList<LogCell> cells = m_cells(row);
    return column < cells.size() ? cells.at(column) : LogCell{};
}

void LogCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const QJsonObject row = index.data(report::ReportRowModel::RowRole).toJsonObject();
    const LogCell cell = cellAt(row, index.column());

    // Drawn before the test for Empty, so blank cells keep their background too.
    paintItemBackground(painter, option, index);
    if (cell.kind == LogCellKind::Empty)
        return;

    const Qt::LayoutDirection direction = option.direction;
    const QRect area = option.rect.adjusted(kLogCellPadding, 2, -kLogCellPadding, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor plain =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the cell's own colour gives way to the highlight's text colour, which is
    // meant to be read on that background.
    const QColor colour = cell.colour.isValid() && !selected ? cell.colour : plain;
    // Absolute sides from the cell's direction: the painter's own direction (none on an image,
    // the widget's on screen) must not flip them again.
    const Qt::Alignment side =
        Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    const int leading = int(Qt::AlignVCenter | side);

    // Each case leaves the switch by `break`, so the restore at the end is always reached. A
    // `return` inside the switch would leave the clip, pen and font set for the cells painted
    // next.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    switch (cell.kind) {
    case LogCellKind::Empty:
        break;
    case LogCellKind::Text: {
        QFont font = option.font;
        // Only a cell with both an action and a colour of its own looks like a link. One with an
        // action but no colour, such as a long message, stays plain.
        font.setUnderline(cell.action && cell.colour.isValid());
        painter->setFont(font);
        painter->setPen(colour);
        const QFontMetrics metrics(font);
        if (cell.maxLines > 1) {
            // Two lines at most, the second cut with an ellipsis.
            const int lineHeight = metrics.lineSpacing();
            // The room decides as well as `maxLines`. With a line height of 16 and an area 44
            // high, 44 / 16 = 2 lines fit; at 20 high only one does. At least one line is always
            // drawn.
            const int lines = qMin(cell.maxLines, qMax(1, area.height() / lineHeight));
            QRect box = area;
            box.setHeight(lineHeight * lines);
            box.moveTop(area.center().y() - box.height() / 2);
            QString shown;
            // Line breaks and repeated spaces in the text are collapsed, so the only breaks drawn
            // are the ones added below.
            QString rest = cell.text.simplified();
            for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
                if (line == lines - 1) {
                    shown += metrics.elidedText(rest, Qt::ElideRight, box.width());
                    break;
                }
                // Shortens the line until it fits, going back to a space where there is one and by
                // one character otherwise. With room for "alpha beta", the text "alpha beta gamma"
                // is cut from 16 to 10 and "gamma" goes to the next line.
                int cut = rest.size();
                while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > box.width()) {
                    const int space = rest.lastIndexOf(u' ', cut - 1);
                    cut = space > 0 ? space : cut - 1;
                }
                // Takes at least one character even if it is wider than the box; otherwise the
                // rest would never get shorter.
                cut = qMax(cut, 1);
                shown += rest.left(cut) + u'\n';
                rest = rest.mid(cut).trimmed();
            }
            painter->drawText(box, int(Qt::AlignTop | side), shown);
        } else {
            painter->drawText(area, leading,
                              metrics.elidedText(cell.text, Qt::ElideRight, area.width()));
        }
        break;
    }
    case LogCellKind::TwoLine: {
        const QFontMetrics metrics(option.font);
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.85);
        const QFontMetrics smallMetrics(small);
        const bool second = !cell.subText.isEmpty();
        // Without a second text the height is that of one line, so the single line sits in the
        // middle of the cell.
        const int height = metrics.height() + (second ? smallMetrics.height() : 0);
        QRect top = area;
        top.setTop(area.center().y() - height / 2);
        top.setHeight(metrics.height());
        painter->setPen(colour);
        painter->drawText(top, leading,
                          metrics.elidedText(cell.text, Qt::ElideRight, area.width()));
        if (second) {
            QRect bottom = top.translated(0, metrics.height());
            bottom.setHeight(smallMetrics.height());
            painter->setFont(small);
            painter->setPen(selected ? plain : QColor(Qt::gray));
            painter->drawText(bottom, leading,
                              smallMetrics.elidedText(cell.subText, Qt::ElideRight, area.width()));
        }
        break;
    }
    case LogCellKind::Badge: {
        // The circle is at most 30 across and shrinks in a low row. At 30 the icon is 30 * 6 / 10
        // = 18.
        const int side = qMin(area.height(), 30);
        const QRect circle = logLeading(area, side, side, direction);
        painter->setPen(Qt::NoPen);
        painter->setBrush(logTint(colour, 0.15));
        painter->drawEllipse(circle);
        const int iconSize = side * 6 / 10;
        const QPixmap glyph = iconPixmap(cell.icon, colour, iconSize);
        painter->drawPixmap(circle.center().x() - iconSize / 2 + 1,
                            circle.center().y() - iconSize / 2 + 1, glyph);
        break;
    }
    case LogCellKind::Chip: {
        QFont font = option.font;
        font.setPointSizeF(option.font.pointSizeF() * 0.9);
        font.setWeight(QFont::DemiBold);
        const QFontMetrics metrics(font);
        // A chip without an icon is text alone.
        const int iconSize = cell.icon.isEmpty() ? 0 : metrics.height();
        const int iconGap = cell.icon.isEmpty() ? 0 : 4;
        const int height = metrics.height() + 8;
        // The 20 is the pill's inner margin, 10 at each end. In an area 200 wide with a 16 wide
        // icon and a gap of 4, the text gets 160; a text of 60 then makes a pill of 100. In a very
        // narrow column the room is held at zero.
        const int textRoom = area.width() - iconSize - iconGap - 20;
        const QString text = metrics.elidedText(cell.text, Qt::ElideRight, qMax(0, textRoom));
        const int width =
            qMin(area.width(), metrics.horizontalAdvance(text) + iconSize + iconGap + 20);
        const QRect pill = logLeading(area, width, height, direction);
        painter->setPen(QPen(logTint(colour, 0.35), 1));
        painter->setBrush(logTint(colour, 0.12));
        // The half pixel inset puts the one pixel outline on pixel centres, so it is drawn sharp
        // and inside the pill.
        painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0,
                                 height / 2.0);
        const QRect inner = pill.adjusted(10, 0, -10, 0);
        QRect textBox = inner;
        if (iconSize > 0) {
            const QRect iconBox = logLeading(inner, iconSize, iconSize, direction);
            painter->drawPixmap(iconBox.topLeft(), iconPixmap(cell.icon, colour, iconSize));
            // The icon takes the leading end, so the text loses room on the right in right-to-left
            // and on the left otherwise.
            if (direction == Qt::RightToLeft)
                textBox.setRight(iconBox.left() - iconGap);
            else
                textBox.setLeft(iconBox.right() + iconGap);
        }
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(textBox, leading, text);
        break;
    }
    case LogCellKind::Icon: {
        const int side = qMin(area.height(), 22);
        const QRect box(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        painter->drawPixmap(box.topLeft(), iconPixmap(cell.icon, colour, side));
        break;
    }
    }
    painter->restore();
}

} // namespace brinvale
