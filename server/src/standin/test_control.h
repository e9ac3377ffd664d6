#pragma once

#include "standin/envelope.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace standin {

class RecordStore;
class StandinServer;

//! One line of the test-mode request log. Deliberately no headers, query or body: those carry
//! tokens and personal data.
struct RequestLogEntry
{
    QByteArray method;
    QString path;
    //! 0 when the connection was dropped on purpose.
    int status = 0;
    QDateTime timestamp;
    qint64 durationMs = 0;

    QJsonObject toJson() const;
};

//! A fault to play on matching requests: a delay, then either a canned answer, a dropped
//! connection, or (neither set) the normal answer.
struct Injection
{
    QByteArray method; //!< empty matches every method
    QString path;      //!< exact path, or a prefix when it ends with '*'
    int delayMs = 0;
    int status = 0;     //!< 0 keeps the normal answer
    QJsonObject body{}; //!< answer body for `status`; empty gives the error envelope
    //! An answer body sent as it is instead of `body`: a text ("body" given as a JSON string)
    //! or a list ("body" given as a JSON array). An injected 204 always answers without a body.
    std::optional<QByteArray> rawBody{};
    QByteArray rawContentType{};
    bool drop = false;
    int times = -1; //!< how many requests it applies to; -1 until reset

    bool matches(const QByteArray &requestMethod, const QString &requestPath) const;
    //! Reads {"method","path","delayMs","status","body","drop","times"}.
    static std::optional<Injection> fromJson(const QJsonObject &json, QString *errorText);
};

//! State of test mode: the request log and the injected faults.
class TestControl
{
public:
    void record(const RequestLogEntry &entry);
    QList<RequestLogEntry> log() const;
    void clearLog();

    void addInjection(const Injection &injection);
    //! The first injection matching the request, counting one use of it.
    std::optional<Injection> takeInjection(const QByteArray &method, const QString &path);
    void clearInjections();

private:
    static constexpr qsizetype kMaxLogEntries = 10000;

    mutable QMutex m_mutex;
    QList<RequestLogEntry> m_log;
    QList<Injection> m_injections;
};

//! One "/__control/<name>" action: reads the JSON body (empty when none was sent) and answers.
//! May throw Refusal, like a route handler; store failures are answered 500.
using ControlAction = std::function<Reply(StandinServer &server, const QJsonObject &body)>;

//! The "accountNo" of a control action's body, when it names a club of the store; otherwise
//! throws Refusal 404 "Kulüp bulunamadı.".
QString requireClub(const RecordStore &store, const QJsonObject &body);

//! The test-mode actions below "/__control/", registered by the route files of the modules
//! they drive (RouteSetup::registerTestControlAction). An action is its name and method; any
//! other combination answers 404.
class ControlActions
{
public:
    //! Throws std::logic_error when the name is already taken for that method.
    void add(const QString &name, const QByteArray &method, ControlAction action);
    //! None for an unknown name or method.
    const ControlAction *find(const QString &name, const QByteArray &method) const;
    //! "METHOD name" of every action, sorted.
    QStringList list() const;

private:
    QHash<QString, ControlAction> m_actions; //!< by "METHOD name"
};

} // namespace standin
