#pragma once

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
    QString name;
    //! Paper size, orientation and margins offered first; the printer's own default without it.
    std::optional<QPageLayout> pageLayout;
};

//! Where a printout goes: the seam between the pages that print and the platform's printing.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;
    //! Whether printing can be offered at all on this machine.
    virtual bool canPrint() const { return true; }
    //! A device to paint `job` on, or null when the user cancelled. The device may be painted
    //! on another thread; the job is submitted when the device is destroyed.
    virtual QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                                 PrintJob job) = 0;
    //! Whether the job painted on `device` was handed over; asked after painting ended.
    virtual bool succeeded(const QPagedPaintDevice &device) const = 0;
};

//! The system print dialog; the chosen printer receives the job.
class SystemDocumentPrinter final : public DocumentPrinter
{
public:
    bool canPrint() const override;
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         PrintJob job) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
};

//! Prints into PDF files in a folder without asking: "<job name>-<n>.pdf", numbered from 1, on
//! the job's paper when it names one.
class PdfFileDocumentPrinter final : public DocumentPrinter
{
public:
    explicit PdfFileDocumentPrinter(QString folder);
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         PrintJob job) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
    //! The files written so far, oldest first.
    QStringList files() const { return m_files; }

private:
    QString m_folder;
    QStringList m_files;
};

} // namespace widget
