#pragma once

#include "widget/table/table_size.h"

namespace report {

using widget::TableSize;

//! The width a column gets when its definition names none.
inline TableSize defaultColumnWidth()
{
    return TableSize(120);
}

} // namespace report
