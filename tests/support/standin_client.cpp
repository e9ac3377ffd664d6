/*
 * Sends HTTP requests as the client would and reduces each reply to an HttpResult. The blocking
 * forms wait on the coroutines, and send() and sendBody() differ in how they prepare the payload
 * before both hand over to exchange(), the one place that touches the network. A failed exchange
 * is reported in the result's fields, so a test judges status and error itself.
 */
#include "support/standin_client.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkRequest>

namespace testsupport {

bool HttpResult::isRefusal() const
{
    // The "success" field must be present and false, as a missing one does not compare equal to
    // false. No answer (status 0) and a server error such as 500 are not refusals.
    return status >= 400 && status < 500 && json.value(QStringLiteral("success")) == false &&
           !json.value(QStringLiteral("error")).toString().isEmpty();
}

QUrl urlBelow(QUrl base, const QString &path)
{
    QString below = base.path();
    if (!below.endsWith(u'/'))
        below += u'/';
    // The query is split off first because setPath() would take a "?" as part of the path and
    // encode it. Base path "/api/7" with "list?a=1" gives path "/api/7/list" and query "a=1".
    const qsizetype mark = path.indexOf(u'?');
    base.setPath(below + (mark < 0 ? path : path.left(mark)));
    if (mark >= 0)
        base.setQuery(path.mid(mark + 1));
    return base;
}

QUrl StandinClient::tenantUrl(const QString &path) const
{
    return urlBelow(m_tenantBase, path);
}

QNetworkRequest StandinClient::request(const QUrl &url, const QByteArray &contentType) const
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader("x-device-uuid", "7f1c2a64-3b1e-4c55-9f53-0d6a1c2b9e01");
    request.setRawHeader("x-app-lang-code", "tr");
    if (!m_token.isEmpty())
        request.setRawHeader("x-parse-session-token", m_token.toUtf8());
    if (!m_tenant.isEmpty())
        request.setRawHeader("x-tenant-id", m_tenant.toUtf8());
    return request;
}

QCoro::Task<HttpResult> StandinClient::send(QByteArray verb, QUrl url, QJsonObject body,
                                            QByteArray idempotencyKey)
{
    QNetworkRequest json = request(url, QByteArrayLiteral("application/json"));
    if (!idempotencyKey.isEmpty())
        json.setRawHeader("x-idempotency-key", idempotencyKey);
    // A GET carries no body, a DELETE only the one it is given (a cancellation's reason).
    QByteArray payload = (verb == "GET" || (verb == "DELETE" && body.isEmpty()))
                             ? QByteArray()
                             : QJsonDocument(body).toJson(QJsonDocument::Compact);
    // A POST with no fields still sends "{}", the compact form of an empty object.
    co_return co_await exchange(std::move(json), std::move(verb), std::move(payload));
}

QCoro::Task<HttpResult> StandinClient::sendBody(QByteArray verb, QUrl url, QByteArray contentType,
                                                QByteArray body, QByteArray idempotencyKey)
{
    QNetworkRequest sent = request(url, contentType);
    if (!idempotencyKey.isEmpty())
        sent.setRawHeader("x-idempotency-key", idempotencyKey);
    co_return co_await exchange(std::move(sent), std::move(verb), std::move(body));
}

QCoro::Task<HttpResult> StandinClient::exchange(QNetworkRequest request, QByteArray verb,
                                                QByteArray payload)
{
    QElapsedTimer timer;
    // Started before the request is sent, so the measured time includes connecting and waiting for
    // the whole reply.
    timer.start();
    QNetworkReply *reply = m_network.sendCustomRequest(request, verb, payload);
    co_await reply;

    HttpResult result;
    result.elapsedMs = timer.elapsed();
    result.error = reply->error();
    // Without an HTTP answer the attribute is an invalid variant, which toInt() turns into 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // Text that is not JSON, or a JSON array, ends up as an empty object here; `body` still holds
    // the raw bytes.
    result.json = QJsonDocument::fromJson(result.body).object();
    // The network manager would otherwise keep the reply until the client goes. Deletion is
    // deferred because this coroutine may be resumed from the reply's own signal.
    reply->deleteLater();
    co_return result;
}

HttpResult StandinClient::getNow(const QUrl &url)
{
    // waitFor() keeps an event loop running while it blocks, so other work on this thread goes on.
    return QCoro::waitFor(get(url));
}

HttpResult StandinClient::postNow(const QUrl &url, const QJsonObject &body)
{
    return QCoro::waitFor(post(url, body));
}

HttpResult StandinClient::sendNow(const QByteArray &verb, const QUrl &url, const QJsonObject &body,
                                  const QByteArray &idempotencyKey)
{
    return QCoro::waitFor(send(verb, url, body, idempotencyKey));
}

} // namespace testsupport
