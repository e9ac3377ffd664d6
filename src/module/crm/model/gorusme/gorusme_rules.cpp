/*
 * Turns a reminder row's kind and time values into the text and colour a report shows. The kind is
 * cut to a trimmed code and looked up in one shared key table, so text and colour agree on which
 * kinds are known. Times go through the report module's date reader, whose empty result stands for
 * a value that could not be read.
 */
#include "module/crm/model/gorusme/gorusme_rules.h"

#include "report/model/value_text.h"

namespace crm {

namespace {

// A value that is not a string gives an empty code, which hatirlatmaTypeText shows as "-".
QString grCode(const QJsonValue &type)
{
    return type.isString() ? type.toString().trimmed() : QString();
}

} // namespace

const core::ValueKeys &hatirlatmaTypeKeys()
{
    static const core::ValueKeys keys{QStringLiteral("crm: reminder type"),
                                      {{QStringLiteral("gorusme"), QStringLiteral("gorusme")},
                                       {QStringLiteral("arama"), QStringLiteral("arama")}}};
    return keys;
}

QString hatirlatmaTypeText(const QJsonValue &type)
{
    const QString code = grCode(type);
    return code.isEmpty() ? QStringLiteral("-") : hatirlatmaTypeKeys().text(code);
}

QColor hatirlatmaTypeColour(const QJsonValue &type)
{
    // The branches compare the table's key, not the stored spelling, so the table alone decides
    // what matches.
    const QString key = hatirlatmaTypeKeys().keyOf(grCode(type));
    if (key == u"gorusme")
        return QColor(0x21, 0x96, 0xF3);
    if (key == u"arama")
        return QColor(0x4C, 0xAF, 0x50);
    return QColor(0x9E, 0x9E, 0x9E);
}

QString hatirlatmaTimeText(const QJsonValue &value)
{
    const QString time = report::dateOrEmpty(value, QStringLiteral("HH:mm"));
    return time.isEmpty() ? QStringLiteral("-") : time;
}

QString hatirlatmaDayText(const QJsonValue &value)
{
    return report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy"));
}

} // namespace crm
