// The Excel 97-2003 reader (FreeXL underneath) on any bytes. Properties:
//   - a reading ends with rows or with a message, never both, never neither, never a crash;
//   - the caps hold: no more rows or columns than allowed;
//   - rows never end in an empty cell, and the last row holds a cell;
//   - a number is plain decimal text ("-12.5", "12345"): no exponent, no grouping, no leading
//     zeros, no "-0"; an error cell is "#NUM!".
// Input: the first byte chooses the form. Even: the rest is the whole file. Odd: the rest is a
// BIFF8 Workbook stream, put into a valid compound file so that mutations reach the records.
// FreeXL reads a path, so each input is written to a temporary file.

#include "fuzz_support.h"
#include "media/sheet/xls_sheet_reader.h"
#include "support/xls_builder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

void checkNumber(const QString &value)
{
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    FUZZ_CHECK(plain.match(value).hasMatch());
    FUZZ_CHECK(value != QLatin1String("-0"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("input.xls"));

    fuzz::Input input(data, size);
    const bool wrapped = (input.byte() & 1) != 0;
    const QByteArray rest = input.rest();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray bytes = wrapped ? testsupport::XlsBuilder::compoundFile(rest) : rest;
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    // Small caps keep each run short; the reader refuses larger sheets before opening them.
    media::SheetLimits limits;
    limits.maxRows = 300;
    limits.maxColumns = 40;
    int lastTold = 0;
    const media::SheetReadResult result =
        media::XlsSheetReader().readFirstSheet(path, limits, [&](int rows) {
            FUZZ_CHECK(rows >= lastTold);
            lastTold = rows;
            return true;
        });

    if (!result.ok()) {
        FUZZ_CHECK(result.rows.isEmpty());
        return 0;
    }
    FUZZ_CHECK(result.rows.size() <= limits.maxRows);
    if (!result.rows.isEmpty())
        FUZZ_CHECK(!result.rows.last().isEmpty());
    for (const media::SheetRow &row : result.rows) {
        FUZZ_CHECK(row.size() <= limits.maxColumns);
        if (!row.isEmpty())
            FUZZ_CHECK(!row.last().isEmpty());
        for (const media::SheetCell &cell : row) {
            switch (cell.type) {
            case media::SheetCell::Type::empty:
                FUZZ_CHECK(cell.value.isEmpty());
                break;
            case media::SheetCell::Type::number:
                checkNumber(cell.value);
                break;
            case media::SheetCell::Type::error:
                FUZZ_CHECK(cell.value == QLatin1String("#NUM!"));
                break;
            case media::SheetCell::Type::text:
                break;
            case media::SheetCell::Type::boolean:
                FUZZ_CHECK(false); // FreeXL gives booleans as integers
                break;
            }
        }
    }
    return 0;
}
