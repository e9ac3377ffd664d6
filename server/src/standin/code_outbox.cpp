#include "standin/code_outbox.h"

#include <QLoggingCategory>
#include <QMutexLocker>

namespace standin {

Q_LOGGING_CATEGORY(lcCodes, "stravon.standin.codes", QtInfoMsg)

QJsonObject IssuedCode::toJson() const
{
    return QJsonObject{{QStringLiteral("purpose"), purpose},
                       {QStringLiteral("accountNo"), accountNo},
                       {QStringLiteral("type"), channel},
                       {QStringLiteral("keyName"), keyName},
                       {QStringLiteral("uuid"), uuid},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("expiresAt"), expiresAt.toString(Qt::ISODateWithMs)}};
}

void CodeOutbox::setTestMode(bool testMode)
{
    QMutexLocker lock(&m_mutex);
    m_testMode = testMode;
}

void CodeOutbox::deliver(const IssuedCode &code)
{
    QMutexLocker lock(&m_mutex);
    if (!m_testMode) {
        // The documented demo behaviour: nothing is sent, the person at the console reads the
        // code here. The address stays out of the line; the request id tells codes apart.
        qCInfo(lcCodes).noquote() << "[standin] demo one-time code" << code.code << "for"
                                  << code.purpose << "request" << code.uuid
                                  << QString(u'(' + code.channel + u')') << "valid until"
                                  << code.expiresAt.toLocalTime().toString(Qt::ISODate);
        return;
    }
    if (m_codes.size() >= kMaxKept)
        m_codes.removeFirst();
    m_codes.append(code);
}

QList<IssuedCode> CodeOutbox::codes() const
{
    QMutexLocker lock(&m_mutex);
    return m_codes;
}

std::optional<IssuedCode> CodeOutbox::find(const QString &uuid) const
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_codes.crbegin(); it != m_codes.crend(); ++it) {
        if (it->uuid == uuid)
            return *it;
    }
    return std::nullopt;
}

void CodeOutbox::clear()
{
    QMutexLocker lock(&m_mutex);
    m_codes.clear();
}

} // namespace standin
