#pragma once

// The phone numbers of one spreadsheet column, as the SMS-from-a-spreadsheet page sends them.
//
// A cell's text is brought to a ten-digit mobile number that begins with "5" by the SMS rules'
// own normal form (core::SmsText::mobileNumberOf, which the stand-in checks sends with too): so
// "+90 (532) 123 45 67", "0532 123 45 67" and "5321234567" are the same number, while
// "0090 532 123 45 67" (only one zero goes) and landlines ("0212 ...") give none. Each number is
// listed once, where it first occurs.
//
// Plain functions, free of widgets and of the phone input's library: the page runs them off the
// interface thread over a whole sheet.

#include "media/sheet/sheet_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sms {

//! A cell's text: its stored value (a number's plain decimal, a text as stored), empty for an
//! empty cell.
QString excelCellText(const media::SheetCell &cell);

//! The column names: the text of each cell of the first row, in column order; none for a sheet
//! without rows.
QStringList excelColumnNames(const QList<media::SheetRow> &rows);

//! The valid numbers of column `column` below the first row, normalised, each once at the place
//! it first occurs. A row that ends before the column gives nothing; a negative column none.
QStringList excelPhoneNumbers(const QList<media::SheetRow> &rows, int column);

//! What one column gives: its numbers (as `excelPhoneNumbers`) and how many of its non-blank
//! cells gave none (a landline, a number too short, a text), which no send will reach.
struct ExcelPhoneReading
{
    QStringList numbers;
    int unusable = 0;
};
ExcelPhoneReading excelPhoneReading(const QList<media::SheetRow> &rows, int column);

} // namespace sms
