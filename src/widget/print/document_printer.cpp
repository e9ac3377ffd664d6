#include "widget/print/document_printer.h"

#include "core/app/plugin_library.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/print/printing_entry.h"

#include <QDialog>
#include <QDir>
#include <QPdfWriter>
#include <algorithm>

namespace widget {

namespace {

const PrintingEntry *printing()
{
    static const PrintingEntry *const entry = core::pluginTable<PrintingEntry>(kPrintingLibrary);
    return entry;
}

} // namespace

bool SystemDocumentPrinter::canPrint() const
{
#ifdef Q_OS_WIN
    // The native dialog needs an installed printer ("Microsoft Print to PDF" counts).
    const PrintingEntry *entry = printing();
    return entry && entry->hasPrinters();
#else
    // Qt's own dialog can always print into a PDF file.
    return true;
#endif
}

QCoro::Task<std::unique_ptr<QPagedPaintDevice>>
SystemDocumentPrinter::open(QPointer<QWidget> context, PrintJob job)
{
    // Without its library (logged when loaded) there is nothing to print on, as after a cancel.
    const PrintingEntry *entry = printing();
    if (!entry)
        co_return std::unique_ptr<QPagedPaintDevice>();
    std::unique_ptr<QPagedPaintDevice> printer(
        entry->newPrinter(job.name, job.pageLayout, job.printer));
    // A named printer prints without asking; one that is not there prints nothing.
    if (!job.printer.isEmpty() || !printer)
        co_return std::move(printer);
    // open() and an awaited signal instead of exec(): no nested event loop.
    // Deleted after the answer, not on close: QCoro delivers the signal queued, and a dialog
    // deleted on close would drop it.
    QPointer<QDialog> dialog =
        entry->newPrintDialog(printer.get(), context ? context->window() : nullptr);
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
    const PrintingEntry *entry = printing();
    return entry && entry->printed(device);
}

std::optional<QList<SystemPrinterInfo>> SystemDocumentPrinter::printers() const
{
    const PrintingEntry *entry = printing();
    if (!entry)
        return std::nullopt;
    return entry->printers();
}

PdfFileDocumentPrinter::PdfFileDocumentPrinter(QString folder)
    : m_folder(std::move(folder))
{}

QCoro::Task<std::unique_ptr<QPagedPaintDevice>>
PdfFileDocumentPrinter::open(QPointer<QWidget> context, PrintJob job)
{
    Q_UNUSED(context)
    if (!job.printer.isEmpty() &&
        (!m_printers ||
         std::none_of(m_printers->cbegin(), m_printers->cend(),
                      [&](const SystemPrinterInfo &listed) { return listed.name == job.printer; })))
        co_return std::unique_ptr<QPagedPaintDevice>();
    QDir().mkpath(m_folder);
    // The job's name may hold anything; the file stays in the folder.
    QString stem = job.name;
    stem.replace(u'/', u'_').replace(u'\\', u'_');
    const QString path = QDir(m_folder).filePath(stem + u'-' + QString::number(m_files.size() + 1) +
                                                 QStringLiteral(".pdf"));
    m_files.append(path);
    m_jobs.append(job);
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
