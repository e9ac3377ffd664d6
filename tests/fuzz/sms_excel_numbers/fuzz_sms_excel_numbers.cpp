// The phone numbers the SMS-from-a-spreadsheet page takes from one column of a sheet, and the
// column names of its first row. Properties on any sheet:
//   - every cell's normal form is empty or ten ASCII digits beginning with "5"; a normal form
//     is its own normal form and passes the validity test;
//   - the column names are the first row's cell texts, one per cell;
//   - the numbers of a column are distinct normal forms, exactly the non-empty normal forms of
//     that column's cells below the first row, in the order each first occurs there;
//   - a column past every row's end gives no number.
// Input: the first byte picks the cell alphabet (odd: each byte maps onto the characters phone
// numbers are written with, so that most cells come close to a number; even: UTF-8 as it
// comes) and, in its upper bits, whether cells of digits are number cells; the second byte
// picks the column (0 to 3). The rest is the sheet: lines are rows, tabs part the cells, and an
// empty field is an empty cell.

#include "core/text/sms_text.h"
#include "fuzz_support.h"
#include "module/sms/model/excel_phone_rules.h"

#include <QSet>

using media::SheetCell;
using media::SheetRow;

namespace {

const QString kPhoneAlphabet = QStringLiteral("0123456789555000999+() -.\t\nx");

bool isNormalForm(const QString &number)
{
    if (number.size() != 10 || number.front() != u'5')
        return false;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString sheetText(const QByteArray &bytes, bool phoneAlphabet)
{
    if (!phoneAlphabet)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += kPhoneAlphabet.at(quint8(byte) % kPhoneAlphabet.size());
    return text;
}

SheetCell cellOf(const QString &field, bool numbersAsNumbers)
{
    if (field.isEmpty())
        return {};
    bool digits = true;
    for (const QChar c : field)
        digits = digits && c >= u'0' && c <= u'9';
    return {digits && numbersAsNumbers ? SheetCell::Type::number : SheetCell::Type::text, field};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte();
    const int column = input.byte() % 4;
    const QString text = sheetText(input.rest(), (mode & 1) != 0);

    QList<SheetRow> rows;
    int widest = 0;
    for (const QString &line : text.split(u'\n')) {
        SheetRow row;
        for (const QString &field : line.split(u'\t'))
            row.append(cellOf(field, (mode & 2) != 0));
        widest = std::max(widest, int(row.size()));
        rows.append(row);
    }

    for (const SheetRow &row : std::as_const(rows)) {
        for (const SheetCell &cell : row) {
            const QString normal = core::SmsText::normalizeGsm(sms::excelCellText(cell));
            if (!normal.isEmpty()) {
                FUZZ_CHECK(isNormalForm(normal));
                FUZZ_CHECK(core::SmsText::normalizeGsm(normal) == normal);
                FUZZ_CHECK(core::SmsText::isValidPhoneNumber(normal));
            }
        }
    }

    const QStringList names = sms::excelColumnNames(rows);
    FUZZ_CHECK(names.size() == rows.first().size());
    for (qsizetype i = 0; i < names.size(); ++i)
        FUZZ_CHECK(names.at(i) == sms::excelCellText(rows.first().at(i)));

    QStringList expected;
    QSet<QString> seen;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        if (column >= rows.at(r).size())
            continue;
        const QString normal =
            core::SmsText::normalizeGsm(sms::excelCellText(rows.at(r).at(column)));
        if (!normal.isEmpty() && !seen.contains(normal)) {
            seen.insert(normal);
            expected.append(normal);
        }
    }
    const QStringList numbers = sms::excelPhoneNumbers(rows, column);
    FUZZ_CHECK(numbers == expected);
    FUZZ_CHECK(sms::excelPhoneNumbers(rows, widest).isEmpty());
    return 0;
}
