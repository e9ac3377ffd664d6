#include "module/cabinet/view/widget/own_cell_delegate.h"

#include "report/model/report_row_model.h"

#include <QApplication>

namespace cabinet {

report::CellView OwnCellDelegate::paintBackground(QPainter *painter,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    paintItemBackground(painter, option, index);
    return index.data(report::ReportRowModel::CellViewRole).value<report::CellView>();
}

} // namespace cabinet
