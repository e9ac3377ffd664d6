#pragma once

#include "report/column/auto_report_column.h"

#include <QIdentityProxyModel>
#include <QJsonObject>
#include <functional>

namespace report {

//! Builds the cells of one row for a report whose page describes its rows itself.
using CellBuilder = std::function<QList<CellView>(const QJsonObject &row)>;

//! The rows of a report model with cells made by the page's `CellBuilder`: the display role
//! gives a cell's text and `CellViewRole` what the delegate paints. A row with fewer cells than
//! columns leaves the rest empty.
class ReportCellsProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit ReportCellsProxy(CellBuilder builder, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    //! Forgets the cells built so far: the host's cells changed with something besides the rows.
    void invalidateCells();

private:
    const QList<CellView> &cellsOf(const QModelIndex &index) const;

    CellBuilder m_builder;
    // The delegate asks a row's cells once per column and role: the row last built is kept
    // until the rows or the host change.
    quint64 m_generation = 0;
    mutable quint64 m_cachedGeneration = ~quint64(0);
    mutable int m_cachedRow = -1;
    mutable QList<CellView> m_cachedCells;
};

} // namespace report
