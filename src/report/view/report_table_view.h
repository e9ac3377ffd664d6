#pragma once

#include "report/model/report_table_size.h"

#include <QList>
#include <QTableView>

namespace report {

//! A report's table: one view over a table model, cells painted by `ReportCellDelegate`,
//! columns sized by `TableSize` lists for wide and narrow windows.
class ReportTableView : public QTableView
{
    Q_OBJECT
public:
    //! Below this width the narrow widths apply.
    static constexpr int kNarrowBelow = 992;

    explicit ReportTableView(QWidget *parent = nullptr);

    //! Widths per column; where a list is shorter than the columns the rest are flexible.
    void setWidths(QList<TableSize> wide, QList<TableSize> narrow);
    //! The width that applies to `column` at the current width.
    TableSize widthOf(int column) const;
    void applyWidths();

    //! Lays the rows out at once: the layout Qt leaves for later would otherwise run at the
    //! table's next paint of its own (its frame under the busy bar as the bar goes) and paint
    //! every visible cell a second time.
    void reset() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<TableSize> m_wide;
    QList<TableSize> m_narrow;
};

} // namespace report
