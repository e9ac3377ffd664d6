#pragma once

// Qt's printing (QPrinter, the print dialog and the printer list) lives in a library of its own
// that the program loads when a printout first goes to a printer (core::pluginTable), so that a
// start maps none of it. document_printer.cpp is its only user.

#include <QPageLayout>
#include <QString>
#include <optional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace widget {

inline constexpr char kPrintingLibrary[] = "printing";

//! The parts of Qt's printing that SystemDocumentPrinter uses.
struct PrintingEntry
{
    //! Whether the machine has an installed printer.
    bool (*hasPrinters)();
    //! A printer at high resolution for the document `name`, on `pageLayout` when given.
    QPagedPaintDevice *(*newPrinter)(const QString &name,
                                     const std::optional<QPageLayout> &pageLayout);
    //! The system print dialog for `printer` (made by newPrinter), a window of `parent`.
    QDialog *(*newPrintDialog)(QPagedPaintDevice *printer, QWidget *parent);
    //! Whether the job painted on `device` was handed over: a printer neither in error nor
    //! aborted.
    bool (*printed)(const QPagedPaintDevice &device);
};

} // namespace widget
