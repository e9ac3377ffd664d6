#pragma once

// Qt's printing (QPrinter, the print dialog and the printer list) lives in a library of its own
// that the program loads when a printout first goes to a printer (core::pluginTable), so that a
// start maps none of it. document_printer.cpp is its only user.

#include <QList>
#include <QPageLayout>
#include <QString>
#include <optional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace widget {

inline constexpr char kPrintingLibrary[] = "printing";

//! A printer of the operating system as its printing service lists it.
struct SystemPrinterInfo
{
    //! The name the service prints to.
    QString name;
    //! What the service tells of it besides: its description and where it stands.
    QString description;
    QString location;
    //! Its make and model; empty when not reported.
    QString model;
    bool isDefault = false;
    friend bool operator==(const SystemPrinterInfo &, const SystemPrinterInfo &) = default;
};

//! The parts of Qt's printing that SystemDocumentPrinter uses.
struct PrintingEntry
{
    //! Whether the machine has an installed printer.
    bool (*hasPrinters)();
    //! A printer at high resolution for the document `name`, on `pageLayout` when given; the
    //! printer named `printerName` when that is not empty, null when there is no such printer.
    QPagedPaintDevice *(*newPrinter)(const QString &name,
                                     const std::optional<QPageLayout> &pageLayout,
                                     const QString &printerName);
    //! The system print dialog for `printer` (made by newPrinter), a window of `parent`.
    QDialog *(*newPrintDialog)(QPagedPaintDevice *printer, QWidget *parent);
    //! Whether the job painted on `device` was handed over: a printer neither in error nor
    //! aborted.
    bool (*printed)(const QPagedPaintDevice &device);
    //! The installed printers, in the service's order.
    QList<SystemPrinterInfo> (*printers)();
};

} // namespace widget
