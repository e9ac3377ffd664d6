/*
 * Sends spreadsheet rows one at a time through callbacks the caller supplies, and has helpers that
 * find rows accepted earlier and print row numbers. One ExcelSendOutcome gathers the counts, is
 * shown to the progress callback along the way and becomes the result. Requests, waiting and
 * display all come in as functions, so the loop itself depends on none of them.
 */
#include "module/finans/view/page/excel_import_sending.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <chrono>
#include <exception>

namespace finans {

Q_LOGGING_CATEGORY(lcExcelImport, "stravon.finans.import")

// Failed rows go to the log as well: the dialog shows only the first ones.
static void logExcelRowFailure(const ExcelRowData &row, const QString &failure)
{
    qCInfo(lcExcelImport).noquote()
        << "Error for" << row.userId << "(row" << row.sheetRow << "):" << failure;
}

// Everything is taken by value: the coroutine's frame keeps its own copies across each co_await,
// where a reference could outlive the caller's object.
QCoro::Task<ExcelSendOutcome> sendExcelRows(QList<ExcelRowData> rows, ExcelSendSettings settings,
                                            ExcelRowSender send, ExcelPause pause,
                                            ExcelSendProgress progress)
{
    ExcelSendOutcome outcome;
    // The total is fixed before the first request, so progress can compare done() with it from the
    // start.
    for (const ExcelRowData &row : std::as_const(rows))
        outcome.total += row.sendable() ? 1 : 0;

    for (const ExcelRowData &row : std::as_const(rows)) {
        if (!row.sendable())
            continue;
        SpreadsheetRow body;
        body.userId = row.userId;
        body.amount = *row.amount;
        body.useIntegrationId = settings.useIntegrationId;
        body.islemId = settings.islemId;

        bool answered = false;
        QString failure;
        try {
            // The sender may throw before it returns a task or while the task is awaited; both end
            // in the handlers below as a failed row.
            QCoro::Task<core::RestResult> request = send(std::move(body));
            const core::RestResult result = co_await std::move(request);
            answered = true;
            if (!result.success)
                failure = result.messageOr(QStringLiteral("-"));
        } catch (const std::exception &error) {
            failure = QString::fromLocal8Bit(error.what());
        } catch (...) {
            failure = QStringLiteral("?");
        }

        if (failure.isEmpty()) {
            ++outcome.successes;
            outcome.acceptedSheetRows.append(row.sheetRow);
        } else {
            ++outcome.failures;
            outcome.failed.append({row.sheetRow, row.userId, failure});
            logExcelRowFailure(row, failure);
        }
        if (progress && !progress(outcome)) {
            outcome.stopped = true;
            co_return outcome;
        }
        // With a pause, progress hears the same counts twice for one row, so it must not add them
        // up. The pause also follows an answered last row.
        if (answered && settings.pauseMs > 0 && pause) {
            QCoro::Task<> waiting = pause(settings.pauseMs);
            co_await std::move(waiting);
            // The page may have gone during the pause.
            if (progress && !progress(outcome)) {
                outcome.stopped = true;
                co_return outcome;
            }
        }
    }
    co_return outcome;
}

QCoro::Task<> excelPauseOnEventLoop(int ms)
{
    if (ms <= 0)
        co_return;
    const std::chrono::milliseconds duration(ms);
    QCoro::Task<> sleeping = QCoro::sleepFor(duration);
    co_await std::move(sleeping);
}

QList<int> excelRowsAcceptedBefore(const QList<ExcelRowData> &rows,
                                   const QHash<QString, QSet<QString>> &accepted,
                                   const QString &islemId)
{
    QList<int> sheetRows;
    const auto members = accepted.constFind(islemId);
    if (members == accepted.cend())
        return sheetRows;
    for (const ExcelRowData &row : rows) {
        if (row.sendable() && members->contains(row.userId))
            sheetRows.append(row.sheetRow);
    }
    return sheetRows;
}

// Twelve rows with shown = 10 give ten numbers and then " … (+2)"; an empty list gives an empty
// text.
QString excelRowList(const QList<int> &sheetRows, int shown)
{
    QStringList parts;
    for (qsizetype i = 0; i < sheetRows.size() && i < shown; ++i)
        parts.append(QString::number(sheetRows.at(i)));
    QString text = parts.join(QStringLiteral(", "));
    if (sheetRows.size() > shown)
        text += QStringLiteral(" … (+%1)").arg(sheetRows.size() - shown);
    return text;
}

} // namespace finans
