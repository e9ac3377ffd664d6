#pragma once

// The base of the locker tables' own cell painting.

#include "report/column/auto_report_column.h"
#include "report/view/report_cell_delegate.h"

namespace cabinet {

class OwnCellDelegate : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    using report::ReportCellDelegate::ReportCellDelegate;

protected:
    //! Draws the cell's background and selection as the style does; answers the cell's view.
    report::CellView paintBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const;
};

} // namespace cabinet
