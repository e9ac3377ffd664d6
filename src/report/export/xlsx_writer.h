#pragma once

#include "report/export/report_output.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

//! What became of one spreadsheet write.
struct XlsxWriteResult
{
    bool ok = false;
    QString path;  //!< the file written, when ok
    QString error; //!< why nothing was written, when not ok (technical, for the log)
};

//! Writes `header` and then each row of `rows` as rows of text cells into the default sheet of a
//! new workbook, in constant-memory mode; a row without texts is skipped and the next moves up.
//! The workbook is written under a temporary name in `folder` (created when missing) and then
//! renamed to `fileName`; a name already taken gets "-2", "-3", ... before its extension, so an
//! earlier export is never replaced. Blocking: call it off the interface thread.
XlsxWriteResult writeXlsxFile(const QString &folder, const QString &fileName,
                              const QStringList &header, const ReportRows &rows);

} // namespace report
