#include "module/sanalPos/view/card_parts.h"

#include "page/manager.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_model.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPainter>
#include <QStyle>

namespace sanalPos {

QString recordText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

QJsonObject cardRecord(const QModelIndex &index)
{
    return index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
}

QColor mutedCardText()
{
    return widget::style::withOpacity(tmpl::getColors().onSurface, 0.6);
}

void drawCardText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                  const QColor &color, int align)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, align,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

CardFrame cardFrame(const QRect &itemRect, int minWidth)
{
    constexpr int outerX = 16;
    constexpr int maxWidth = 900;
    CardFrame frame;
    frame.width = std::max(minWidth, std::min(itemRect.width() - 2 * outerX, maxWidth));
    frame.left = itemRect.left() + (itemRect.width() - frame.width) / 2;
    frame.inLeft = frame.left + kCardPad;
    frame.inRight = frame.left + frame.width - 1 - kCardPad;
    frame.inWidth = frame.inRight - frame.inLeft + 1;
    frame.top = itemRect.top() + kCardGap + kCardPad;
    return frame;
}

QRect cardRect(const CardFrame &frame, const QRect &itemRect, int bottom)
{
    const int top = itemRect.top() + kCardGap;
    return QRect(frame.left, top, frame.width, bottom - top);
}

int lineStartIn(Qt::LayoutDirection direction)
{
    return int(Qt::AlignVCenter | Qt::AlignAbsolute |
               (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void paintCardFrame(QPainter &painter, const QRect &card)
{
    painter.setRenderHint(QPainter::Antialiasing);
    recordlist::paintCardGround(
        painter, card, 12,
        QPen(widget::style::withOpacity(tmpl::getColors().outlineOrFallback(), 0.3), 1));
}

void paintStatusBadge(QPainter &painter, const QRect &badge, const QString &text,
                      const QColor &color, const QColor &border, const QFont &base)
{
    painter.setPen(QPen(border, 1));
    painter.setBrush(widget::style::withOpacity(color, 0.1));
    painter.drawRoundedRect(badge, 10, 10);
    drawCardText(painter, badge, text, recordlist::cardFont(base, 12, true), color,
                 Qt::AlignCenter);
}

void placeAmountRow(AmountRow &row, int left, int top, int width)
{
    const int boxWidth = (width - 16) / 3;
    for (int i = 0; i < 3; ++i)
        row.boxes[i] = QRect(left + i * (boxWidth + 8), top, boxWidth, kAmountRowHeight);
}

void mirrorAmountRow(AmountRow &row, Qt::LayoutDirection direction, const QRect &card)
{
    for (QRect &box : row.boxes)
        box = QStyle::visualRect(direction, card, box);
}

void paintAmountRow(QPainter &painter, const AmountRow &row, const QFont &base)
{
    for (int i = 0; i < 3; ++i) {
        const QRect box = row.boxes[i];
        const AmountFigure &figure = row.figures[i];
        painter.setPen(QPen(widget::style::withOpacity(figure.tint, 0.3), 1));
        painter.setBrush(widget::style::withOpacity(figure.tint, 0.1));
        painter.drawRoundedRect(box, 8, 8);
        drawCardText(painter, QRect(box.left(), box.top() + 6, box.width(), 16), figure.caption,
                     recordlist::cardFont(base, 11, false), mutedCardText(), Qt::AlignCenter);
        drawCardText(painter,
                     QRect(box.left() + 4, box.top() + 24, box.width() - 8, box.height() - 28),
                     figure.value, recordlist::cardFont(base, 15, true), figure.tint,
                     int(Qt::AlignCenter | (figure.leftToRight ? Qt::TextForceLeftToRight : 0)));
    }
}

QCoro::Task<> openMemberProfile(QPointer<QWidget> context, QString id, QString title)
{
    if (!context || id.isEmpty())
        co_return;
    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
    co_await std::move(opened);
}

} // namespace sanalPos
