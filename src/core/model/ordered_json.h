#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace core {

//! A JSON object that keeps its keys in the order they were inserted, for request bodies whose
//! key order the server's peers rely on. `QJsonObject` sorts its keys; this one does not.
class OrderedJsonObject
{
public:
    //! Appends the key; a key inserted again keeps its first place and takes the new value.
    void insert(const QString &key, const QJsonValue &value);
    //! The same for a nested object whose own key order is kept in toJson.
    void insert(const QString &key, const OrderedJsonObject &value);
    //! The same for an array of ordered objects (a design's layers), each keeping its order.
    void insert(const QString &key, const QList<OrderedJsonObject> &values);

    QStringList keys() const;
    bool contains(const QString &key) const;
    //! The value under the key; undefined when it is not there.
    QJsonValue value(const QString &key) const;
    qsizetype size() const { return m_entries.size(); }

    //! The same keys and values, in `QJsonObject`'s own order.
    QJsonObject toObject() const;
    enum class Format { Compact, Indented };
    //! UTF-8 JSON text, keys in insertion order; indented four spaces a level, as Qt indents,
    //! for a text a person reads.
    QByteArray toJson(Format format = Format::Compact) const;

private:
    struct Entry
    {
        QString key;
        QJsonValue value;
        enum class Kind { Plain, Object, Array } kind = Kind::Plain;
        //! The ordered object (one) or the array's ordered objects, written in place of
        //! `value` by toJson.
        std::vector<OrderedJsonObject> ordered;
    };
    Entry *find(const QString &key);
    Entry &entry(const QString &key);
    void write(QByteArray &text, Format format, int level) const;
    QList<Entry> m_entries;
};

} // namespace core
