/*
 * Supplies the paint device for a print job, either from the system print dialog or as a numbered
 * PDF file, and judges afterwards whether the job went through. Both ways return the device by
 * unique_ptr, so the caller decides when the job ends by destroying it; the success check needs
 * the device still alive and so comes before that.
 */
#include "report/print/report_printer.h"

#include "widget/dialog/dialog_finished.h"

#include <QCoroSignal>
#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

QCoro::Task<std::unique_ptr<QPagedPaintDevice>> SystemReportPrinter::open(QPointer<QWidget> context,
                                                                          QString jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    // open() and an awaited signal instead of exec(): no nested event loop.
    // Deleted after the answer, not on close: QCoro delivers the signal queued, and a dialog
    // deleted on close would drop it.
    QPointer<QPrintDialog> dialog =
        new QPrintDialog(printer.get(), context ? context->window() : nullptr);
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    // The dialog is a child of the context's window and may be gone with it, which the QPointer
    // shows as null.
    if (dialog)
        dialog->deleteLater();
    // A context destroyed during the wait counts as a cancel.
    if (answer != QDialog::Accepted || !context)
        co_return std::unique_ptr<QPagedPaintDevice>();
    co_return std::move(printer);
}

bool SystemReportPrinter::succeeded(const QPagedPaintDevice &device) const
{
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    return printer && printer->printerState() != QPrinter::Error &&
           printer->printerState() != QPrinter::Aborted;
}

PdfFileReportPrinter::PdfFileReportPrinter(QString folder)
    : m_folder(std::move(folder))
{}

QCoro::Task<std::unique_ptr<QPagedPaintDevice>>
PdfFileReportPrinter::open(QPointer<QWidget> context, QString jobName)
{
    Q_UNUSED(context)
    QDir().mkpath(m_folder);
    // The count is read before the append, so the first file gets 1; it runs on across job names,
    // as in a-1.pdf, b-2.pdf.
    const QString path = QDir(m_folder).filePath(
        jobName + u'-' + QString::number(m_files.size() + 1) + QStringLiteral(".pdf"));
    m_files.append(path);
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setTitle(jobName);
    co_return std::move(writer);
}

bool PdfFileReportPrinter::succeeded(const QPagedPaintDevice &device) const
{
    Q_UNUSED(device)
    return true;
}

} // namespace report
