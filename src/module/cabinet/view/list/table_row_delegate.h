#pragma once

// The locker lists' records as the rows of a table: cells side by side under a header, each
// column of a fixed width or sharing what the fixed ones leave.

#include "page/record_list/card_delegate.h"
#include "report/export/report_output.h"

#include <QHeaderView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QListView;
class QStandardItemModel;

namespace cabinet {

//! One column: its name, its heading, a fixed width (0: a share of the room left, never below
//! `least`) and what its cell shows of a record: a text (by default the record's value under
//! the column's name) or, for a yes/no column, the mark of `flag`.
struct RowColumn
{
    QString name;
    QString title;
    int width = 0;
    int least = 100;
    Qt::Alignment align = Qt::AlignLeading;
    std::function<QString(const QJsonObject &record)> text{};
    std::function<bool(const QJsonObject &record)> flag{};
    //! A cell that reads as a button: its label stays out of the export.
    bool button = false;
};

//! Paints each record as a table row with grid lines; a press on a cell is told with the
//! column's name (`cellPressed`), on the edit and delete columns also as the kit's edit and
//! delete requests. A page derives from it to paint cells of its own (`paintCell`).
class TableRowDelegate : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    //! `editColumn` and `deleteColumn` name the columns whose press is the kit's edit and delete
    //! request ("" for none). Tunes `list` to a table's frame and ground.
    TableRowDelegate(QList<RowColumn> columns, QString editColumn, QString deleteColumn,
                     QListView *list);

    const QList<RowColumn> &columns() const { return m_columns; }
    QStringList columnNames() const;
    //! The text the cell of `record` in `column` shows; "" for a column it does not hold or a
    //! yes/no column.
    QString cellText(const QJsonObject &record, const QString &column) const;
    //! The mark of a yes/no column's cell; none for a column of text.
    std::optional<bool> cellFlag(const QJsonObject &record, const QString &column) const;
    //! The rows `records` as the export writes them: the headings, each cell's text ("" for a
    //! yes/no or a button cell) and the fixed widths (0: flexible).
    report::ReportOutput output(const QList<QJsonObject> &records) const;
    //! The least width of a row: every column at its fixed or least width.
    int leastWidth() const;
    //! The cell of `column` inside the row `itemRect` ("": none).
    QRect cellRect(const QString &column, const QRect &itemRect,
                   Qt::LayoutDirection direction) const;
    //! The column under `at` in the row `itemRect`; "" between the cells.
    QString columnAt(const QPoint &at, const QRect &itemRect, Qt::LayoutDirection direction) const;

    //! A header over the columns, laid out as the rows at the list's width.
    QHeaderView *makeHeader(QWidget *parent);
    //! The header and `rows` (the page of the list) in one frame as a table stands, scrolled
    //! sideways where the window is narrower than the row's least width.
    QWidget *table(QWidget *rows);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;

signals:
    void cellPressed(int row, const QString &column, const QPoint &at);

protected:
    //! Paints the content of one cell; by default its text. `rect` is the cell without its
    //! grid lines.
    virtual void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                           const RowColumn &column, const QJsonObject &record,
                           const QRect &rect) const;
    QColor gridColour(const QStyleOptionViewItem &option) const;

private:
    //! The widths of the columns in a row `width` wide.
    QList<int> widths(int width) const;

    const RowColumn *column(const QString &name) const;

    QList<RowColumn> m_columns;
    QString m_editColumn;
    QString m_deleteColumn;
    QListView *m_list;
};

} // namespace cabinet
