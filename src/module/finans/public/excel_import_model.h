#pragma once

// The preview of a spreadsheet import: one line per read row with its sheet row number, the
// member id as read and the amount, or, for a row that cannot be sent, the reason in the
// theme's error colour.

#include "module/finans/model/excel_import_rows.h"

#include <QAbstractTableModel>
#include <QList>

namespace finans {

//! The read rows as a table: "#" (the sheet row), "User ID", "tutar".
class ExcelImportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { RowColumn, UserIdColumn, AmountColumn, ColumnCount };
    enum Role {
        //! True for a row that will be sent.
        SendableRole = Qt::UserRole + 1,
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    //! Replaces every row (one reset, however many rows).
    void setRows(QList<ExcelRowData> rows);
    const QList<ExcelRowData> &rows() const { return m_rows; }
    //! Rows that cannot be sent.
    int refusedCount() const { return m_refused; }

    //! "150,00 ₺": the amount with two decimals and the lira sign.
    static QString amountDisplay(core::Money amount);

private:
    QList<ExcelRowData> m_rows;
    int m_refused = 0;
};

} // namespace finans
