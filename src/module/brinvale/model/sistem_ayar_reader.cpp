#include "module/brinvale/public/sistem_ayar_reader.h"

#include <QJsonValue>

namespace brinvale {

QVariant SistemAyarReader::value(const QString &code) const
{
    for (const core::ServerRecord &record : m_records) {
        const QJsonValue recordCode = record.get(QStringLiteral("code"));
        if (!recordCode.isString() || recordCode.toString() != code)
            continue;
        // The first record of the code decides, also when it gives nothing.
        const QJsonValue type = record.get(QStringLiteral("type"));
        if (type == QJsonValue(QStringLiteral("string"))) {
            const QJsonValue text = record.get(QStringLiteral("stringVal"));
            return text.isString() ? QVariant(text.toString()) : QVariant();
        }
        if (type == QJsonValue(QStringLiteral("bool"))) {
            const QJsonValue flag = record.get(QStringLiteral("boolVal"));
            return flag.isBool() ? QVariant(flag.toBool()) : QVariant();
        }
        return {};
    }
    return {};
}

} // namespace brinvale
