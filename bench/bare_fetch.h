#pragma once

// The bare side of the benchmarks that compare a page's load with a plain client: a GET sent by
// a bare QNetworkAccessManager, its answer read and parsed, nothing else.

#include "bench_stats.h"

#include <QByteArray>
#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <chrono>

namespace benchsupport {

//! What a bare client's request brought: the body, and the milliseconds until it was in.
struct BareFetch
{
    QByteArray body;
    double ms = 0;
};

//! `request` sent by a bare client as a GET and waited for; the run stops unless the answer is a
//! 200 with a body (`what` names the fetch).
inline BareFetch bareGet(const QNetworkRequest &request, const char *what)
{
    QNetworkAccessManager network;
    const auto start = std::chrono::steady_clock::now();
    QNetworkReply *reply = network.get(request);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    BareFetch fetched{reply->readAll(), elapsedMs(start)};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status != 200 || fetched.body.isEmpty())
        qFatal("the bare fetch of %s failed (%d)", what, status);
    return fetched;
}

//! A report's rows as a bare client over `network` reads them: the GET, the body parsed, the
//! count of the reply's "result"."items".
inline QCoro::Task<qsizetype> bareItemCount(QNetworkAccessManager *network, QNetworkRequest request)
{
    QNetworkReply *reply = network->get(request);
    co_await qCoro(reply).waitForFinished();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    co_return document.object()
        .value(QLatin1String("result"))
        .toObject()
        .value(QLatin1String("items"))
        .toArray()
        .size();
}

} // namespace benchsupport
