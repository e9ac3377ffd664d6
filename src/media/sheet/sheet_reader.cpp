#include "media/sheet/sheet_reader.h"

namespace media {

// Placeholder until the readers land.
std::unique_ptr<SheetReader> sheetReaderFor(const QString &)
{
    return nullptr;
}

SheetReadResult readFirstSheet(const QString &, const SheetLimits &, const SheetProgress &)
{
    return {{}, QStringLiteral("not built")};
}

QFuture<SheetReadResult> readFirstSheetInBackground(const QString &, const SheetLimits &)
{
    return {};
}

} // namespace media
