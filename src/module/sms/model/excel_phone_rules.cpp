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
    QStringList numbers;
    if (column < 0)
        return numbers;
    QSet<QString> seen;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const media::SheetRow &row = rows.at(i);
        if (column >= row.size())
            continue;
        const QString number = core::SmsText::mobileNumberOf(excelCellText(row.at(column)));
        if (number.isEmpty())
            continue;
        if (!seen.contains(number)) {
            seen.insert(number);
            numbers.append(number);
        }
    }
    return numbers;
}

} // namespace sms
