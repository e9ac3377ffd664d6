#include "module/sms/model/excel_phone_rules.h"

#include <QSet>

namespace sms {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString normalizeGsm(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    qsizetype start = 0;
    if (digits.startsWith(QLatin1String("90")))
        start = 2;
    if (start < digits.size() && digits.at(start) == u'0')
        ++start;
    if (digits.size() - start != 10 || digits.at(start) != u'5')
        return QString();
    return digits.mid(start);
}

bool isValidPhoneNumber(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiDigit(c) || c == u'+')
            kept.append(c);
    }
    QStringView rest(kept);
    if (rest.startsWith(u'+'))
        rest = rest.mid(1);
    if (rest.startsWith(u"90") && rest.size() == 12)
        rest = rest.mid(2);
    if (rest.startsWith(u'0') && rest.size() == 11)
        rest = rest.mid(1);
    return rest.size() == 10 && rest.front() == u'5';
}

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
        const QString number = normalizeGsm(excelCellText(row.at(column)));
        if (number.isEmpty() || !isValidPhoneNumber(number))
            continue;
        if (!seen.contains(number)) {
            seen.insert(number);
            numbers.append(number);
        }
    }
    return numbers;
}

} // namespace sms
