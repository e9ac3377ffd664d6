#include "core/api/api_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace core {

Q_LOGGING_CATEGORY(lcApi, "stravon.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApiPayload, "stravon.api.payload", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFailover, "stravon.failover", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInternet, "stravon.internet", QtInfoMsg)

namespace {

// Card data: the number, its expiry, its security code and the holder's name, as the package
// sale's card block names them ("CARDPAN", "CARDEXPIRY", "CVV", "NAMEONCARD") and in their
// other usual spellings. The last four digits ("panLast4") and the brand stay readable.
bool isCardKey(const QString &lower)
{
    static const QStringList parts{QStringLiteral("cardpan"),    QStringLiteral("cardexpir"),
                                   QStringLiteral("cardnumber"), QStringLiteral("nameoncard"),
                                   QStringLiteral("cardholder"), QStringLiteral("cvv"),
                                   QStringLiteral("cvc")};
    return std::any_of(parts.cbegin(), parts.cend(),
                       [&lower](const QString &part) { return lower.contains(part); });
}

bool isSecretKey(const QString &key)
{
    const QString lower = key.toLower();
    return lower.contains(u"token") || lower.contains(u"password") || lower.contains(u"secret") ||
           lower.contains(u"authorization") || lower.contains(u"sifre") || isCardKey(lower);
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

QString redactedJson(const QJsonValue &value)
{
    const QJsonValue clean = redact(value);
    if (clean.isObject())
        return QString::fromUtf8(QJsonDocument(clean.toObject()).toJson(QJsonDocument::Compact));
    if (clean.isArray())
        return QString::fromUtf8(QJsonDocument(clean.toArray()).toJson(QJsonDocument::Compact));
    // A bare value: what it is, as a JSON document would write it inside a list.
    const QByteArray inList = QJsonDocument(QJsonArray{clean}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(inList.mid(1, inList.size() - 2));
}

QString redactedBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    return redactedJson(document.isObject() ? QJsonValue(document.object())
                                            : QJsonValue(document.array()));
}

} // namespace core
