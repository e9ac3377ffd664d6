/*
 * Keeps one process-wide printer in a function-local static, so setting, resetting and fetching
 * all act on the same pointer.
 */
#include "widget/print/print_seams.h"

namespace widget {

namespace {

std::shared_ptr<DocumentPrinter> &slot()
{
    static std::shared_ptr<DocumentPrinter> printer;
    return printer;
}

} // namespace

DocumentPrinter &PrintSeams::printer()
{
    if (!slot())
        slot() = std::make_shared<SystemDocumentPrinter>();
    return *slot();
}

std::shared_ptr<DocumentPrinter> PrintSeams::shared()
{
    // Called for its side effect: it fills an empty slot first.
    printer();
    return slot();
}

void PrintSeams::setPrinter(std::shared_ptr<DocumentPrinter> printer)
{
    slot() = std::move(printer);
}

void PrintSeams::reset()
{
    slot().reset();
}

} // namespace widget
