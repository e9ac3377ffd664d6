#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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
    //! The same for a list of nested objects, each keeping its own key order.
    void insert(const QString &key, const QList<OrderedJsonObject> &list);

    QStringList keys() const;
    bool contains(const QString &key) const;
    //! The value under the key; undefined when it is not there.
    QJsonValue value(const QString &key) const;
    qsizetype size() const { return m_entries.size(); }

    //! The same keys and values, in `QJsonObject`'s own order.
    QJsonObject toObject() const;
    //! Compact UTF-8 JSON text, keys in insertion order.
    QByteArray toJson() const;

private:
    struct Entry
    {
        QString key;
        QJsonValue value;
        //! The nested ordered object's text, written in place of `value` by toJson.
        QByteArray orderedText;
    };
    Entry *find(const QString &key);
    QList<Entry> m_entries;
};

} // namespace core
