#include "widget/print/document_printer.h"

#include "widget/dialog/dialog_finished.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace widget {

bool SystemDocumentPrinter::canPrint() const
{
#ifdef Q_OS_WIN
    // The native dialog needs an installed printer ("Microsoft Print to PDF" counts).
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    // Qt's own dialog can always print into a PDF file.
    return true;
#endif
}

QCoro::Task<std::unique_ptr<QPagedPaintDevice>>
SystemDocumentPrinter::open(QPointer<QWidget> context, PrintJob job)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(job.name);
    if (job.pageLayout)
        printer->setPageLayout(*job.pageLayout);
    // open() and an awaited signal instead of exec(): no nested event loop.
    // Deleted after the answer, not on close: QCoro delivers the signal queued, and a dialog
    // deleted on close would drop it.
    QPointer<QPrintDialog> dialog =
        new QPrintDialog(printer.get(), context ? context->window() : nullptr);
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (answer != QDialog::Accepted || !context)
        co_return std::unique_ptr<QPagedPaintDevice>();
    co_return std::move(printer);
}

bool SystemDocumentPrinter::succeeded(const QPagedPaintDevice &device) const
{
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    return printer && printer->printerState() != QPrinter::Error &&
           printer->printerState() != QPrinter::Aborted;
}

PdfFileDocumentPrinter::PdfFileDocumentPrinter(QString folder)
    : m_folder(std::move(folder))
{}

QCoro::Task<std::unique_ptr<QPagedPaintDevice>>
PdfFileDocumentPrinter::open(QPointer<QWidget> context, PrintJob job)
{
    Q_UNUSED(context)
    QDir().mkpath(m_folder);
    const QString path = QDir(m_folder).filePath(
        job.name + u'-' + QString::number(m_files.size() + 1) + QStringLiteral(".pdf"));
    m_files.append(path);
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setTitle(job.name);
    if (job.pageLayout)
        writer->setPageLayout(*job.pageLayout);
    co_return std::move(writer);
}

bool PdfFileDocumentPrinter::succeeded(const QPagedPaintDevice &device) const
{
    Q_UNUSED(device)
    return true;
}

} // namespace widget
