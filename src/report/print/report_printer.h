#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace report {

//! Where a printout goes: the seam between the report and the platform's printing.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    //! A device to paint the job named `jobName` on, or null when the user cancelled. The device
    //! may be painted on another thread; the job is submitted when the device is destroyed.
    virtual QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                                 QString jobName) = 0;
    //! Whether the job painted on `device` was handed over; asked after painting ended.
    virtual bool succeeded(const QPagedPaintDevice &device) const = 0;
};

//! The system print dialog; the chosen printer receives the job.
class SystemReportPrinter final : public ReportPrinter
{
public:
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         QString jobName) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
};

//! Prints into PDF files in a folder without asking: "<job name>-<n>.pdf", numbered from 1.
class PdfFileReportPrinter final : public ReportPrinter
{
public:
    explicit PdfFileReportPrinter(QString folder);
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         QString jobName) override;
    bool succeeded(const QPagedPaintDevice &device) const override;
    //! The files written so far, oldest first.
    QStringList files() const { return m_files; }

private:
    QString m_folder;
    QStringList m_files;
};

} // namespace report
