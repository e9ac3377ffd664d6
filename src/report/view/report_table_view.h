#pragma once

#include "report/model/report_table_size.h"

#include <QList>
#include <QTableView>

namespace report {

//! A report's table: one view over a table model, cells painted by `ReportCellDelegate`,
//! columns sized by `TableSize` lists for wide and narrow windows and widened to what they show.
//!
//! A column of a given width is at least as wide as its header and its cells' content in the
//! table's fonts (up to `kMaxFittedWidth`, past which a cell is cut and reads whole in its
//! tooltip); a flexible column takes the room the others leave, never less than its least width
//! or its header. Where no column is flexible, the room left over is shared by all of them. A
//! row is as tall as its tallest cell (a list of lines, a date over its time). The content is
//! measured when the rows change, over the first `kMeasuredRows` rows, so a table of a million
//! rows costs what one of a thousand does; rows beyond keep the default height.
class ReportTableView : public QTableView
{
    Q_OBJECT
public:
    //! Below this width the narrow widths apply.
    static constexpr int kNarrowBelow = 992;
    //! The widest a column grows to show its content.
    static constexpr int kMaxFittedWidth = 480;
    //! The rows measured for widths and heights.
    static constexpr int kMeasuredRows = 500;

    explicit ReportTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    //! Widths per column; where a list is shorter than the columns the rest are flexible.
    void setWidths(QList<TableSize> wide, QList<TableSize> narrow);
    //! The width that applies to `column` at the current width.
    TableSize widthOf(int column) const;
    void applyWidths();
    //! Measures the header and the rows again and lays the columns and rows out to them.
    void fitToContent();

    //! Lays the rows out at once: the layout Qt leaves for later would otherwise run at the
    //! table's next paint of its own (its frame under the busy bar as the bar goes) and paint
    //! every visible cell a second time.
    void reset() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    //! Runs `fitToContent` once the current changes are through (a batch of streamed rows).
    void scheduleFit();

    QList<TableSize> m_wide;
    QList<TableSize> m_narrow;
    //! Per column: the widest header or cell content measured.
    QList<int> m_contentWidths;
    //! Per column: the header's own width.
    QList<int> m_headerWidths;
    bool m_fitPending = false;
};

} // namespace report
