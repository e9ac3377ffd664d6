/*
 * Gathers minizip's reading functions in one constant table and exports its address under an
 * unmangled C name.
 */
#include "core/zip/minizip_entry.h"

#include <QtGlobal>

namespace core {

namespace {

// The order must match the struct's fields: functions of equal type, such as the two GoTo calls,
// would swap without a compile error.
const MinizipEntry kEntry{
    ::unzOpen2_64,        ::unzClose,           ::unzGetGlobalInfo64,
    ::unzGoToFirstFile,   ::unzGoToNextFile,    ::unzGetCurrentFileInfo64,
    ::unzOpenCurrentFile, ::unzReadCurrentFile, ::unzCloseCurrentFile,
};

} // namespace

} // namespace core

extern "C" Q_DECL_EXPORT const void *stravon_zip_entry()
{
    return &core::kEntry;
}
