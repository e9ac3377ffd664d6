#pragma once

#include "widget/print/printing_entry.h"

#include <QCoroTask>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace widget {

//! One printout: its job name and, when the caller has one, the paper it suggests.
struct PrintJob
{
    PrintJob() = default;
    PrintJob(QString jobName, std::optional<QPageLayout> layout = std::nullopt,
             QString printerName = QString())
        : name(std::move(jobName))
        , pageLayout(std::move(layout))
        , printer(std::move(printerName))
    {}

    QString name;
    //! Paper size, orientation and margins offered first; the printer's own default without it.
    std::optional<QPageLayout> pageLayout;
    //! The printer printed on without asking; empty: the user chooses in the print dialog.
    QString printer;
};

//! Where a printout goes: the seam between the pages that print and the platform's printing.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;
    //! Whether printing can be offered at all on this machine.
    virtual bool canPrint() const { return true; }
    //! A device to paint `job` on, or null when the user cancelled or, for a job naming its
    //! printer, that printer is not there. The device may be painted on another thread; the job
    //! is submitted when the device is destroyed.
    virtual QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                                 PrintJob job) = 0;
    //! Whether the job painted on `device` was handed over; asked after painting ended.
    virtual bool succeeded(const QPagedPaintDevice &device) const = 0;
    //! The printers a job may name, in the service's order; none when this machine cannot list
    //! them (then a name is typed by hand).
    virtual std::optional<QList<SystemPrinterInfo>> printers() const { return std::nullopt; }
};

//! The system print dialog; the chosen printer receives the job.
class SystemDocumentPrinter final : public DocumentPrinter
{
public:
    bool canPrint() const override;
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         PrintJob job) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
    //! None when Qt's printing cannot be loaded.
    std::optional<QList<SystemPrinterInfo>> printers() const override;
};

//! Prints into PDF files in a folder without asking: "<job name>-<n>.pdf", numbered from 1, on
//! the job's paper when it names one. It lists the printers it was given; a job naming another
//! printer is refused (no file).
class PdfFileDocumentPrinter final : public DocumentPrinter
{
public:
    explicit PdfFileDocumentPrinter(QString folder);
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         PrintJob job) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
    std::optional<QList<SystemPrinterInfo>> printers() const override { return m_printers; }
    //! The printers listed; none: this machine cannot list printers.
    void setPrinters(std::optional<QList<SystemPrinterInfo>> printers)
    {
        m_printers = std::move(printers);
    }
    //! The files written so far, oldest first, and their jobs.
    QStringList files() const { return m_files; }
    QList<PrintJob> jobs() const { return m_jobs; }

private:
    QString m_folder;
    QStringList m_files;
    QList<PrintJob> m_jobs;
    std::optional<QList<SystemPrinterInfo>> m_printers = QList<SystemPrinterInfo>();
};

} // namespace widget
