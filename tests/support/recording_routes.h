#pragma once

// In-process routes that record what a client sends, exactly as it arrives: the method, the
// module path and endpoint below the tenant, the query text as written (key order, keys without
// a value) and the body's keys in the order sent. Every request gets the one answer set last.
//
//     RecordingRoutes routes;               // after the SignedInApp: points its context here
//     QVERIFY(routes.isListening());
//     routes.answerFailure("Kasa adı boş olamaz");
//     ... call the client ...
//     const RecordedCall call = routes.last();
//     QCOMPARE(call.endpoint, QStringLiteral("kasa/ekle"));
//     QCOMPARE(call.bodyKeys, (QStringList{"branch", "name"}));

#include "core/app_context.h"
#include "core/model/rest_result.h"
#include "support/raw_http_peer.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace testsupport {

//! One request as the routes received it.
struct RecordedCall
{
    QByteArray method;
    //! The path below "/api/<accountNo>/", without the query: "finans/kasa/ekle".
    QString path;
    //! The query as written, without "?": "limit&skip&branch".
    QString query;
    //! The top-level keys of a JSON body in the order they were sent.
    QStringList bodyKeys;
    QJsonObject body;
    QByteArray rawBody;
};

//! The top-level keys of a JSON object text, in the order written.
inline QStringList jsonKeysInOrder(const QByteArray &json)
{
    QStringList keys;
    int depth = 0;
    bool wantKey = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"') {
            const qsizetype start = i + 1;
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                if (json.at(i) == '\\')
                    ++i;
            }
            if (depth == 1 && wantKey) {
                const QByteArray quoted = "[\"" + json.mid(start, i - start) + "\"]";
                keys.append(QJsonDocument::fromJson(quoted).array().first().toString());
                wantKey = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            wantKey = depth == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            wantKey = true;
        }
    }
    return keys;
}

class RecordingRoutes
{
public:
    //! Listens on loopback and points the current context's primary and backup addresses here.
    RecordingRoutes()
    {
        m_listening = m_peer.listen();
        auto &context = core::AppContext::instance();
        context.primaryApiUrl = m_peer.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
    }

    bool isListening() const { return m_listening; }

    //! Every later request is answered with this status and body.
    void answer(int status, const QByteArray &body) { m_peer.setAnswer(status, body); }
    void answerSuccess(const QJsonObject &envelope = {{QStringLiteral("success"), true}})
    {
        answer(200, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
    }
    //! A refusal carrying `message` (the server's "error").
    void answerFailure(const QString &message, int status = 400)
    {
        answer(status, QJsonDocument(QJsonObject{{QStringLiteral("success"), false},
                                                 {QStringLiteral("error"), message}})
                           .toJson(QJsonDocument::Compact));
    }
    //! A failed envelope without any message.
    void answerBareFailure() { answer(200, QByteArrayLiteral("{\"success\":false}")); }

    int count() const { return int(m_peer.requests().size()); }
    RecordedCall at(int index) const { return toCall(m_peer.requests().at(index)); }
    RecordedCall last() const { return toCall(m_peer.requests().last()); }

private:
    static RecordedCall toCall(const RawRequest &request)
    {
        RecordedCall call;
        call.method = request.method;
        QByteArray target = request.target;
        const qsizetype mark = target.indexOf('?');
        if (mark >= 0) {
            call.query = QString::fromUtf8(target.mid(mark + 1));
            target.truncate(mark);
        }
        // "/api/<accountNo>/<module path>/<endpoint>"
        const QList<QByteArray> parts = target.split('/');
        call.path = QString::fromUtf8(parts.mid(3).join('/'));
        call.rawBody = request.body;
        if (!request.body.isEmpty()) {
            call.body = QJsonDocument::fromJson(request.body).object();
            call.bodyKeys = jsonKeysInOrder(request.body);
        }
        return call;
    }

    RawHttpPeer m_peer;
    bool m_listening = false;
};

//! What a client task ended with: its value, or the text of what it threw.
template <typename T> struct CallOutcome
{
    std::optional<T> value;
    std::optional<QString> thrown;
    bool finished = false;
};

namespace detail {
template <typename T>
QCoro::Task<> recordOutcome(QCoro::Task<T> task, std::shared_ptr<CallOutcome<T>> out)
{
    try {
        out->value = co_await std::move(task);
    } catch (const std::exception &error) {
        out->thrown = QString::fromUtf8(error.what());
    }
    out->finished = true;
}
} // namespace detail

//! Runs the event loop until the task ends or `limit` has passed (then `finished` is false).
template <typename T>
CallOutcome<T> awaitOutcome(QCoro::Task<T> task,
                            std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    auto out = std::make_shared<CallOutcome<T>>();
    auto running = detail::recordOutcome(std::move(task), out);
    const bool done = QTest::qWaitFor([&out] { return out->finished; }, int(limit.count()));
    Q_UNUSED(done) // `finished` says it
    return *out;
}

//! Runs the call to its end and hands back the one request it sent to `routes`; a call that
//! does not end, throws, or sends no request or more than one fails the running test.
inline RecordedCall sentCall(RecordingRoutes &routes, QCoro::Task<core::RestResult> task)
{
    const int before = routes.count();
    const auto outcome = awaitOutcome(std::move(task));
    [&] {
        QVERIFY2(outcome.finished, "no answer in time");
        QVERIFY2(!outcome.thrown, qPrintable(outcome.thrown.value_or(QString())));
        QCOMPARE(routes.count(), before + 1);
    }();
    return routes.count() > before ? routes.last() : RecordedCall();
}

//! One row of a client's operation table: a call, and the request it must put on the wire.
struct WireOperation
{
    const char *name;
    std::function<QCoro::Task<core::RestResult>()> call;
    QByteArray method;
    QString path;
    QString query;
    QStringList bodyKeys;
};

//! The names as a list, in their order (the body keys of a table row).
inline QStringList keys(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

//! Sends each row's call and compares its method, path, query text and body keys in order with
//! the row: a GET or DELETE carries no body, a POST, PATCH or PUT a JSON object (an empty one
//! included). Fails the running test at the first row that differs, naming the row.
inline void checkOnTheWire(RecordingRoutes &routes, const QList<WireOperation> &operations)
{
    for (const WireOperation &operation : operations) {
        const RecordedCall call = sentCall(routes, operation.call());
        if (QTest::currentTestFailed())
            return;
        const QString where = QString::fromLatin1(operation.name) + u' ';
        QVERIFY2(call.method == operation.method,
                 qPrintable(where + QString::fromLatin1(call.method)));
        QVERIFY2(call.path == operation.path, qPrintable(where + call.path));
        QVERIFY2(call.query == operation.query, qPrintable(where + call.query));
        QVERIFY2(call.bodyKeys == operation.bodyKeys, qPrintable(where + call.bodyKeys.join(u',')));
        if (operation.method == "GET" || operation.method == "DELETE")
            QVERIFY2(call.rawBody.isEmpty(), qPrintable(where));
        if (operation.method == "POST" || operation.method == "PATCH" || operation.method == "PUT")
            QVERIFY2(call.rawBody.startsWith('{'), qPrintable(where));
    }
}

} // namespace testsupport
