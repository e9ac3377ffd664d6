#include "module/cabinet/view/widget/own_cell_delegate.h"

#include "report/model/report_row_model.h"

#include <QApplication>

namespace cabinet {

report::CellView OwnCellDelegate::paintBackground(QPainter *painter,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);
    return index.data(report::ReportRowModel::CellViewRole).value<report::CellView>();
}

} // namespace cabinet
