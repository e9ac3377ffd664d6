/*
 * Fills a table of function pointers with lambdas over Qt's print classes and hands out its
 * address through one exported C function. A caller makes a printer, passes it to the dialog,
 * paints on it, then asks whether the job went through. Only the abstract paint device type
 * crosses the table.
 */
#include "widget/print/printing_entry.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace widget {

namespace {

// The initialisers are positional, so the lambdas must stay in the order of the struct's fields.
const PrintingEntry kEntry{
    [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); },
    [](const QString &name, const std::optional<QPageLayout> &pageLayout,
       const QString &printerName) -> QPagedPaintDevice * {
        QPrinter *printer = nullptr;
        if (printerName.isEmpty()) {
            printer = new QPrinter(QPrinter::HighResolution);
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
            // Tested before anything is allocated, so an unknown name leaves no printer behind.
            if (info.isNull())
                return nullptr;
            printer = new QPrinter(info, QPrinter::HighResolution);
        }
        printer->setDocName(name);
        if (pageLayout)
            printer->setPageLayout(*pageLayout);
        return printer;
    },
    [](QPagedPaintDevice *printer, QWidget *parent) -> QDialog * {
        return new QPrintDialog(static_cast<QPrinter *>(printer), parent);
    },
    [](const QPagedPaintDevice &device) {
        // A device that is not a QPrinter gives null here and counts as not printed.
        const auto *printer = dynamic_cast<const QPrinter *>(&device);
        return printer && printer->printerState() != QPrinter::Error &&
               printer->printerState() != QPrinter::Aborted;
    },
    [] {
        QList<SystemPrinterInfo> printers;
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
            printers.append({.name = info.printerName(),
                             .description = info.description(),
                             .location = info.location(),
                             .model = info.makeAndModel(),
                             .isDefault = info.isDefault()});
        return printers;
    },
};

} // namespace

} // namespace widget

extern "C" Q_DECL_EXPORT const void *stravon_printing_entry()
{
    return &widget::kEntry;
}
