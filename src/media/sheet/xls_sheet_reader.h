#pragma once

#include "media/sheet/sheet_reader.h"

namespace media {

//! Reads Excel 97-2003 workbooks (BIFF8 in a compound document) through FreeXL.
//!
//! Numbers come out as plain decimal text: a whole RK number as its digits, a floating-point
//! one as the shortest text that reads back to the same double ("12.5", never "12.4999…").
//! FreeXL turns cells with a date format into date texts; they are turned back into their serial
//! number (to the second), so dates read as numbers in both formats. FreeXL gives booleans and
//! error cells as integers; they come out as numbers ("1", or the error's code).
//!
//! FreeXL trusts the lengths inside a file and allocates every sheet's declared area when it
//! opens one, so the reader first walks the compound file and the workbook's records itself: a
//! file whose lengths do not add up is refused as damaged, one whose sheets declare more cells
//! than `maxDeclaredCells` (or than the caps allow) as too large, before FreeXL sees either.
class XlsSheetReader final : public SheetReader
{
public:
    //! The most cells (rows × columns, summed over the sheets' declared areas) a file may ask
    //! FreeXL to allocate: 64 columns of the format's 65,536 rows.
    static constexpr qint64 maxDeclaredCells = 65536LL * 64;

    SheetReadResult readFirstSheet(const QString &path, const SheetLimits &limits,
                                   const SheetProgress &progress) const override;
};

} // namespace media
