#pragma once

// The painting of headed groups (`RecordGroupModel`): a heading row is the group's name over a
// rule; every other row is the cards' own.

#include <QPointer>
#include <QStyledItemDelegate>

namespace recordlist {

//! Paints the heading rows of a `RecordGroupModel` and hands every other row to `cards` (its
//! painting, size and presses), which go on telling the page of their rows.
class GroupHeadingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    //! A heading row's height, in logical pixels.
    static constexpr int kHeadingHeight = 40;

    explicit GroupHeadingDelegate(QAbstractItemDelegate *cards, QObject *parent = nullptr);

    //! Where a heading's text lies inside its row, mirrored under right-to-left.
    static QRect textArea(const QRect &itemRect, Qt::LayoutDirection direction);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    QPointer<QAbstractItemDelegate> m_cards;
};

} // namespace recordlist
