#pragma once

// What the benches against the stand-in share: the stand-in in a thread of its own (as a remote
// server would be), replaying one route's bytes so that a bench measures the client only, the
// signed-in application context, and a reporter that keeps the medians for the ratios.

#include "bench_stats.h"
#include "core/app_context.h"
#include "core/model/server_record.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

using testsupport::StandinFixture;

//! The stand-in in a thread of its own with an administrator session.
class StandinThread
{
public:
    //! Work done on the stand-in's thread once it listens (routes, seeded records).
    using Setup = std::function<void(StandinFixture &)>;

    //! `mode` Plain leaves test control off, for a load measured as a real server takes it.
    explicit StandinThread(StandinFixture::Mode mode = StandinFixture::Mode::TestControl)
        : m_mode(mode)
    {}
    StandinThread(const StandinThread &) = delete;
    StandinThread &operator=(const StandinThread &) = delete;
    ~StandinThread() { stop(); }

    //! Starts the stand-in, runs `setup` on its thread and signs an administrator in.
    bool start(Setup setup = {})
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        bool ok = false;
        QMetaObject::invokeMethod(
            m_context,
            [this, &ok, &setup] {
                m_fixture = std::make_unique<StandinFixture>(m_mode);
                if (!m_fixture->start()) {
                    std::fprintf(stderr, "stand-in: %s\n", qPrintable(m_fixture->errorString()));
                    return;
                }
                if (setup)
                    setup(*m_fixture);
                m_apiUrl = m_fixture->apiUrl();
                m_token = m_fixture->createAdminSession();
                ok = true;
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }

    void stop()
    {
        if (!m_context)
            return;
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_fixture.reset();
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_context = nullptr;
        m_thread.quit();
        m_thread.wait();
    }

    //! Points the application context at this stand-in and signs its administrator in there
    //! with the real session, for pages that call the server themselves.
    void signInAdministrator() const
    {
        core::AppContext &context = core::AppContext::instance();
        context.primaryApiUrl = m_apiUrl.toString();
        context.backupApiUrl = context.primaryApiUrl;
        testsupport::signInLocally(testsupport::Staff::admin(),
                                   {.userId = StandinFixture::kAdminUserId, .token = m_token});
    }

    QUrl apiUrl() const { return m_apiUrl; }
    QString token() const { return m_token; }

    //! The address of `path` under the demo tenant.
    QUrl tenantUrl(const QString &path) const
    {
        QUrl url;
        QMetaObject::invokeMethod(
            m_context, [this, &url, &path] { url = m_fixture->tenantUrl(path); },
            Qt::BlockingQueuedConnection);
        return url;
    }

    //! A GET of `url` as the signed-in administrator, from this thread.
    QNetworkRequest signedRequest(const QUrl &url) const
    {
        QNetworkRequest request(url);
        request.setRawHeader("x-parse-session-token", m_token.toUtf8());
        request.setRawHeader("x-tenant-id", StandinFixture::kDemoAccountNo.toUtf8());
        return request;
    }

    //! A club's stand-in: starts it, fills it through the test control `control` with `body` and
    //! signs its administrator in; fatal when it does not start or the fill is refused.
    void startClub(const QString &control, QJsonObject body)
    {
        if (!start() || !postControl(control, std::move(body)))
            qFatal("the stand-in filled through %s did not start", qPrintable(control));
        signInAdministrator();
    }

    //! POSTs `body` with the demo tenant's "accountNo" to the test control `control` (a fill of
    //! synthetic records, given ten minutes); true when it answered 200.
    bool postControl(const QString &control, QJsonObject body) const
    {
        QUrl url = m_apiUrl;
        url.setPath(QStringLiteral("/__control/") + control);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setTransferTimeout(600'000);
        body.insert(QStringLiteral("accountNo"), StandinFixture::kDemoAccountNo);
        QNetworkAccessManager network;
        QNetworkReply *reply =
            network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        reply->deleteLater();
        return ok;
    }

    //! Makes test control answer every GET of `routePath` with exactly `body`.
    void injectGet(const QString &routePath, const QByteArray &body)
    {
        standin::Injection injection;
        injection.method = "GET";
        injection.path = routePath;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        QMetaObject::invokeMethod(
            m_context, [this, injection] { m_fixture->server().inject(injection); },
            Qt::BlockingQueuedConnection);
    }

    //! Asks `url` once and makes test control answer every later GET of `routePath` with
    //! exactly those bytes. Returns them; empty when the route gave nothing.
    QByteArray replayGet(const QUrl &url, const QString &routePath)
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(signedRequest(url));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        if (body.isEmpty())
            return body;
        standin::Injection injection;
        injection.method = "GET";
        injection.path = routePath;
        injection.status = 200;
        injection.rawBody = body;
        injection.rawContentType = "application/json; charset=utf-8";
        QMetaObject::invokeMethod(
            m_context, [this, injection] { m_fixture->server().inject(injection); },
            Qt::BlockingQueuedConnection);
        return body;
    }

    //! The context of a request of the demo club's administrator, for a route's handler called
    //! in process on the stand-in's thread (the club, its store, the caller; no parameters).
    static standin::RequestContext administratorContext(StandinFixture &standin)
    {
        standin::RequestContext context;
        context.accountNo = StandinFixture::kDemoAccountNo;
        context.store = &standin.store();
        context.caller = *standin.store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("_User"), StandinFixture::kAdminUserId);
        return context;
    }

    //! Runs `work` on the stand-in's thread with its fixture and waits for it: a route called in
    //! process, a read of its database beside it.
    void onServer(const std::function<void(StandinFixture &)> &work) const
    {
        QMetaObject::invokeMethod(
            m_context, [this, &work] { work(*m_fixture); }, Qt::BlockingQueuedConnection);
    }

private:
    StandinFixture::Mode m_mode;
    QThread m_thread;
    QObject *m_context = nullptr;
    std::unique_ptr<StandinFixture> m_fixture;
    QUrl m_apiUrl;
    QString m_token;
};

//! The application context signed in to the stand-in, with preferences in a folder of its own;
//! reset again when it goes.
class SignedInContext
{
public:
    SignedInContext(const StandinThread &server, core::ServerRecord user)
    {
        core::AppContext::reset();
        core::AppContext &context = core::AppContext::instance();
        context.preferencesPath = m_preferences.filePath(QStringLiteral("preferences.ini"));
        context.primaryApiUrl = server.apiUrl().toString();
        context.backupApiUrl = context.primaryApiUrl;
        context.deviceUuid = QStringLiteral("bench-device");
        context.currentAccount.emplace(StandinFixture::kDemoAccountNo,
                                       QDateTime::currentDateTimeUtc(), server.token(),
                                       std::move(user));
    }
    SignedInContext(const SignedInContext &) = delete;
    SignedInContext &operator=(const SignedInContext &) = delete;
    ~SignedInContext() { core::AppContext::reset(); }

private:
    QTemporaryDir m_preferences;
};

} // namespace benchsupport
