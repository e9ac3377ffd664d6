#include "template/template.h"

namespace tmpl {

namespace {
QString textForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        return textForm(value.value<QJsonValue>().toVariant());
    return value.toString();
}
} // namespace

QString Template::gsmFix(const QString &text)
{
    if (text.size() >= 3 && text.startsWith(u"+95"))
        return QString(text).replace(QStringLiteral("+95"), QStringLiteral("+905"));
    return text;
}

QString Template::phoneInText(const QString &number)
{
    if (number.trimmed().isEmpty())
        return {};
    return QChar(0x2066) + number + QChar(0x2069);
}

QString Template::toPhone(const QJsonValue &value)
{
    return toPhone(value.toVariant());
}

QString Template::toPhone(const QVariant &value)
{
    const QString given = textForm(value).trimmed();
    if (given.isEmpty())
        return {};
    QString number;
    bool hasDigit = false;
    for (QChar c : gsmFix(given)) {
        const bool digit = c >= u'0' && c <= u'9';
        hasDigit = hasDigit || digit;
        if (digit || c == u'+')
            number += c;
    }
    if (!hasDigit)
        return {};
    if (number.startsWith(u"+90")) {
        number.remove(0, 3);
    } else if (number.startsWith(u"90") && number.size() > 2) {
        number.remove(0, 2);
    } else if (number.startsWith(u'+')) {
        // Another country's number: grouping it as Turkish would show a different number.
        return given;
    } else if (number.startsWith(u'0') && number.size() > 1) {
        number.remove(0, 1);
    }
    if (number.isEmpty())
        return {};
    // More than ten national digits (two numbers in one field, a typo): dropping the rest would
    // show a wrong number as if it were right.
    if (number.size() > 10 || number.contains(u'+'))
        return given;

    QString shown = QStringLiteral("+90 ") + number.left(3);
    if (number.size() >= 4)
        shown += u' ' + number.mid(3, 3);
    if (number.size() >= 7)
        shown += u' ' + number.mid(6, 2);
    if (number.size() >= 9)
        shown += u' ' + number.mid(8, 2);
    return shown;
}

} // namespace tmpl
