#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

//! Sends requests with the client's headers (session token, tenant, device, language).
//! Every request has a hard transfer time-out so that a hung server fails the test.
class StandinClient
{
public:
    static constexpr int kTimeoutMs = 15000;

    void setSessionToken(QString token) { m_token = std::move(token); }
    //! Sent as "x-tenant-id"; empty leaves the header out.
    void setTenantHeader(QString accountNo) { m_tenant = std::move(accountNo); }

    QCoro::Task<HttpResult> send(QByteArray verb, QUrl url, QJsonObject body = {});
    QCoro::Task<HttpResult> get(QUrl url) { return send("GET", std::move(url)); }
    QCoro::Task<HttpResult> post(QUrl url, QJsonObject body)
    {
        return send("POST", std::move(url), std::move(body));
    }

    //! Blocking forms for test functions that are not coroutines.
    HttpResult getNow(const QUrl &url);
    HttpResult postNow(const QUrl &url, const QJsonObject &body);

private:
    QNetworkAccessManager m_network;
    QString m_token;
    QString m_tenant;
};

} // namespace testsupport
