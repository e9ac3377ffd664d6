#pragma once

// libxlsxwriter lives in a library of its own that the program loads when a report is first
// exported to a spreadsheet (core::pluginTable), so that a start maps none of it. Its header
// declares the types only; xlsx_writer.cpp, its only user, calls it through this table.

#include <xlsxwriter.h>

namespace report {

inline constexpr char kXlsxWriterLibrary[] = "xlsxwriter";

//! The functions of libxlsxwriter that xlsx_writer.cpp calls, under their own names.
struct XlsxWriterEntry
{
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::lxw_strerror) lxw_strerror;
};

} // namespace report
