/*
 * Turns the rows of a sheet into column names and into mobile numbers without repeats;
 * excelPhoneReading does the work, and excelPhoneNumbers passes on its list without the count.
 */
#include "module/sms/model/excel_phone_rules.h"

#include "core/text/sms_text.h"

#include <QSet>

namespace sms {

QString excelCellText(const media::SheetCell &cell)
{
    return cell.isEmpty() ? QString() : cell.value;
}

QStringList excelColumnNames(const QList<media::SheetRow> &rows)
{
    QStringList names;
    if (rows.isEmpty())
        return names;
    names.reserve(rows.first().size());
    for (const media::SheetCell &cell : rows.first())
        names.append(excelCellText(cell));
    return names;
}

QStringList excelPhoneNumbers(const QList<media::SheetRow> &rows, int column)
{
    return excelPhoneReading(rows, column).numbers;
}

ExcelPhoneReading excelPhoneReading(const QList<media::SheetRow> &rows, int column)
{
    ExcelPhoneReading reading;
    if (column < 0)
        return reading;
    QSet<QString> seen;
    // Starts at 1, as the first row holds the column names: a sheet with that row alone gives an
    // empty reading.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const media::SheetRow &row = rows.at(i);
        if (column >= row.size())
            continue;
        const QString text = excelCellText(row.at(column));
        const QString number = core::SmsText::mobileNumberOf(text);
        if (number.isEmpty()) {
            // Blank cells stay out of the count, and so does a repeated number, which is dropped
            // further down without a trace.
            if (!text.trimmed().isEmpty())
                ++reading.unusable;
            continue;
        }
        if (!seen.contains(number)) {
            seen.insert(number);
            reading.numbers.append(number);
        }
    }
    return reading;
}

} // namespace sms
