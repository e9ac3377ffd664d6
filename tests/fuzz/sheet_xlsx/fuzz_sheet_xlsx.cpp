// The .xlsx reader on any file. Properties:
//   - a reading either gives rows or a message, never both: a refused file leaves no rows;
//   - the rows keep to the caps; every cell is well formed: a number is plain decimal text that
//     plainDecimalText leaves as it is, a boolean "1" or "0", a text or error is not empty, an
//     empty cell has no value;
//   - plainDecimalText of any text is plain decimal, stable, and the same double as the text.
// Input: the first byte chooses the form. Even: the rest is the file itself (a package, or
// anything else). Odd: the rest is the XML of the first sheet, packaged with a small shared
// strings table, so that the mutations reach the sheet's reader rather than the zip's checks.

#include "fuzz_support.h"
#include "media/sheet/sheet_reader.h"
#include "media/sheet/xlsx_sheet_reader.h"
#include "support/xlsx_builder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

bool isPlain(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    return form.match(text).hasMatch() && text != u"-0";
}

void checkNumberText(const QString &text)
{
    const std::optional<QString> plain = media::plainDecimalText(text);
    if (!plain)
        return;
    FUZZ_CHECK(isPlain(*plain));
    FUZZ_CHECK(media::plainDecimalText(*plain) == plain);
    bool storedOk = false;
    const double stored = text.trimmed().toDouble(&storedOk);
    bool plainOk = false;
    const double value = plain->toDouble(&plainOk);
    if (storedOk && plainOk)
        FUZZ_CHECK(stored == value);
}

void checkReading(const QString &path)
{
    media::SheetLimits limits;
    limits.maxFileBytes = 1024 * 1024;
    limits.maxUnpackedBytes = 4 * 1024 * 1024;
    limits.maxRows = 2000;
    limits.maxColumns = 64;
    int lastProgress = 0;
    const media::SheetReadResult result =
        media::readFirstSheet(path, limits, [&lastProgress](int rowsRead) {
            FUZZ_CHECK(rowsRead >= lastProgress || rowsRead == 0);
            lastProgress = rowsRead;
            return true;
        });
    if (!result.ok()) {
        FUZZ_CHECK(result.rows.isEmpty());
        return;
    }
    FUZZ_CHECK(result.rows.size() <= limits.maxRows);
    for (const media::SheetRow &row : result.rows) {
        FUZZ_CHECK(row.size() <= limits.maxColumns);
        for (const media::SheetCell &cell : row) {
            switch (cell.type) {
            case media::SheetCell::Type::empty:
                FUZZ_CHECK(cell.value.isEmpty());
                break;
            case media::SheetCell::Type::number:
                FUZZ_CHECK(isPlain(cell.value));
                FUZZ_CHECK(media::plainDecimalText(cell.value) == cell.value);
                break;
            case media::SheetCell::Type::boolean:
                FUZZ_CHECK(cell.value == u"1" || cell.value == u"0");
                break;
            case media::SheetCell::Type::text:
            case media::SheetCell::Type::error:
                FUZZ_CHECK(!cell.value.isEmpty());
                break;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.xlsx"));

    fuzz::Input input(data, size);
    const bool sheetOnly = input.flag();
    const QByteArray rest = input.rest();
    checkNumberText(QString::fromUtf8(rest.left(512)));

    QByteArray file = rest;
    if (sheetOnly) {
        testsupport::XlsxBuilder book;
        book.setSharedStringItems({"<t>Üye No</t>", "<r><t>A</t></r><r><t>B</t></r>", "<t/>"});
        book.addSheet(QStringLiteral("S"), rest);
        file = book.bytes();
    }
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(file);
    }
    checkReading(path);
    return 0;
}
