#pragma once

#include "widget/table/table_size.h"

#include <QList>

namespace widget {

//! Fixed columns keep their widths and scroll sideways; flexible ones share the free width.
enum class TableMode { Fixed, Flexible };

//! The column widths a table is built with for one width list and one available width.
struct TableColumnLayout
{
    TableMode mode = TableMode::Fixed;
    //! Pixel width of every column.
    QList<int> widths;
    //! Least width of every column (its `minSize`, 0 when absent).
    QList<int> minWidths;
    //! Sum of the widths, flexible columns counted at their `minSize`.
    double total = 0;
    //! The width the table box takes: total + 10 on narrow windows, at most total + 5 in fixed
    //! mode on wide ones, the available width in flexible mode.
    double boxWidth = 0;
};

//! The width list for `columnCount` columns: a flexible column without `minSize` gets 100, and
//! columns the list does not reach count as such flexible columns.
QList<TableSize> normalizedColumnWidths(const QList<TableSize> &widths, int columnCount);

//! Lays `widths` out (already normalised) in `available` pixels. Narrow and medium windows are
//! always fixed; wide ones are flexible when the total fits.
TableColumnLayout layoutTableColumns(const QList<TableSize> &widths, double available,
                                     bool narrowWindow);

} // namespace widget
