#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace core {

//! One record of the server's object model: class name, object identifier and its fields.
class ServerRecord
{
public:
    ServerRecord() = default;
    ServerRecord(QString className, QJsonObject fields)
        : m_className(std::move(className)), m_fields(std::move(fields))
    {}

    //! Reads a record from its wire form, where the class travels under "__className".
    static ServerRecord fromJson(const QJsonObject &json)
    {
        return ServerRecord(json.value(QLatin1String("__className")).toString(), json);
    }

    QString className() const { return m_className; }
    QString objectId() const { return m_fields.value(QLatin1String("objectId")).toString(); }
    QJsonValue get(const QString &key) const { return m_fields.value(key); }
    const QJsonObject &fields() const { return m_fields; }
    bool isNull() const { return m_className.isEmpty() && m_fields.isEmpty(); }

    QJsonObject toJson() const
    {
        QJsonObject json = m_fields;
        json.insert(QLatin1String("__className"), m_className);
        return json;
    }

private:
    QString m_className;
    QJsonObject m_fields;
};

} // namespace core
