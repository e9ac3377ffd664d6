#pragma once

// Internal to the request layer: one HTTP exchange with the system's time-outs, and the
// classification of what went wrong. ApiRequest and ProviderController build on it.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace core {

//! What kind of transport failure ended a call (the kinds the failure messages distinguish).
enum class TransportErrorKind {
    connectionTimeout, //!< no connection within the connect time-out; nothing was sent
    sendTimeout,       //!< the body was not handed over within the send time-out
    receiveTimeout,    //!< no answer (or a stalled one) within the receive time-out
    badCertificate,
    badResponse, //!< an HTTP status outside 200..299
    cancel,
    connectionError, //!< refused, host not found, or a connection closed without an answer
    unknown,
};

struct TransportError
{
    TransportErrorKind kind = TransportErrorKind::unknown;
    //! The HTTP client's description of the failure, without the query of the address.
    QString message;
    QNetworkReply::NetworkError code = QNetworkReply::NoError;
    //! True once the request may have reached the server: it was written completely, or the
    //! connection broke while it was on its way. Such a request is never sent again.
    bool mayHaveReachedServer = false;
    int status = 0;  //!< bad responses only
    QByteArray body; //!< bad responses only

    //! A failure before anything reached the server: the only kind that may be retried on the
    //! backup server.
    bool isConnectionFailure() const
    {
        return (kind == TransportErrorKind::connectionError ||
                kind == TransportErrorKind::connectionTimeout) &&
               !mayHaveReachedServer;
    }
};

struct HttpExchange
{
    QByteArray verb;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    //! The body; none sends no body (a POST or PATCH then sends an empty one).
    std::optional<QByteArray> body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(50)};
    std::chrono::milliseconds sendTimeout{std::chrono::seconds(15)};
    std::chrono::milliseconds receiveTimeout{std::chrono::seconds(300)};
};

struct HttpOutcome
{
    //! The status of a response in 200..299; set only when `error` is empty.
    int status = 0;
    QByteArray body;
    std::optional<TransportError> error;
};

//! Sends one request and waits for its end. Never throws for transport problems.
//!
//! Time-outs: the connect time-out runs from the start until the first byte of the request
//! is on its way (Qt reports no "connected" event; `requestSent` or the first upload progress
//! ends it); the send time-out runs from the first body byte until the whole body has been
//! handed to the socket; the receive time-out is Qt's transfer time-out, an inactivity limit
//! on the whole exchange.
//!
//! POST and PATCH never reach the server twice: they travel on connections that are not
//! reused ("Connection: close" in a connection pool of their own), and their body is a
//! one-shot device that Qt cannot rewind, so Qt's silent resend of a request whose connection
//! closed without an answer fails with ContentReSendError instead of sending it again.
QCoro::Task<HttpOutcome> sendHttp(QNetworkAccessManager *network, HttpExchange exchange);

//! Sends one request as `sendHttp` sends it (its headers, HTTP/1.1 only, the one-shot body of a
//! POST or PATCH in a connection pool of its own, the receive time-out as Qt's transfer
//! time-out) and hands the reply over at once; the caller owns it and watches its end. The
//! connect and send time-outs are the caller's.
QNetworkReply *startHttpRequest(QNetworkAccessManager *network, const HttpExchange &exchange);

//! The five steps of `toUrl` on a given base address.
QString composeUrl(const QString &base, const QString &path, const QString &module,
                   bool useDirectUrl);

//! "0:05:00.000000": hours, minutes, seconds and microseconds, as the system's logs show
//! durations.
QString durationText(std::chrono::microseconds duration);

//! `text` with every spelling of `url` replaced by the address without its query, which may
//! carry access information.
QString withoutQuery(QString text, const QUrl &url);

//! The kind of a transfer failure that the HTTP client's error code alone tells; `sent`: the
//! request was on its way. `unknown` for codes that need the reply's status to be told.
TransportErrorKind transportErrorKindOf(QNetworkReply::NetworkError error, bool sent);

} // namespace core
