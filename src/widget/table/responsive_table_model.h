#pragma once

#include "widget/style/style.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace widget {

//! One cell of a table row: a text painted by the table's delegate, or an interactive widget
//! that the table creates only while the cell is on screen.
struct TableCell
{
    QString text;
    //! Size, weight and colour of the text; absent: the theme's small body style.
    std::optional<TextStyle> style{};
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    //! Builds the cell's widget; when set, `text` is only what the model reports for it.
    std::function<QWidget *()> widget{};
};

//! Builds the cells of the item at `index` of the table's items.
using TableRowBuilder =
    std::function<QList<TableCell>(QWidget *context, const QVariant &item, int index)>;

//! The colours a table paints with, read from the theme's `CustomColors`.
struct TableColors
{
    QColor background;
    QColor stripe;
    QColor hover;
    QColor border;
    QColor text;

    static TableColors current();
    //! `ink` (a link's or an accent's colour) as a cell shows it: readable on both the plain
    //! and the striped row, also where a dark theme's primary would vanish on them.
    QColor legible(const QColor &ink) const;
};

//! The rows of a `ResponsiveTable`. In the plain layout the header is the list's first row, so
//! a row's position is the item index + 1; in the sticky layout rows are the items.
class ResponsiveTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { HasWidgetRole = Qt::UserRole + 1, IsHeaderRole };

    ResponsiveTableModel(QList<TableCell> headers, TableRowBuilder rowBuilder, QWidget *context,
                         QObject *parent = nullptr);

    void setItems(QList<QVariant> items);
    const QList<QVariant> &items() const { return m_items; }
    //! True puts the header into the first row (plain layout).
    void setHeaderInRows(bool headerInRows);
    bool headerInRows() const { return m_headerInRows; }
    void setColumnCount(int columns);
    void setColors(const TableColors &colors);
    const TableColors &colors() const { return m_colors; }
    //! The row drawn in the hover colour; header rows never are.
    void setHoveredRow(std::optional<int> row);

    //! The item index of a row, or -1 for the header row.
    int itemIndex(int row) const { return m_headerInRows ? row - 1 : row; }
    bool isHeaderRow(int row) const { return m_headerInRows && row == 0; }
    //! The cell at a row and column; null for a column the row has no cell in.
    const TableCell *cell(int row, int column) const;
    const QList<TableCell> &headers() const { return m_headers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const QList<TableCell> *rowCells(int row) const;

    QList<TableCell> m_headers;
    TableRowBuilder m_rowBuilder;
    QPointer<QWidget> m_context;
    QList<QVariant> m_items;
    bool m_headerInRows = true;
    int m_columns = 0;
    TableColors m_colors;
    std::optional<int> m_hoveredRow;
    // The row function may be costly and is asked for every painted cell; rows near the
    // viewport are kept, far ones rebuilt on demand.
    mutable QCache<int, QList<TableCell>> m_rowCache{1024};
    mutable bool m_reportedExtraCells = false;
};

} // namespace widget
