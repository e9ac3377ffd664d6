/*
 * Hands out FreeXL's functions as one constant table behind an exported C-linkage symbol.
 */
#include "media/sheet/freexl_entry.h"

#include <QtGlobal>

namespace media {

namespace {

// Filled by position, so the order must match FreeXlEntry's fields.
const FreeXlEntry kEntry{
    ::freexl_open,
    ::freexl_close,
    ::freexl_get_info,
    ::freexl_select_active_worksheet,
    ::freexl_worksheet_dimensions,
    ::freexl_get_cell_value,
};

} // namespace

} // namespace media

extern "C" Q_DECL_EXPORT const void *stravon_freexl_entry()
{
    return &media::kEntry;
}
