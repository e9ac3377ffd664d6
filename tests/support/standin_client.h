#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

namespace testsupport {

//! What a test needs to know about one exchange with the stand-in server.
struct HttpResult
{
    int status = 0; //!< 0 when no HTTP answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QJsonObject json; //!< empty unless the body is a JSON object
    qint64 elapsedMs = 0;

    bool isRefusal() const;
};

//! `path` below the address `base`; what follows a "?" in `path` is its query, taken as written
//! ("list?branch=%5B%5D").
QUrl urlBelow(QUrl base, const QString &path);

//! Sends requests with the client's headers (session token, tenant, device, language).
//! Every request has a hard transfer time-out so that a hung server fails the test.
//!
//!     StandinClient admin;
//!     standin.signInAdmin(admin);                       // a session, routes below the club
//!     admin.sendNow("POST", "finans/kasa/ekle", body);  // one JSON request, its envelope read
//!     admin.sendNow("POST", "tahsilat-kaydet", body, "key-1"); // with an idempotency key
class StandinClient
{
public:
    static constexpr int kTimeoutMs = 15000;

    void setSessionToken(QString token) { m_token = std::move(token); }
    //! Sent as "x-tenant-id"; empty leaves the header out.
    void setTenantHeader(QString accountNo) { m_tenant = std::move(accountNo); }
    //! The address the paths of sendNow(verb, path, ...) are below: a club's
    //! "<base>/api/<accountNo>/" (StandinFixture::signInAdmin and newStaffClient set it).
    void setTenantBase(QUrl base) { m_tenantBase = std::move(base); }
    //! `path` (with its query, see urlBelow) below the tenant base.
    QUrl tenantUrl(const QString &path) const;

    //! A JSON request; a non-empty `idempotencyKey` goes as "x-idempotency-key". A GET sends no
    //! body, a DELETE one only when `body` is not empty.
    QCoro::Task<HttpResult> send(QByteArray verb, QUrl url, QJsonObject body = {},
                                 QByteArray idempotencyKey = {});
    //! A body the client's encoder would never produce (a form written by hand, a multipart
    //! upload), with its content type, on the same headers; `idempotencyKey` as for send().
    QCoro::Task<HttpResult> sendBody(QByteArray verb, QUrl url, QByteArray contentType,
                                     QByteArray body, QByteArray idempotencyKey = {});
    QCoro::Task<HttpResult> get(QUrl url) { return send("GET", std::move(url)); }
    QCoro::Task<HttpResult> post(QUrl url, QJsonObject body)
    {
        return send("POST", std::move(url), std::move(body));
    }

    //! Blocking forms for test functions that are not coroutines.
    HttpResult getNow(const QUrl &url);
    HttpResult postNow(const QUrl &url, const QJsonObject &body);
    HttpResult sendNow(const QByteArray &verb, const QUrl &url, const QJsonObject &body = {},
                       const QByteArray &idempotencyKey = {});
    //! The same for a route named by its path below the tenant base.
    HttpResult sendNow(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                       const QByteArray &idempotencyKey = {})
    {
        return sendNow(verb, tenantUrl(path), body, idempotencyKey);
    }

private:
    QNetworkRequest request(const QUrl &url, const QByteArray &contentType) const;
    QCoro::Task<HttpResult> exchange(QNetworkRequest request, QByteArray verb, QByteArray payload);

    QNetworkAccessManager m_network;
    QString m_token;
    QString m_tenant;
    QUrl m_tenantBase;
};

} // namespace testsupport
