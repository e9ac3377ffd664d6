/*
 * Keeps test mode's request log, its faults and its table of control actions. A fault arrives as
 * JSON, is read and checked by Injection::fromJson, waits in TestControl and is handed out by
 * takeInjection when a request matches. One mutex guards both the log and the faults, and readers
 * get copies. ControlActions takes no lock, so registration has to be over before other threads
 * look actions up.
 */
#include "standin/test_control.h"

#include "standin/record_store.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QMutexLocker>
#include <stdexcept>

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
    // The comparison is case-sensitive; fromJson stores the method in capitals, so "get" in the
    // JSON still matches a GET request.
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
    // toInt falls back to its default for a missing, non-numeric or fractional value, so a delay
    // given as text counts as 0.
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
    // An empty rawBody differs from an unset one: it replaces whatever "body" held with no content
    // at all.
    if (injection.status == 204) {
        injection.rawBody = QByteArray();
        injection.rawContentType = QByteArrayLiteral("application/json; charset=utf-8");
    }
    injection.drop = json.value(QStringLiteral("drop")).toBool(false);
    injection.times = json.value(QStringLiteral("times")).toInt(-1);

    QString problem;
    // The first broken rule decides the message. A delay alone is a valid fault, and a drop may
    // have a delay too.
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
    // The oldest entry makes room for the new one, so the log holds at most kMaxLogEntries.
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
        // The copy is taken first because removeAt would leave the reference dangling.
        const Injection taken = injection;
        // With times 2 the first match leaves 1 and the second removes the entry; -1 fails the
        // first test and stays untouched.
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

namespace {
QString actionKey(const QString &name, const QByteArray &method)
{
    return QString::fromLatin1(method.toUpper()) + u' ' + name;
}
} // namespace

QString requireClub(const RecordStore &store, const QJsonObject &body)
{
    const QString accountNo = body.value(QStringLiteral("accountNo")).toString();
    // A missing or non-text accountNo reads as empty and gets the same refusal as one the store
    // does not hold.
    if (accountNo.isEmpty() || !store.get(accountNo, QStringLiteral("_Tenant"), accountNo))
        throw Refusal(404, texts::unknownTenant());
    return accountNo;
}

void ControlActions::add(const QString &name, const QByteArray &method, ControlAction action)
{
    const QString key = actionKey(name, method);
    if (m_actions.contains(key))
        throw std::logic_error("test-control action \"" + key.toStdString() +
                               "\" is registered twice");
    m_actions.insert(key, std::move(action));
}

// The pointer leads into the hash, so a later add may invalidate it. The method's case does not
// matter, as actionKey capitalises it.
const ControlAction *ControlActions::find(const QString &name, const QByteArray &method) const
{
    const auto it = m_actions.constFind(actionKey(name, method));
    return it == m_actions.constEnd() ? nullptr : &it.value();
}

QStringList ControlActions::list() const
{
    QStringList keys = m_actions.keys();
    // QHash has no fixed order; sorting keeps the list the same between runs.
    keys.sort();
    return keys;
}

} // namespace standin
