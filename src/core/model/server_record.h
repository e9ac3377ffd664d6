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
    //! An empty record of a class, to be filled with fill() or set().
    explicit ServerRecord(QString className)
        : m_className(std::move(className))
    {}
    ServerRecord(QString className, QJsonObject fields)
        : m_className(std::move(className))
        , m_fields(std::move(fields))
    {}

    //! Reads a record from its wire form, where the class travels under "__className".
    static ServerRecord fromJson(const QJsonObject &json)
    {
        return ServerRecord(json.value(QLatin1String("__className")).toString(), json);
    }

    //! Copies every key of `json` into the record (among them "objectId"); existing keys are
    //! overwritten, the class name stays.
    ServerRecord &fill(const QJsonObject &json)
    {
        for (auto it = json.constBegin(); it != json.constEnd(); ++it)
            m_fields.insert(it.key(), it.value());
        return *this;
    }

    QString className() const { return m_className; }
    QString objectId() const { return m_fields.value(QLatin1String("objectId")).toString(); }
    QJsonValue get(const QString &key) const { return m_fields.value(key); }
    void set(const QString &key, const QJsonValue &value) { m_fields.insert(key, value); }
    const QJsonObject &fields() const { return m_fields; }
    bool isNull() const { return m_className.isEmpty() && m_fields.isEmpty(); }

    QJsonObject toJson() const
    {
        QJsonObject json = m_fields;
        json.insert(QLatin1String("__className"), m_className);
        return json;
    }

    friend bool operator==(const ServerRecord &, const ServerRecord &) = default;

private:
    QString m_className;
    QJsonObject m_fields;
};

} // namespace core
