#include "widget/print/printing_entry.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace widget {

namespace {

const PrintingEntry kEntry{
    [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); },
    [](const QString &name, const std::optional<QPageLayout> &pageLayout) -> QPagedPaintDevice * {
        auto *printer = new QPrinter(QPrinter::HighResolution);
        printer->setDocName(name);
        if (pageLayout)
            printer->setPageLayout(*pageLayout);
        return printer;
    },
    [](QPagedPaintDevice *printer, QWidget *parent) -> QDialog * {
        return new QPrintDialog(static_cast<QPrinter *>(printer), parent);
    },
    [](const QPagedPaintDevice &device) {
        const auto *printer = dynamic_cast<const QPrinter *>(&device);
        return printer && printer->printerState() != QPrinter::Error &&
               printer->printerState() != QPrinter::Aborted;
    },
};

} // namespace

} // namespace widget

extern "C" Q_DECL_EXPORT const void *stravon_printing_entry()
{
    return &widget::kEntry;
}
