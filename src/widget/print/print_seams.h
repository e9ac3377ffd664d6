#pragma once

#include "widget/print/document_printer.h"

#include <memory>

namespace widget {

//! The printer every page prints through: the system print dialog unless a test or a
//! benchmark put another one in its place.
class PrintSeams
{
public:
    static DocumentPrinter &printer();
    //! The same printer, kept alive for work that outlasts a change of printer (a listing run
    //! off the interface thread).
    static std::shared_ptr<DocumentPrinter> shared();
    //! Replaces the printer; null goes back to the system print dialog.
    static void setPrinter(std::shared_ptr<DocumentPrinter> printer);
    //! Back to the system print dialog.
    static void reset();
};

} // namespace widget
