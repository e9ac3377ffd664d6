/*
 * Gathers libxlsxwriter functions, in the field order of XlsxWriterEntry, into a constant table
 * whose address an exported C function returns.
 */
#include "report/export/xlsxwriter_entry.h"

#include <QtGlobal>

namespace report {

namespace {

const XlsxWriterEntry kEntry{
    ::workbook_new_opt,       ::workbook_add_worksheet, ::workbook_close,
    ::worksheet_write_string, ::lxw_strerror,
};

} // namespace

} // namespace report

extern "C" Q_DECL_EXPORT const void *stravon_xlsxwriter_entry()
{
    return &report::kEntry;
}
