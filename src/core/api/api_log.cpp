#include "core/api/api_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace core {

Q_LOGGING_CATEGORY(lcApi, "stravon.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApiPayload, "stravon.api.payload", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFailover, "stravon.failover", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInternet, "stravon.internet", QtInfoMsg)

namespace {

bool isSecretKey(const QString &key)
{
    const QString lower = key.toLower();
    return lower.contains(u"token") || lower.contains(u"password") || lower.contains(u"secret") ||
           lower.contains(u"authorization") || lower.contains(u"sifre");
}

QJsonValue redact(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            it.value() = isSecretKey(it.key()) ? QJsonValue(QStringLiteral("<redacted>"))
                                               : redact(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = redact(*it);
        return array;
    }
    return value;
}

} // namespace

QString redactedBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    const QJsonValue clean =
        redact(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    const QJsonDocument out =
        clean.isObject() ? QJsonDocument(clean.toObject()) : QJsonDocument(clean.toArray());
    return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
}

} // namespace core
