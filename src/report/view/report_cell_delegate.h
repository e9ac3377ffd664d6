#pragma once

#include <QStyledItemDelegate>

namespace report {

//! Paints the default cell kinds (text, number, yes/no, date, reference fields, avatar) from
//! the model's `CellViewRole`; cells without one paint as plain text.
class ReportCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace report
