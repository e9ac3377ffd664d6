#pragma once

// The rows of a spreadsheet balance or credit import, read from the first sheet of the file.
//
// Row 1 is a header and is never read. From row 2 on, column A holds the member (its id, or its
// integration id) exactly as stored, and column C the amount; column B is not read. A row whose
// id or amount cell is empty is skipped without a word. An amount is read exactly:
//
//   - a number cell as the plain decimal the file stores ("12.5" is 12,50 TL, "150" is 150 TL);
//     more than two decimals after the point cannot be an amount and are refused, not rounded;
//   - a text cell through core::Money::parse ("1.234,56", "12,5", "-5");
//   - anything else (a formula error, a boolean) is refused.
//
// A refused amount keeps its row in the list, marked with the reason, so that the preview shows
// it; such a row is never sent, and never as 0.

#include "core/money/money.h"
#include "media/sheet/sheet_reader.h"

#include <QList>
#include <QString>
#include <optional>

namespace finans {

//! One row of the import as the preview shows it and the sending reads it.
struct ExcelRowData
{
    //! The row's number in the sheet, counting the header as 1.
    int sheetRow = 0;
    //! Column A exactly as read, surrounding spaces included.
    QString userId;
    //! Column C as read, for the preview of a row whose amount was refused.
    QString amountText;
    //! The amount; none when it could not be read (`amountError` says why).
    std::optional<core::Money> amount;
    //! Column A holds something that is no member id (a blank text, a boolean, an error).
    bool badUserId = false;
    core::AmountError amountError = core::AmountError::None;

    bool sendable() const { return !badUserId && amount.has_value(); }
    friend bool operator==(const ExcelRowData &, const ExcelRowData &) = default;
};

//! Why `row` cannot be sent, translated; empty for a row that can.
QString excelRowProblem(const ExcelRowData &row);

//! The text a cell holds: a text as stored, a number as its plain decimal, nothing for an empty
//! cell. Booleans and errors give their stored value.
QString excelCellText(const media::SheetCell &cell);

//! Reads the plain decimal of a number cell ("12.5", "-0.25", "12345") as an amount: exact,
//! at most two decimals after the point (trailing zeros do not count).
core::MoneyParse readExcelNumberAmount(const QString &plainDecimal);

//! The import row of sheet row `sheetRow` (header = 1); none when its id or amount is empty.
std::optional<ExcelRowData> readExcelImportRow(const media::SheetRow &row, int sheetRow);

//! Every import row of a sheet's rows (the first is the header), in sheet order.
QList<ExcelRowData> readExcelImportRows(const QList<media::SheetRow> &rows);

} // namespace finans
