#pragma once

// FreeXL lives in a library of its own that the program loads when an .xls workbook is first
// read (core::pluginTable), so that a start maps none of it. Its header declares the types only;
// xls_sheet_reader.cpp, its only user, calls it through this table.

#include <freexl.h>

namespace media {

inline constexpr char kFreeXlLibrary[] = "freexl";

//! The functions of FreeXL that xls_sheet_reader.cpp calls, under their own names.
struct FreeXlEntry
{
    decltype(&::freexl_open) freexl_open;
    decltype(&::freexl_close) freexl_close;
    decltype(&::freexl_get_info) freexl_get_info;
    decltype(&::freexl_select_active_worksheet) freexl_select_active_worksheet;
    decltype(&::freexl_worksheet_dimensions) freexl_worksheet_dimensions;
    decltype(&::freexl_get_cell_value) freexl_get_cell_value;
};

} // namespace media
