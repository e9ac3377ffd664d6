#pragma once

// Sending the rows of a spreadsheet import: one request per row, strictly one after the other.
//
// The operation id and the integration-id option are fixed when the sending starts. A row that
// cannot be sent (its amount or id was refused while reading) is left out. After every answered
// row the sending pauses (a deployment setting, so that the server is not flooded); a request
// that throws is counted as failed and the next row goes at once. A refused or failed row never
// stops the sending; the caller may stop it between rows (the page was closed).

#include "core/model/rest_result.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/excel_import_rows.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace finans {

//! What every row of one sending carries besides its member and amount.
struct ExcelSendSettings
{
    //! Trimmed; never empty (the page refuses to start without one).
    QString islemId;
    bool useIntegrationId = true;
    //! Milliseconds to wait after each answered row.
    int pauseMs = 0;
};

//! One row the server refused or that failed on the way.
struct ExcelRowFailure
{
    int sheetRow = 0;
    QString userId;
    //! The server's message, or the error's text.
    QString message;
};

//! Where a sending stands; the final one is its result.
struct ExcelSendOutcome
{
    //! Rows that will be sent in all.
    int total = 0;
    int successes = 0;
    int failures = 0;
    //! Sheet rows the server accepted, in order.
    QList<int> acceptedSheetRows;
    QList<ExcelRowFailure> failed;
    //! The caller stopped the sending before its end.
    bool stopped = false;

    int done() const { return successes + failures; }
};

//! Sends one row; may throw.
using ExcelRowSender = std::function<QCoro::Task<core::RestResult>(SpreadsheetRow)>;
//! Waits the given milliseconds.
using ExcelPause = std::function<QCoro::Task<>(int)>;
//! Told after every row; answers false to stop the sending.
using ExcelSendProgress = std::function<bool(const ExcelSendOutcome &)>;

//! Sends the sendable `rows` in order, each awaited before the next.
QCoro::Task<ExcelSendOutcome> sendExcelRows(QList<ExcelRowData> rows, ExcelSendSettings settings,
                                            ExcelRowSender send, ExcelPause pause,
                                            ExcelSendProgress progress);

//! A pause on the event loop (none for 0 ms).
QCoro::Task<> excelPauseOnEventLoop(int ms);

//! The sheet rows among `rows` whose member was accepted before under the same operation id:
//! `accepted` maps an operation id to the member ids the server accepted under it.
QList<int> excelRowsAcceptedBefore(const QList<ExcelRowData> &rows,
                                   const QHash<QString, QSet<QString>> &accepted,
                                   const QString &islemId);

//! "2, 3, 5" for at most `shown` rows, then "… (+N)".
QString excelRowList(const QList<int> &sheetRows, int shown = 10);

} // namespace finans
