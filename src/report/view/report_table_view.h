#pragma once

#include "report/model/report_table_size.h"

#include <QBitArray>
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
//! measured when the rows change, over the rows on screen, and the rows beyond as they scroll into
//! view, so a table of a million rows costs what one of a thousand does: no row is measured
//! before it is about to be seen.
class ReportTableView : public QTableView
{
    Q_OBJECT
public:
    //! Below this width the narrow widths apply.
    static constexpr int kNarrowBelow = 992;
    //! The widest a column grows to show its content.
    static constexpr int kMaxFittedWidth = 480;
    //! The rows measured when the view has no height yet (a screenful); otherwise the rows on
    //! screen are measured when the rows change, the others as they scroll into view.
    static constexpr int kMeasuredRows = 25;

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
    void scrollContentsBy(int dx, int dy) override;

private:
    //! Measures the rows `first` to `last` not measured yet: each row's height, and the widest
    //! content of each column. True when a column's content grew.
    bool measureRows(int first, int last);
    //! Measures the rows on screen (and a few below) that are not measured yet.
    void measureRowsInView();
    //! Runs `fitToContent` once the current changes are through (a batch of streamed rows).
    void scheduleFit();

    QList<TableSize> m_wide;
    QList<TableSize> m_narrow;
    //! Per column: the widest header or cell content measured.
    QList<int> m_contentWidths;
    //! Per column: the header's own width.
    QList<int> m_headerWidths;
    //! The rows already measured since the rows last changed.
    QBitArray m_measured;
    bool m_fitPending = false;
};

} // namespace report
