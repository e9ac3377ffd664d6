#include "standin/test_control.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QMutexLocker>

namespace standin {

QJsonObject RequestLogEntry::toJson() const
{
    return QJsonObject{{QStringLiteral("method"), QString::fromLatin1(method)},
                       {QStringLiteral("path"), path},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("timestamp"), timestamp.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("durationMs"), durationMs}};
}

bool Injection::matches(const QByteArray &requestMethod, const QString &requestPath) const
{
    if (!method.isEmpty() && method != requestMethod)
        return false;
    if (path.endsWith(u'*'))
        return requestPath.startsWith(QStringView(path).chopped(1));
    return path == requestPath;
}

std::optional<Injection> Injection::fromJson(const QJsonObject &json, QString *errorText)
{
    Injection injection;
    injection.method = json.value(QStringLiteral("method")).toString().toUpper().toLatin1();
    injection.path = json.value(QStringLiteral("path")).toString();
    injection.delayMs = json.value(QStringLiteral("delayMs")).toInt(0);
    injection.status = json.value(QStringLiteral("status")).toInt(0);
    const QJsonValue body = json.value(QStringLiteral("body"));
    injection.body = body.toObject();
    if (body.isString()) {
        injection.rawBody = body.toString().toUtf8();
        injection.rawContentType = QByteArrayLiteral("text/plain; charset=utf-8");
    } else if (body.isArray()) {
        injection.rawBody = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        injection.rawContentType = QByteArrayLiteral("application/json; charset=utf-8");
    }
    if (injection.status == 204) {
        injection.rawBody = QByteArray();
        injection.rawContentType = QByteArrayLiteral("application/json; charset=utf-8");
    }
    injection.drop = json.value(QStringLiteral("drop")).toBool(false);
    injection.times = json.value(QStringLiteral("times")).toInt(-1);

    QString problem;
    if (!injection.path.startsWith(u'/'))
        problem = QStringLiteral("path must start with '/'");
    else if (injection.delayMs < 0 || injection.delayMs > 120000)
        problem = QStringLiteral("delayMs must be within 0..120000");
    else if (injection.status != 0 && (injection.status < 100 || injection.status > 599))
        problem = QStringLiteral("status must be an HTTP status");
    else if (injection.times == 0 || injection.times < -1)
        problem = QStringLiteral("times must be positive or -1");
    else if (injection.drop && injection.status != 0)
        problem = QStringLiteral("drop and status exclude each other");
    else if (!injection.drop && injection.status == 0 && injection.delayMs == 0)
        problem = QStringLiteral("nothing to inject");
    if (!problem.isEmpty()) {
        if (errorText)
            *errorText = problem;
        return std::nullopt;
    }
    return injection;
}

void TestControl::record(const RequestLogEntry &entry)
{
    QMutexLocker lock(&m_mutex);
    if (m_log.size() >= kMaxLogEntries)
        m_log.removeFirst();
    m_log.append(entry);
}

QList<RequestLogEntry> TestControl::log() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

void TestControl::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
}

void TestControl::addInjection(const Injection &injection)
{
    QMutexLocker lock(&m_mutex);
    m_injections.append(injection);
}

std::optional<Injection> TestControl::takeInjection(const QByteArray &method, const QString &path)
{
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = 0; i < m_injections.size(); ++i) {
        Injection &injection = m_injections[i];
        if (!injection.matches(method, path))
            continue;
        const Injection taken = injection;
        if (injection.times > 0 && --injection.times == 0)
            m_injections.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

void TestControl::clearInjections()
{
    QMutexLocker lock(&m_mutex);
    m_injections.clear();
}

} // namespace standin
