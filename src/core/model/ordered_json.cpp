/*
 * Keeps an object's members in the order of their first insertion and writes them in that order. A
 * nested object or array is stored in two forms by insert(): a plain QJsonValue, which value() and
 * toObject() return, and the ordered objects, which write() follows. Both forms must therefore be
 * set together with the entry's kind. write() calls itself for ordered children and leaves plain
 * values to writePlain().
 */
#include "core/model/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace core {

namespace {

// One JSON value as compact text: Qt writes only documents, so the value travels as the
// single element of an array whose brackets are dropped.
QByteArray encodeValue(const QJsonValue &value)
{
    // The text "a" travels as ["a"], five bytes long, and mid(1, 3) leaves it with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Starts a line indented by four spaces per level, so level 2 gives eight. Compact text gets
// nothing, which lets callers call this without a check.
void newline(QByteArray &text, OrderedJsonObject::Format format, int level)
{
    if (format == OrderedJsonObject::Format::Compact)
        return;
    text.append('\n');
    text.append(QByteArray(level * 4, ' '));
}

// A plain value at some depth of an indented text: objects and arrays are written member by
// member (an object's keys in Qt's own order), everything else as Qt writes it.
void writePlain(QByteArray &text, const QJsonValue &value, OrderedJsonObject::Format format,
                int level)
{
    // Qt writes a compact subtree in one go, so everything below this test runs for indented text
    // only and may use ": " directly.
    if (format == OrderedJsonObject::Format::Compact || !(value.isObject() || value.isArray())) {
        text.append(encodeValue(value));
        return;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        text.append('[');
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                text.append(',');
            newline(text, format, level + 1);
            writePlain(text, array.at(i), format, level + 1);
        }
        // An empty array gets no line break and stays [].
        if (!array.isEmpty())
            newline(text, format, level);
        text.append(']');
        return;
    }
    const QJsonObject object = value.toObject();
    text.append('{');
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!first)
            text.append(',');
        first = false;
        newline(text, format, level + 1);
        // Keys pass through encodeValue too, so that quotes, backslashes and control characters in
        // them are escaped.
        text.append(encodeValue(it.key()));
        text.append(": ");
        writePlain(text, it.value(), format, level + 1);
    }
    if (!object.isEmpty())
        newline(text, format, level);
    text.append('}');
}

} // namespace

// The pointer leads into m_entries and is good only until an entry is added.
OrderedJsonObject::Entry *OrderedJsonObject::find(const QString &key)
{
    for (auto &entry : m_entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// A known key keeps its place: inserting a, b and then a again leaves the order a, b with the new
// value in a. The caller must set every field, as a found entry still holds its old content.
OrderedJsonObject::Entry &OrderedJsonObject::entry(const QString &key)
{
    if (Entry *found = find(key))
        return *found;
    m_entries.append(Entry{key, {}, Entry::Kind::Plain, {}});
    return m_entries.last();
}

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    Entry &slot = entry(key);
    slot.value = value;
    slot.kind = Entry::Kind::Plain;
    // Drops the ordered children that an earlier insert under this key may have left.
    slot.ordered.clear();
}

void OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &value)
{
    Entry &slot = entry(key);
    // QJsonObject sorts its keys, so this form loses the order; the copy in `ordered` keeps it for
    // write().
    slot.value = value.toObject();
    slot.kind = Entry::Kind::Object;
    slot.ordered = {value};
}

void OrderedJsonObject::insert(const QString &key, const QList<OrderedJsonObject> &values)
{
    QJsonArray array;
    for (const auto &value : values)
        array.append(value.toObject());
    Entry &slot = entry(key);
    slot.value = array;
    slot.kind = Entry::Kind::Array;
    slot.ordered.assign(values.cbegin(), values.cend());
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
    // Undefined tells a missing key apart from one that holds null.
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJsonObject::toObject() const
{
    QJsonObject object;
    // Nested objects were already converted when they were inserted, so one pass over the entries
    // is enough.
    for (const auto &entry : m_entries)
        object.insert(entry.key, entry.value);
    return object;
}

QByteArray OrderedJsonObject::toJson(Format format) const
{
    QByteArray text;
    write(text, format, 0);
    // Added here and not in write(), which also runs for nested objects: only the whole text ends
    // with a line break.
    if (format == Format::Indented)
        text.append('\n');
    return text;
}

void OrderedJsonObject::write(QByteArray &text, Format format, int level) const
{
    const QByteArray colon = format == Format::Compact ? QByteArray(":") : QByteArray(": ");
    text.append('{');
    bool first = true;
    for (const auto &entry : m_entries) {
        if (!first)
            text.append(',');
        first = false;
        newline(text, format, level + 1);
        text.append(encodeValue(entry.key));
        text.append(colon);
        switch (entry.kind) {
        case Entry::Kind::Plain:
            writePlain(text, entry.value, format, level + 1);
            break;
        case Entry::Kind::Object:
            // front() relies on insert() having stored exactly one object for this kind.
            entry.ordered.front().write(text, format, level + 1);
            break;
        case Entry::Kind::Array:
            text.append('[');
            for (std::size_t i = 0; i < entry.ordered.size(); ++i) {
                if (i > 0)
                    text.append(',');
                // The elements stand one level deeper than their key, which is itself at level +
                // 1. In the outermost object the key is indented by 4 spaces, the elements by 8
                // and the closing bracket by 4 again.
                newline(text, format, level + 2);
                entry.ordered[i].write(text, format, level + 2);
            }
            if (!entry.ordered.empty())
                newline(text, format, level + 1);
            text.append(']');
            break;
        }
    }
    // An object without entries stays {} in both formats.
    if (!m_entries.isEmpty())
        newline(text, format, level);
    text.append('}');
}

} // namespace core
