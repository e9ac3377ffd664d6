#pragma once

#include "report/column/auto_report_column.h"

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace report {

//! A yes/no cell's mark at the start of `area`: a green circle with a tick, or a red one with a
//! cross. The painter is left with antialiasing on.
void paintYesNo(QPainter *painter, const QRect &area, bool yes);

//! A cell's background and selection as the style draws them from `option`, without its text:
//! where a delegate paints the content itself. `option` is taken as it is (a delegate that reads
//! nothing but its row from the model skips `initStyleOption`).
void paintViewItemBackground(QPainter *painter, QStyleOptionViewItem option);

//! Paints the default cell kinds (text, number, yes/no, date, reference fields, avatar) from
//! the model's `CellViewRole`; cells without one paint as plain text.
class ReportCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    //! The height of a row of one line of text, the least a row gets.
    static constexpr int kMinimumRowHeight = 36;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    //! The room the cell's content takes as `paint` draws it (every line of its text, its
    //! detail, badge, icon or avatar, with the cell's padding), at least a row's height high;
    //! cells without a view as the styled delegate measures them.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    //! The room `view` takes in a cell painted with `option`'s font; empty for no content.
    static QSize contentSize(const QStyleOptionViewItem &option, const CellView &view);

protected:
    //! The cell's background and selection as the style draws them, without its text: a cell
    //! whose content the delegate paints itself starts here. The model is asked for the text only
    //! where its place shapes the picture (a selected, focused or hovered cell, a check box or a
    //! decoration beside it).
    void paintItemBackground(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const;
    //! The Material icon `name` in `colour` at `size`, drawn once per name, colour and size.
    QPixmap iconPixmap(const QString &name, const QColor &colour, int size) const;

private:
    mutable QHash<QString, QPixmap> m_icons;
};

} // namespace report
