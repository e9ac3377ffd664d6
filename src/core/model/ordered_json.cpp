#include "core/model/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace core {

namespace {

// One JSON value as compact text: Qt writes only documents, so the value travels as the
// single element of an array whose brackets are dropped.
QByteArray encodeValue(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QStringList OrderedJsonObject::keys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        keys.append(entry.first);
    return keys;
}

bool OrderedJsonObject::contains(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QJsonValue OrderedJsonObject::value(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJsonObject::toObject() const
{
    QJsonObject object;
    for (const auto &entry : m_entries)
        object.insert(entry.first, entry.second);
    return object;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray text("{");
    bool first = true;
    for (const auto &entry : m_entries) {
        if (!first)
            text.append(',');
        first = false;
        text.append(encodeValue(entry.first));
        text.append(':');
        text.append(encodeValue(entry.second));
    }
    text.append('}');
    return text;
}

} // namespace core
