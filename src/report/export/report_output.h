#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

//! The texts of one export or printout, as the report's print callbacks gave them.
struct ReportOutput
{
    QString title;
    QStringList header;
    QList<QStringList> rows;
    //! Column widths in points for printing; 0 (or a missing entry) is a flexible column.
    QList<qreal> columnSizes;
};

} // namespace report
