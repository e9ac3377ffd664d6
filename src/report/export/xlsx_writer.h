#pragma once

#include "report/export/report_output.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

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

//! The same workbook written on a thread of its own while its rows are still being made: rows
//! handed over (`append`) are written after those handed before, so turning a hundred thousand
//! rows into texts and writing them take their time side by side. `finish` ends the rows and
//! gives the result once the workbook is closed and renamed. A stream dropped unfinished (the
//! export stopped) stops its writer, which removes what it wrote.
class XlsxRowStream
{
public:
    XlsxRowStream(QString folder, QString fileName, QStringList header);
    ~XlsxRowStream();
    XlsxRowStream(const XlsxRowStream &) = delete;
    XlsxRowStream &operator=(const XlsxRowStream &) = delete;

    void append(ReportRows rows);
    //! Call once; no rows are taken after it.
    QFuture<XlsxWriteResult> finish();
    //! The writer's outcome, finished once its thread is done with the file (also for a stream
    //! dropped unfinished, whose outcome is then a failure and whose temporary file is gone).
    QFuture<XlsxWriteResult> result() const { return m_result; }

    //! The rows handed over and their writer, shared by both threads.
    struct Queue;

private:
    std::shared_ptr<Queue> m_queue;
    QFuture<XlsxWriteResult> m_result;
    bool m_finished = false;
};

} // namespace report
