/*
 * Paints a segment as a card in a list view and turns clicks on it into edit, remove or open
 * requests. The reader given at construction makes the card's content from the row's JSON record,
 * and it runs anew for each size hint, paint and mouse release. The size hint and the paint walk
 * the same blocks with the same fonts, gaps and text width, so a change to one must be made in the
 * other, or the text no longer fits its row. The button areas are shared by painting and click
 * handling, which keeps what is drawn and what reacts in step.
 */
#include "module/crm/view/list/segment_card_delegate.h"

#include "page/record_list/record_list_model.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace crm {

namespace {

constexpr int kOuter = 16;
constexpr int kGutter = 6;
constexpr int kPad = 12;
constexpr int kTile = 44;
constexpr int kTileGap = 14;
constexpr int kButton = 34;
constexpr int kButtonGap = 6;
constexpr int kLineGap = 3;

int lineHeight(const QFont &base, int pixels, bool bold)
{
    return QFontMetrics(recordlist::cardFont(base, pixels, bold)).height();
}

// Rectangles are laid out as for left-to-right and reflected within the card for right-to-left.
// Painting and click handling must both go through this, or a click would land on the other side.
QRect mirrored(const QRect &rect, const QRect &within, Qt::LayoutDirection direction)
{
    return QStyle::visualRect(direction, within, rect);
}

SegmentCard cardOf(const SegmentCardReader &reader, const QModelIndex &index)
{
    return reader(index.data(recordlist::RecordListModel::RecordRole).toJsonObject());
}

} // namespace

SegmentCardDelegate::SegmentCardDelegate(QListView *list, SegmentCardReader reader)
    : recordlist::CardDelegate(list)
    , m_list(list)
    , m_reader(std::move(reader))
{
    // Cards differ in height with their content, so the list must not assume one size for all
    // rows. The title wraps by width, so a resize has to lay the rows out again.
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
}

// The item's rectangle includes the space around the card: a 400 by 100 item at (0, 0) gives a
// card of 368 by 88 at (16, 6).
QRect SegmentCardDelegate::cardRect(const QRect &itemRect) const
{
    return itemRect.adjusted(kOuter, kGutter, -kOuter, -kGutter);
}

int SegmentCardDelegate::buttonCount(const QJsonObject &record) const
{
    if (!isEditable())
        return 0;
    return int(rights().offersEdit(record)) + int(rights().offersRemove(record));
}

// Width left for text beside the tile: a card 368 wide gives 368 - 12 - 44 - 14 - 12 = 286, or 240
// in an editable list, where 34 + 12 go too. The floor of 40 keeps the width positive on a very
// narrow card.
int SegmentCardDelegate::textWidth(int cardWidth) const
{
    return std::max(40,
                    cardWidth - kPad - kTile - kTileGap - kPad - (isEditable() ? kButton + 12 : 0));
}

QRect SegmentCardDelegate::editArea(const QJsonObject &record, const QRect &itemRect,
                                    Qt::LayoutDirection direction) const
{
    if (!isEditable() || !rights().offersEdit(record))
        return {};
    // Edit stands before delete at the card's end; alone where the record offers no delete.
    const QRect card = cardRect(itemRect);
    // With a card spanning x 16 to 383, delete takes 337 to 370 and edit 297 to 330, with the gap
    // of 6 between them; without delete, edit moves to 337.
    const int end =
        card.right() - kPad - (rights().offersRemove(record) ? kButton + kButtonGap : 0);
    return mirrored(QRect(end - kButton, card.top() + kPad, kButton, kButton), card, direction);
}

QRect SegmentCardDelegate::deleteArea(const QJsonObject &record, const QRect &itemRect,
                                      Qt::LayoutDirection direction) const
{
    if (!isEditable() || !rights().offersRemove(record))
        return {};
    const QRect card = cardRect(itemRect);
    return mirrored(QRect(card.right() - kPad - kButton, card.top() + kPad, kButton, kButton), card,
                    direction);
}

QSize SegmentCardDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The width comes from the viewport, not from the option's rectangle, and is at least 1. The
    // 100 below is a placeholder height, as only the card's width is read.
    const int width = std::max(1, m_list->viewport()->width());
    const QRect card = cardRect(QRect(0, 0, width, 100));
    const SegmentCard content = cardOf(m_reader, index);
    const QJsonObject record = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    const int text = textWidth(card.width());
    int height = int(widget::wrappedLines(content.title,
                                          recordlist::cardFont(option.font, 16, true), text, 2)
                         .size()) *
                 lineHeight(option.font, 16, true);
    height += int(content.lines.size()) * (kLineGap + lineHeight(option.font, 13, false));
    if (!content.checks.isEmpty()) {
        height += kLineGap + lineHeight(option.font, 13, true);
        height += int(content.checks.size()) * (kLineGap + lineHeight(option.font, 13, false));
    }
    if (!content.openText.isEmpty())
        height += kLineGap + lineHeight(option.font, 13, true);
    height = std::max(height, kTile) + 2 * kPad;
    if (buttonCount(record) > 0)
        height = std::max(height, 2 * kPad + kButton);
    return QSize(width, height + 2 * kGutter);
}

void SegmentCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QJsonObject record = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    const SegmentCard content = cardOf(m_reader, index);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor surface = colors.surface.isValid() ? colors.surface : QColor(Qt::white);
    const QColor accent =
        tmpl::legibleOn(content.accent.isValid() ? content.accent : colors.primary, surface);
    const QColor ink = tmpl::legibleOn(colors.onSurface, surface);
    const QColor soft =
        tmpl::legibleOn(widget::style::withOpacity(colors.onSurface, 0.75), surface);
    const Qt::LayoutDirection direction = option.direction;
    const QRect card = cardRect(option.rect);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    recordlist::paintCardGround(
        *painter, card, 12, QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));
    // A pen 2 wide is centred on its path, so insetting by 1 keeps the focus ring inside the card.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(tmpl::legibleOn(colors.primary, surface), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
    }

    const QRect tile =
        mirrored(QRect(card.left() + kPad, card.top() + kPad, kTile, kTile), card, direction);
    painter->setPen(Qt::NoPen);
    painter->setBrush(widget::style::withOpacity(accent, 0.14));
    if (content.squareTile)
        painter->drawRoundedRect(tile, 10, 10);
    else
        painter->drawEllipse(tile);
    painter->drawPixmap(tile.center() - QPoint(12, 12),
                        tmpl::MaterialIcon::pixmap(content.icon, accent, 24, ratio));

    const int width = textWidth(card.width());
    const int textLeft = card.left() + kPad + kTile + kTileGap;
    // The rectangles are already mirrored, so the side is chosen here; AlignAbsolute stops Qt from
    // swapping left and right a second time in a right-to-left layout.
    const int start = int(Qt::AlignVCenter | Qt::AlignAbsolute |
                          (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    int y = card.top() + kPad;
    // Draws one elided line at `y` and moves `y` down by the font's height. The gap isn't
    // included: callers add kLineGap first, except for the title lines, just as the size hint
    // counts them.
    const auto line = [&](const QString &text, const QFont &font, const QColor &colour,
                          int indent = 0) {
        const int height = QFontMetrics(font).height();
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(
            mirrored(QRect(textLeft + indent, y, width - indent, height), card, direction), start,
            QFontMetrics(font).elidedText(text, Qt::ElideRight, width - indent));
        y += height;
    };
    const QFont titleFont = recordlist::cardFont(option.font, 16, true);
    const QStringList title = widget::wrappedLines(content.title, titleFont, width, 2);
    for (qsizetype i = 0; i < title.size(); ++i) {
        // Kept because line() moves `y` on, while the pill belongs beside the line just drawn.
        const int top = y;
        line(title.at(i), titleFont, tmpl::legibleOn(colors.primary, surface));
        if (i == 0 && !content.pill.isEmpty()) {
            // The pill after the first line's text, where it fits.
            const QFont pillFont = recordlist::cardFont(option.font, 11, true);
            const int used = QFontMetrics(titleFont).horizontalAdvance(title.at(0)) + 8;
            const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(content.pill) + 14;
            // With 240 for text, a title line of 150 and a pill text of 50 need 158 + 64 = 222, so
            // the pill is drawn; a line of 180 needs 252 and the pill is left out. It shares the
            // title's line, so the size hint needn't count it.
            if (used + pillWidth <= width) {
                const QRect pill = mirrored(QRect(textLeft + used, top + 2, pillWidth,
                                                  QFontMetrics(titleFont).height() - 4),
                                            card, direction);
                painter->setPen(Qt::NoPen);
                painter->setBrush(widget::style::withOpacity(accent, 0.15));
                painter->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
                painter->setFont(pillFont);
                painter->setPen(accent);
                painter->drawText(pill, Qt::AlignCenter, content.pill);
            }
        }
    }
    const QFont small = recordlist::cardFont(option.font, 13, false);
    for (const QString &text : content.lines) {
        y += kLineGap;
        line(text, small, soft);
    }
    if (!content.checks.isEmpty()) {
        y += kLineGap;
        line(content.checksHeading, recordlist::cardFont(option.font, 13, true), ink);
        for (const QString &text : content.checks) {
            y += kLineGap;
            // The icon is placed before line() moves `y`; it is 14 wide, so the indent of 20
            // leaves 6 before the text.
            const int height = QFontMetrics(small).height();
            painter->drawPixmap(
                mirrored(QRect(textLeft, y + (height - 14) / 2, 14, 14), card, direction).topLeft(),
                tmpl::MaterialIcon::pixmap(QStringLiteral("check_circle"), accent, 14, ratio));
            line(text, small, soft, 20);
        }
    }
    // The arrow points the way the text reads. The click area is the whole card, not this line;
    // see editorEvent.
    if (!content.openText.isEmpty()) {
        y += kLineGap;
        line(content.openText +
                 (direction == Qt::RightToLeft ? QStringLiteral("  ←") : QStringLiteral("  →")),
             recordlist::cardFont(option.font, 13, true), tmpl::legibleOn(colors.primary, surface));
    }

    if (isEditable()) {
        const auto button = [&](const QRect &rect, const QColor &colour, const QString &glyph) {
            // The area functions return a null rectangle for an action the record doesn't offer.
            if (rect.isNull())
                return;
            painter->setPen(QPen(colour, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
            painter->drawPixmap(rect.center() - QPoint(9, 9),
                                tmpl::MaterialIcon::pixmap(glyph, colour, 18, ratio));
        };
        button(editArea(record, option.rect, direction), tmpl::legibleOn(colors.primary, surface),
               QStringLiteral("edit"));
        button(deleteArea(record, option.rect, direction),
               tmpl::legibleOn(tmpl::Template::colorRed(), surface), QStringLiteral("delete"));
    }
    painter->restore();
}

bool SegmentCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const QPoint at = mouse->position().toPoint();
        using Ask = recordlist::CardPress::Ask;
        // A null rectangle contains no point, so a button that isn't offered can't be hit. The
        // card's rectangle covers both buttons, so it is added after them, and only when the card
        // has an open text.
        QList<recordlist::CardPress> parts{
            {editArea(record, option.rect, option.direction), Ask::edit},
            {deleteArea(record, option.rect, option.direction), Ask::remove}};
        if (!cardOf(m_reader, index).openText.isEmpty())
            parts.append({cardRect(option.rect), Ask::open});
        if (tellPress(index.row(), at, parts))
            return true;
    }
    // Whatever tellPress doesn't take, and each event other than a mouse release, goes on to the
    // base delegate.
    return recordlist::CardDelegate::editorEvent(event, model, option, index);
}

} // namespace crm
