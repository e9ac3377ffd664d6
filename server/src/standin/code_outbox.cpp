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

void CodeOutbox::setTestMode(bool testMode, bool printCodes)
{
    QMutexLocker lock(&m_mutex);
    m_testMode = testMode;
    m_printCodes = testMode && printCodes;
}

void CodeOutbox::deliver(const IssuedCode &code)
{
    QMutexLocker lock(&m_mutex);
    if (!m_testMode) {
        // No gateway to send it through, and no console to show it on.
        qCInfo(lcCodes).noquote() << "[standin] one-time code for" << code.purpose << "request"
                                  << code.uuid
                                  << "not sent: the stand-in sends no SMS or e-mail (start it "
                                     "with --test-control to see demo codes on the console)";
        return;
    }
    if (m_printCodes) {
        // The address stays out of the line; the request id tells codes apart.
        qCInfo(lcCodes).noquote() << "[standin] demo one-time code" << code.code << "for"
                                  << code.purpose << "request" << code.uuid
                                  << QString(u'(' + code.channel + u')') << "valid until"
                                  << code.expiresAt.toLocalTime().toString(Qt::ISODate);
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
