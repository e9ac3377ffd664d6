#pragma once

#include "report/export/report_output.h"
#include "widget/print/document_printer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace report {

Q_DECLARE_LOGGING_CATEGORY(lcReportExport)

class DownloadsFolder;
class ReportNotifier;

//! The spreadsheet or the printout.
enum class OutputKind { Excel, Print };
//! The rows of the page on screen ("gosterilen") or every row of the filter ("tum_kayitlar").
enum class RowScope { Shown, All };

//! What became of one export or print.
struct OutputResult
{
    bool ok = false;
    bool cancelled = false; //!< the user closed a dialog: nothing happened, nothing is shown
    QString path;           //!< the spreadsheet written
    QString error;          //!< the text shown to the user when it failed
};

//! The platform services behind export and printing; tests replace them.
class ReportOutputSeams
{
public:
    static DownloadsFolder &downloads();
    static void setDownloads(std::shared_ptr<DownloadsFolder> folder);
    //! The widget library's printer seam (`widget::PrintSeams`), which other pages print
    //! through too.
    static widget::DocumentPrinter &printer();
    static void setPrinter(std::shared_ptr<widget::DocumentPrinter> printer);
    //! The local time that names spreadsheet files.
    static QDateTime now();
    static void setClock(std::function<QDateTime()> clock);
    //! Back to the downloads folder, the print dialog and the system clock.
    static void reset();
};

//! Excel export and printing of a report's rows.
class ReportExport
{
public:
    //! The job name of every printout.
    static inline const QString kJobName = QStringLiteral("order_id_#");

    //! Writes `output` as a spreadsheet into the downloads folder (off the interface thread) and
    //! shows a toast: the file name on success, the failure otherwise.
    static QCoro::Task<OutputResult> dumpExcel(QPointer<QWidget> context, ReportOutput output);
    //! Lays `output` out as a document and hands it to the printer (off the interface thread);
    //! a failure is shown as a toast, a cancelled print dialog shows nothing.
    static QCoro::Task<OutputResult> print(QPointer<QWidget> context, ReportOutput output);

    //! The title, header, widths and row texts of the notifier's `printItems`, through the
    //! model's print callbacks; rows are turned into texts in slices so the interface stays
    //! responsive. Empty when the notifier went away meanwhile.
    static QCoro::Task<std::optional<ReportOutput>>
    collectOutput(QPointer<ReportNotifier> notifier);

    //! Fills `printItems` with the rows of `scope` (fetching all rows through the engine first)
    //! and produces `kind` from them. A failed fetch writes and prints nothing and shows its
    //! error. In stream mode the rows on screen are taken whatever `scope` says.
    static QCoro::Task<OutputResult> exportReport(QPointer<QWidget> context,
                                                  QPointer<ReportNotifier> notifier,
                                                  OutputKind kind, RowScope scope);

    //! Writes the notifier's `printItems` as a spreadsheet into the downloads folder while they
    //! are turned into texts (the writer on a thread of its own takes each slice of rows as it
    //! is made) and shows a toast as `dumpExcel` does. Cancelled when the notifier went away.
    static QCoro::Task<OutputResult> streamExcel(QPointer<QWidget> context,
                                                 QPointer<ReportNotifier> notifier);

    //! The export button's flow: asks for the output kind and, unless the report streams, for
    //! the rows, then exports. Closing a dialog ends it without effect.
    static QCoro::Task<OutputResult> runChoiceFlow(QPointer<QWidget> context,
                                                   QPointer<ReportNotifier> notifier);
    //! The same flow over rows a page holds itself (a list loaded whole): asks for the output
    //! kind and the rows, and produces the kind from what `rows` gives for the chosen scope.
    static QCoro::Task<OutputResult>
    runChoiceFlow(QPointer<QWidget> context, std::function<ReportOutput(RowScope scope)> rows);
};

} // namespace report
