/*
 * Turns the raw cells of a sheet into import rows, each with an amount or the reason it has none.
 * Number cells are read here digit by digit, without floating point, while text cells go through
 * Money::parse. Rows lacking an id or amount text are dropped; rows with unreadable content are
 * kept, so that their problem can be shown.
 */
#include "module/finans/model/excel_import_rows.h"

#include "core/i18n/lang.h"

namespace finans {

namespace {

// Money holds up to this many integer digits (as Money::parse reads them).
constexpr qsizetype kExcelMaxIntegerDigits = 15;

// Accepts ASCII digits only, so the later integer conversions get nothing they cannot read.
bool excelAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

// When both cells are bad, the user id is the problem reported.
QString excelRowProblem(const ExcelRowData &row)
{
    if (row.badUserId)
        return core::Lang::txt(QStringLiteral("excel_uye_id_okunamadi"));
    if (!row.amount)
        return core::Lang::txt(
            QStringLiteral("excel_tutar_okunamadi"),
            {{QStringLiteral("neden"), core::amountErrorMessage(row.amountError)}});
    return {};
}

QString excelCellText(const media::SheetCell &cell)
{
    return cell.isEmpty() ? QString() : cell.value;
}

// "-1234.50" splits into a sign, "1234" and "50"; the fraction shrinks to "5" and counts as 50,
// giving -123450 kurus.
core::MoneyParse readExcelNumberAmount(const QString &plainDecimal)
{
    QStringView text(plainDecimal);
    if (text.isEmpty())
        return {std::nullopt, core::AmountError::Empty};
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    QStringView integer = point < 0 ? text : text.left(point);
    QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // A point needs digits on both sides: "12." and ".5" are refused.
    if (!excelAllDigits(integer) || (point >= 0 && !excelAllDigits(fraction)))
        return {std::nullopt, core::AmountError::NotANumber};
    // Trailing zeros go before the length check, so "12.500" passes and "12.345" does not.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 2)
        return {std::nullopt, core::AmountError::TooManyDecimals};
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer = integer.mid(1);
    // Checked before the multiplication: fifteen digits times 100 still fit a qint64.
    if (integer.size() > kExcelMaxIntegerDigits)
        return {std::nullopt, core::AmountError::TooLarge};
    qint64 kurus = integer.toLongLong() * 100;
    if (!fraction.isEmpty())
        kurus += fraction.toInt() * (fraction.size() == 1 ? 10 : 1);
    return {core::Money::fromKurus(negative ? -kurus : kurus), core::AmountError::None};
}

// Reads the first and third cells; a shorter row counts as having empty ones.
std::optional<ExcelRowData> readExcelImportRow(const media::SheetRow &row, int sheetRow)
{
    const media::SheetCell empty;
    const media::SheetCell &idCell = row.size() > 0 ? row.at(0) : empty;
    const media::SheetCell &amountCell = row.size() > 2 ? row.at(2) : empty;
    ExcelRowData read;
    read.sheetRow = sheetRow;
    read.userId = excelCellText(idCell);
    read.amountText = excelCellText(amountCell);
    if (read.userId.isEmpty() || read.amountText.isEmpty())
        return std::nullopt;

    using Type = media::SheetCell::Type;
    // An id of blanks alone passes the emptiness test above and is marked bad here.
    read.badUserId = (idCell.type != Type::text && idCell.type != Type::number) ||
                     read.userId.trimmed().isEmpty();

    core::MoneyParse amount;
    if (amountCell.type == Type::number)
        amount = readExcelNumberAmount(amountCell.value);
    else if (amountCell.type == Type::text)
        amount = core::Money::parse(amountCell.value);
    else
        amount.error = core::AmountError::NotANumber;
    if (amount.ok())
        read.amount = amount.value;
    else
        read.amountError = amount.error;
    return read;
}

QList<ExcelRowData> readExcelImportRows(const QList<media::SheetRow> &rows)
{
    QList<ExcelRowData> read;
    read.reserve(rows.size());
    // Starts at 1 to skip the heading row. Index 1 is reported as sheet row 2, and dropped rows
    // leave gaps in the numbers.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (std::optional<ExcelRowData> row = readExcelImportRow(rows.at(i), int(i + 1)))
            read.append(std::move(*row));
    }
    return read;
}

} // namespace finans
