#include "page/record_list/group_heading_delegate.h"

#include "page/record_list/card_geometry.h"
#include "page/record_list/record_group_model.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QAbstractProxyModel>
#include <QPainter>
#include <QStyle>

namespace recordlist {

GroupHeadingDelegate::GroupHeadingDelegate(QAbstractItemDelegate *cards, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_cards(cards)
{
    connect(cards, &QAbstractItemDelegate::sizeHintChanged, this,
            &QAbstractItemDelegate::sizeHintChanged);
}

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
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The name in the primary colour where it reads on the page, bold.
    QFont font = option.font;
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(tmpl::legibleOn(colors.primary, colors.surface));
    const QRect text = textArea(option.rect, direction);
    painter->drawText(
        text, int(Qt::AlignVCenter) | int(QStyle::visualAlignment(direction, Qt::AlignLeft)),
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    QColor rule = colors.outline;
    rule.setAlphaF(0.4);
    painter->setPen(QPen(rule, 1));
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
    if (const auto *groups = qobject_cast<const QAbstractProxyModel *>(index.model()))
        return m_cards->helpEvent(event, view, option, groups->mapToSource(index));
    return m_cards->helpEvent(event, view, option, index);
}

} // namespace recordlist
