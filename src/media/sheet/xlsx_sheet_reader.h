#pragma once

// The reader of Office Open XML workbooks (.xlsx): a zip package read with core::ZipReader, its
// parts streamed through QXmlStreamReader straight from the archive, so a sheet is never held as
// a whole in memory. The first sheet is the first <sheet> of the workbook part, found through its
// relationship, whatever its part is called.

#include "media/sheet/sheet_reader.h"

#include <QStringView>
#include <optional>

namespace media {

//! Reads the first sheet of an .xlsx file.
class XlsxSheetReader final : public SheetReader
{
public:
    SheetReadResult readFirstSheet(const QString &path, const SheetLimits &limits,
                                   const SheetProgress &progress) const override;
};

//! The stored text of a number cell ("12.50", "1.2345E4", "-1.5e-3") in plain decimal
//! notation: no exponent, no leading zeros, no trailing zeros after the point, no point for a
//! whole value, "0" for any zero ("12.5", "12345", "-0.0015"). The digits are moved, never
//! passed through a double. None when the text is no decimal number or its exponent is beyond
//! what a spreadsheet number can hold.
std::optional<QString> plainDecimalText(QStringView stored);

} // namespace media
