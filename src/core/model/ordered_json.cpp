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

OrderedJsonObject::Entry *OrderedJsonObject::find(const QString &key)
{
    for (auto &entry : m_entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    if (Entry *entry = find(key)) {
        entry->value = value;
        entry->orderedText.clear();
        return;
    }
    m_entries.append({key, value, {}});
}

void OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &value)
{
    insert(key, QJsonValue(value.toObject()));
    find(key)->orderedText = value.toJson();
}

void OrderedJsonObject::insert(const QString &key, const QList<OrderedJsonObject> &list)
{
    QJsonArray array;
    QByteArray text("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            text.append(',');
        text.append(list.at(i).toJson());
        array.append(list.at(i).toObject());
    }
    text.append(']');
    insert(key, QJsonValue(array));
    find(key)->orderedText = text;
}

QStringList OrderedJsonObject::keys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        keys.append(entry.key);
    return keys;
}

bool OrderedJsonObject::contains(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

QJsonValue OrderedJsonObject::value(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.key == key)
            return entry.value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJsonObject::toObject() const
{
    QJsonObject object;
    for (const auto &entry : m_entries)
        object.insert(entry.key, entry.value);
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
        text.append(encodeValue(entry.key));
        text.append(':');
        text.append(entry.orderedText.isEmpty() ? encodeValue(entry.value) : entry.orderedText);
    }
    text.append('}');
    return text;
}

} // namespace core
