/*
 * Draws the heading rows of a grouped list itself and passes the other rows to the cards'
 * delegate. Each entry point first asks `RecordGroupModel::isHeading`, so a heading never reaches
 * the cards. Painting and sizing hand on the view's index as it is, while presses and help events
 * are first mapped to the model under the groups.
 */
#include "page/record_list/group_heading_delegate.h"

#include "page/record_list/card_geometry.h"
#include "page/record_list/record_group_model.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QAbstractProxyModel>
#include <QPainter>
#include <QStyle>

namespace recordlist {

// The cards are held through a `QPointer` and not owned: if they are deleted first, their rows
// paint nothing and take no events.
GroupHeadingDelegate::GroupHeadingDelegate(QAbstractItemDelegate *cards, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_cards(cards)
{
    // The view listens to the delegate it was given, so a size change in the cards has to be
    // passed on for their rows to be laid out again.
    connect(cards, &QAbstractItemDelegate::sizeHintChanged, this,
            &QAbstractItemDelegate::sizeHintChanged);
}

// Leaves 20 pixels at each side, 10 above and 6 below: a 40-pixel row keeps 24 for the text.
QRect GroupHeadingDelegate::textArea(const QRect &itemRect, Qt::LayoutDirection direction)
{
    // In line with the cards' edges, over the rule at the row's foot.
    const QRect area = itemRect.adjusted(kCardMarginX + 4, 10, -(kCardMarginX + 4), -6);
    return QStyle::visualRect(direction, itemRect, area);
}

void GroupHeadingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (!RecordGroupModel::isHeading(index)) {
        if (m_cards)
            m_cards->paint(painter, option, index);
        return;
    }
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const Qt::LayoutDirection direction = option.direction;
    // The view paints its rows with one painter, so the font, pens and hint set here must not leak
    // into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The name in the primary colour where it reads on the page, bold.
    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    const QColor primary = tmpl::legibleOn(colors.primary, colors.surface);
    painter->setPen(primary);
    QRect text = textArea(option.rect, direction);
    const bool rtl = direction == Qt::RightToLeft;
    const QString icon = index.data(RecordGroupModel::HeadingIconRole).toString();
    if (!icon.isEmpty()) {
        constexpr int kIcon = 18;
        // `QRect::right()` is the last pixel inside, hence the 1: with a right edge of 379 the
        // icon covers 362 to 379.
        const int x = rtl ? text.right() - kIcon + 1 : text.left();
        painter->drawPixmap(x, text.center().y() - kIcon / 2,
                            tmpl::MaterialIcon::pixmap(icon, primary, kIcon,
                                                       painter->device()->devicePixelRatioF()));
        // Takes the icon and an 8-pixel gap, 26 in all, off the side where reading starts.
        text = rtl ? text.adjusted(0, 0, -(kIcon + 8), 0) : text.adjusted(kIcon + 8, 0, 0, 0);
    }
    // An invalid value means no count at all, whereas a count of 0 is still shown as "(0)".
    const QVariant count = index.data(RecordGroupModel::HeadingCountRole);
    const QString countText =
        count.isValid() ? QStringLiteral(" (") + QString::number(count.toInt()) + u')' : QString();
    QFont countFont = font;
    countFont.setWeight(QFont::Normal);
    // Measured before the name is shortened, so a long name gives way and the count stays whole:
    // in 300 pixels with a count of 30, the name gets 270.
    const int countWidth =
        countText.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(countText);
    const QString name = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                           std::max(0, text.width() - countWidth));
    painter->drawText(
        text, int(Qt::AlignVCenter) | int(QStyle::visualAlignment(direction, Qt::AlignLeft)), name);
    if (!countText.isEmpty()) {
        // The count follows the name, in grey.
        const int nameWidth = painter->fontMetrics().horizontalAdvance(name);
        const QRect after =
            rtl ? text.adjusted(0, 0, -nameWidth, 0) : text.adjusted(nameWidth, 0, 0, 0);
        painter->setFont(countFont);
        QColor grey = colors.onSurface;
        grey.setAlphaF(0.6);
        painter->setPen(grey);
        painter->drawText(
            after, int(Qt::AlignVCenter) | int(QStyle::visualAlignment(direction, Qt::AlignLeft)),
            countText);
    }
    QColor rule = colors.outline;
    rule.setAlphaF(0.4);
    painter->setPen(QPen(rule, 1));
    // In a 40-pixel row starting at 0 the rule lies at 37, clear of the text area, which ends at
    // 33.
    const int y = option.rect.bottom() - 2;
    painter->drawLine(option.rect.left() + kCardMarginX, y, option.rect.right() - kCardMarginX, y);
    painter->restore();
}

QSize GroupHeadingDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    if (RecordGroupModel::isHeading(index))
        return {option.rect.width(), kHeadingHeight};
    return m_cards ? m_cards->sizeHint(option, index) : QSize();
}

bool GroupHeadingDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A heading takes no press; a card's tells the row of its record under the groups.
    if (RecordGroupModel::isHeading(index) || !m_cards)
        return false;
    // Model and index are swapped together so that they agree. Headings take up rows of their own
    // in the view, so an unmapped row would make the cards' signals name the wrong record.
    if (const auto *groups = qobject_cast<const QAbstractProxyModel *>(model))
        return m_cards->editorEvent(event, groups->sourceModel(), option,
                                    groups->mapToSource(index));
    return m_cards->editorEvent(event, model, option, index);
}

bool GroupHeadingDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (RecordGroupModel::isHeading(index) || !m_cards)
        return false;
    // No model is passed in here, so the groups are found through the index.
    if (const auto *groups = qobject_cast<const QAbstractProxyModel *>(index.model()))
        return m_cards->helpEvent(event, view, option, groups->mapToSource(index));
    return m_cards->helpEvent(event, view, option, index);
}

} // namespace recordlist
