#include "standin/standin_server.h"

#include "standin/body_readers.h"
#include "standin/club_flags.h"
#include "standin/idempotency.h"
#include "standin/route_registry.h"
#include "standin/routes/storage_routes.h"
#include "standin/seeder.h"
#include "standin/sessions.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

namespace standin {

Q_LOGGING_CATEGORY(lcServer, "stravon.standin.server", QtInfoMsg)

namespace {

const QString kControlPrefix = QStringLiteral("/__control/");
const QString kTenantClass = QStringLiteral("_Tenant");

QByteArray toBytes(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

HttpResponse toResponse(const Reply &reply)
{
    HttpResponse response;
    response.status = reply.status;
    if (reply.stream) {
        response.stream = reply.stream;
    } else if (!reply.rawContentType.isEmpty()) {
        response.body = reply.rawBody;
    } else {
        response.body = toBytes(reply.body);
    }
    if (!reply.rawContentType.isEmpty())
        response.contentType = reply.rawContentType;
    response.retryAfterSeconds = reply.retryAfterSeconds;
    response.headers = reply.headers;
    return response;
}

bool mayWrite(const QByteArray &method)
{
    return method != "GET" && method != "HEAD";
}

//! "METHOD /path" of a request, for the log: the path only, never the query (a stored file's
//! address carries the session token there) nor the body.
QString routeOf(const HttpRequest &request)
{
    return QString::fromLatin1(request.method) + u' ' + request.path;
}

// Called inside a catch block: what the request's work threw. A store error is already logged
// by the store, without record data, so its text is not repeated.
QString thrownText()
{
    try {
        throw;
    } catch (const StoreError &) {
        return QStringLiteral("a store error");
    } catch (const std::exception &failure) {
        return QString::fromLocal8Bit(failure.what());
    } catch (...) {
        return QStringLiteral("an exception of an unknown type");
    }
}

// Called inside a catch block for anything a route threw but a Refusal: the request is
// answered 500 and logged with its route and what was thrown; the server goes on with the
// next request.
Reply routeFault(const QString &route)
{
    qCWarning(lcServer).noquote() << "[standin] route failed:" << route << "threw" << thrownText();
    return error(500, texts::serverError());
}

int workerCount(int asked)
{
    return asked > 0 ? asked : std::max(2, QThread::idealThreadCount());
}

std::optional<QJsonObject> parseBody(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return QJsonObject();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

StandinServer::StandinServer(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_loginThrottle(m_options.logins)
    , m_codeThrottle(m_options.securityCodes)
    , m_passwords(m_options.passwordThreads)
{
    m_listener.setLimits(m_options.http);
    m_wsHub.setConnectTimeout(m_options.wsConnectTimeoutMs);
    // Options are fixed for the server's life, so test mode is known before any route is.
    RouteSetup setup{m_router, m_customRouter, m_controlActions,
                     m_options.testControl && m_options.bindAddress.isLoopback()};
    try {
        routefiles::registerAll(setup);
    } catch (const std::logic_error &failure) {
        // Two routes that match the same path, or two files or actions under one name: a
        // mistake in the route files, which no request could be answered around.
        qFatal("[standin] %s", failure.what());
    }
    m_listener.setRequestHandler([this](const HttpRequest &request, HttpResponder responder) {
        handle(request, std::move(responder));
    });
    m_listener.setUpgradeHandler([this](QTcpSocket *socket, const HttpRequest &request) {
        return m_wsHub.takeUpgrade(socket, request);
    });
    // Pieces of streamed answers are made where requests are answered. A piece asked for
    // while the server stops is never made; the connection closes with the listener.
    m_listener.setBackgroundRunner(
        [this](std::function<void()> job) { m_workers.submit(std::move(job)); });
}

StandinServer::~StandinServer()
{
    stop();
}

bool StandinServer::prepareDataFile()
{
    // Members' personal data and password hashes: readable by this user only. A folder that
    // exists is left as it is (it may be the working folder); one made here is private.
    const QFileInfo file(m_options.dataPath);
    const QString folder = file.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            m_error = QStringLiteral("cannot create the data folder ") + folder;
            return false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!file.exists()) {
        // Made here rather than by SQLite, which would use the process's default mode; SQLite
        // gives its journal files the mode of the database file.
        QFile create(m_options.dataPath);
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
            m_error = QStringLiteral("cannot create the database file ") + file.absoluteFilePath() +
                      QStringLiteral(": ") + create.errorString();
            return false;
        }
    } else if ((file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) !=
               0) {
        // An older database, made before files were private.
        if (!QFile::setPermissions(m_options.dataPath, kOwnerOnly))
            qCWarning(lcServer) << "[standin] cannot make the database file private";
    }
    return true;
}

quint16 StandinServer::start()
{
    stop();
    if (!prepareDataFile())
        return 0;
    if (!m_store.open(m_options.dataPath)) {
        m_error = QStringLiteral("cannot open database ") +
                  QFileInfo(m_options.dataPath).absoluteFilePath() + QStringLiteral(": ") +
                  m_store.errorString();
        return 0;
    }
    try {
        // Sessions of an older database lose their tokens in clear; expired ones go.
        if (sessions::tidy(m_store) > 0)
            m_store.checkpoint();
    } catch (const StoreError &) {
        m_error = QStringLiteral("cannot update the sessions of ") + m_options.dataPath;
        m_store.close();
        return 0;
    }
    if (!m_options.seedDir.isEmpty() &&
        !seeder::seedDirectory(m_store, m_options.seedDir, &m_error)) {
        m_store.close();
        return 0;
    }

    m_testControlActive = m_options.testControl && m_options.bindAddress.isLoopback();
    if (m_options.testControl && !m_testControlActive)
        qCWarning(lcServer)
            << "[standin] test control ignored: the server is not bound to loopback";
    m_codeOutbox.setTestMode(m_testControlActive, m_testControlActive && m_options.printCodes);

    m_workers.start(workerCount(m_options.workerThreads),
                    [this] { m_store.releaseThreadConnection(); });
    m_port = m_listener.listen(m_options.bindAddress, m_options.port);
    if (m_port == 0) {
        m_error = QStringLiteral("cannot listen: ") + m_listener.errorString();
        m_workers.stop();
        m_store.close();
        return 0;
    }
    m_error.clear();
    return m_port;
}

void StandinServer::stop()
{
    // The requests under way end first; what they answer then goes nowhere.
    m_workers.stop();
    m_wsHub.closeAll();
    m_listener.close();
    m_store.close();
    m_port = 0;
}

void StandinServer::resetTestControl()
{
    m_control.clearLog();
    m_control.clearInjections();
    m_codeOutbox.clear();
    m_wsHub.resetTestState();
    m_loginThrottle.clear();
    m_codeThrottle.clear();
}

QString StandinServer::createSession(const QString &accountNo, const QString &userId,
                                     qint64 validForSeconds)
{
    return sessions::create(m_store, accountNo, userId, validForSeconds);
}

bool StandinServer::setClubFlags(const QString &accountNo, const QJsonObject &flags,
                                 QString *errorText)
{
    if (accountNo.isEmpty() || !m_store.get(accountNo, kTenantClass, accountNo)) {
        if (errorText)
            *errorText = texts::unknownTenant();
        return false;
    }
    return clubflags::write(m_store, accountNo, flags, errorText);
}

void StandinServer::handle(const HttpRequest &request, HttpResponder responder)
{
    QElapsedTimer timer;
    timer.start();

    if (m_testControlActive && request.path.startsWith(kControlPrefix)) {
        // Control calls are neither logged nor subject to injection: tests must be able to
        // reset a server that they have told to fail.
        const Reply reply = dispatchControl(request);
        responder.send(HttpResponse{reply.status, toBytes(reply.body)});
        return;
    }

    std::optional<Injection> injection;
    if (m_testControlActive)
        injection = m_control.takeInjection(request.method, request.path);
    if (!injection) {
        respond(request, [this, request, responder, timer](const HttpResponse &response) mutable {
            answer(request, responder, response, timer);
        });
        return;
    }

    // The request is copied: the listener's copy is gone by the time the delay ends.
    auto play = [this, request, responder, timer, fault = *injection]() mutable {
        if (!responder.isConnected())
            return;
        if (fault.drop) {
            responder.drop();
            m_control.record(RequestLogEntry{request.method, request.path, 0,
                                             QDateTime::currentDateTimeUtc(), timer.elapsed()});
            return;
        }
        if (fault.status != 0 && fault.rawBody) {
            responder.send(HttpResponse{fault.status, *fault.rawBody, fault.rawContentType});
            m_control.record(RequestLogEntry{request.method, request.path, fault.status,
                                             QDateTime::currentDateTimeUtc(), timer.elapsed()});
            return;
        }
        if (fault.status != 0) {
            Reply reply{fault.status, fault.body};
            if (fault.body.isEmpty()) {
                reply = fault.status >= 400
                            ? error(fault.status, QStringLiteral("Test için üretilen hata."))
                            : Reply{fault.status, ok().body};
            }
            answer(request, responder, toResponse(reply), timer);
            return;
        }
        respond(request, [this, request, responder, timer](const HttpResponse &response) mutable {
            answer(request, responder, response, timer);
        });
    };
    if (injection->delayMs > 0)
        QTimer::singleShot(injection->delayMs, this, std::move(play));
    else
        play();
}

void StandinServer::answer(const HttpRequest &request, HttpResponder &responder,
                           const HttpResponse &response, const QElapsedTimer &timer)
{
    responder.send(response);
    // The path only: a stored file's address carries the session token in its query.
    qCDebug(lcServer).noquote() << "[standin]" << request.method << request.path << response.status;
    if (m_testControlActive) {
        m_control.record(RequestLogEntry{request.method, request.path, response.status,
                                         QDateTime::currentDateTimeUtc(), timer.elapsed()});
    }
}

void StandinServer::respond(const HttpRequest &request, Done done)
{
    // The health check needs no store: answered here at once, however busy the workers are.
    if (request.path == QStringLiteral("/health")) {
        deliver(dispatch(request), routeOf(request), done);
        return;
    }
    auto job = [this, request, done] {
        Answer answer = work(request);
        // Back on the server's thread, after anything the request pushed to WebSockets. An
        // answer is written out here, on the worker.
        if (const Reply *now = std::get_if<Reply>(&answer)) {
            QMetaObject::invokeMethod(
                this, [response = toResponse(*now), done] { done(response); },
                Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, answer = std::move(answer), route = routeOf(request), done]() mutable {
                deliver(answer, route, done);
            },
            Qt::QueuedConnection);
    };
    if (!m_workers.submit(std::move(job)))
        done(toResponse(error(503, texts::serverError())));
}

StandinServer::Answer StandinServer::work(const HttpRequest &request)
{
    // Stored files are the one answer that is not a JSON envelope.
    if (!request.path.startsWith(storage::kPathPrefix))
        return dispatch(request);
    HttpRequest read = request;
    if (read.method == "HEAD")
        read.method = "GET"; // the listener leaves the body out
    try {
        const HttpResponse file =
            storage::serve(read, m_store, QFileInfo(m_options.dataPath).absolutePath());
        Reply reply{file.status, {}, file.body, file.contentType};
        reply.headers = file.headers;
        return reply;
    } catch (...) {
        return routeFault(routeOf(request));
    }
}

void StandinServer::deliver(Answer answer, const QString &route, const Done &done)
{
    if (const Reply *now = std::get_if<Reply>(&answer)) {
        done(toResponse(*now));
        return;
    }
    // A deferred route: its work runs off the event loop; the answer goes out when it ends.
    QFuture<Reply> future;
    try {
        future = std::get<DeferredCall>(answer)();
    } catch (const Refusal &refusal) {
        done(toResponse(refusal.reply()));
        return;
    } catch (...) {
        done(toResponse(routeFault(route)));
        return;
    }
    future.then(this, [route, done](QFuture<Reply> finished) {
        try {
            // Rethrows what the route's continuation threw. A future that ended without a
            // result was cancelled (its work never ran).
            finished.waitForFinished();
            if (finished.resultCount() == 0) {
                done(toResponse(error(500, texts::serverError())));
                return;
            }
            done(toResponse(finished.result()));
        } catch (const Refusal &refusal) {
            done(toResponse(refusal.reply()));
        } catch (...) {
            done(toResponse(routeFault(route)));
        }
    });
}

StandinServer::Answer StandinServer::dispatch(const HttpRequest &request)
{
    try {
        if (request.path == QStringLiteral("/health")) {
            if (request.method != "GET" && request.method != "HEAD")
                return error(405, texts::methodNotAllowed());
            return ok(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
        }
        const QStringList segments = request.path.split(u'/', Qt::SkipEmptyParts);
        if (segments.size() >= 2 && segments.at(0) == QStringLiteral("api"))
            return dispatchTenant(request, segments.mid(1));
        if (segments.size() >= 2 && segments.at(0) == QStringLiteral("custom"))
            return dispatchCustom(request, segments.mid(1));
        // The direct address of the member-app pass: "/<accountNo>/stravon-mobile/...", the
        // server's base without its "/api" segment; same session and tenant checks.
        if (segments.size() >= 3 && segments.at(1) == QStringLiteral("stravon-mobile"))
            return dispatchTenant(request, segments);
        return error(404, texts::unknownRoute());
    } catch (const Refusal &refusal) {
        return refusal.reply();
    } catch (...) {
        // Whatever a handler throws ends its request only.
        return routeFault(routeOf(request));
    }
}

RequestContext StandinServer::baseContext(const HttpRequest &request, const Router::Match &match)
{
    RequestContext context;
    context.store = &m_store;
    context.codeOutbox = &m_codeOutbox;
    context.passwords = &m_passwords;
    context.loginThrottle = &m_loginThrottle;
    context.codeThrottle = &m_codeThrottle;
    context.server = this;
    context.peer = request.peer;
    context.params = match.params;
    context.query = request.query;
    context.langCode = QString::fromUtf8(request.header("x-app-lang-code"));
    context.deviceUuid = QString::fromUtf8(request.header("x-device-uuid"));
    context.userAgent = request.header("user-agent");
    context.idempotencyKey = request.header("x-idempotency-key");
    context.route = match.route;
    return context;
}

namespace {

// A deferred route starts on the server's thread (its throttle and continuations live there).
// Any other route that may write runs in one write transaction, its idempotency key included:
// the key seen before answers first, before the route and any of its switches, and a new key
// is stored with the answer. The request's changes land together or, when it fails with a
// server fault, not at all. A refusal keeps what the route wrote before it, as a route that
// counts a wrong code and then refuses needs.
std::variant<Reply, std::function<QFuture<Reply>()>>
runRoute(const Router::Match &match, const RequestContext &context, const QByteArray &method)
{
    if (match.deferred) {
        return std::function<QFuture<Reply>()>(
            [handler = match.deferred, context] { return (*handler)(context); });
    }
    if (!mayWrite(method))
        return (*match.handler)(context);
    const auto run = [&] {
        if (std::optional<Reply> repeat = idempotency::storedAnswer(context))
            return *repeat;
        const Reply reply = (*match.handler)(context);
        idempotency::remember(context, reply);
        return reply;
    };
    WriteTransaction transaction(*context.store);
    try {
        const Reply reply = run();
        transaction.commit();
        return reply;
    } catch (const Refusal &) {
        transaction.commit();
        throw;
    }
}

} // namespace

StandinServer::Answer StandinServer::dispatchTenant(const HttpRequest &request,
                                                    const QStringList &segments)
{
    const QString accountNo = segments.at(0);
    const Router::Match match = m_router.match(request.method, segments.mid(1));

    RequestContext context = baseContext(request, match);
    context.accountNo = accountNo;

    // The session comes first, before the club is looked up and before unknown routes are
    // refused: without a session of its own, a caller learns nothing about which clubs exist
    // or which routes there are. A public route (the sign-in) of an unknown club finds no
    // user there and answers as for a wrong password.
    if (!match.found() || match.guard->needsSession()) {
        const QString token = QString::fromUtf8(request.header("x-parse-session-token"));
        const std::optional<Session> session = sessions::find(m_store, token);
        if (!session)
            return error(401, texts::invalidSession());
        // Server functions name the tenant in "tenantid", every other call in "x-tenant-id".
        const QByteArray tenantHeaders[] = {request.header("x-tenant-id"),
                                            request.header("tenantid")};
        bool tenantMatches = session->accountNo == accountNo;
        for (const QByteArray &tenantHeader : tenantHeaders) {
            if (!tenantHeader.isEmpty() && QString::fromUtf8(tenantHeader) != accountNo)
                tenantMatches = false;
        }
        if (!tenantMatches)
            return error(403, texts::forbiddenTenant());
        // A session of a club that is gone is no session.
        if (!m_store.get(accountNo, kTenantClass, accountNo))
            return error(401, texts::invalidSession());
        context.session = *session;
    }
    if (!match.found()) {
        return match.pathKnown ? error(405, texts::methodNotAllowed())
                               : error(404, texts::unknownRoute());
    }
    if (match.guard->needsSession()) {
        // The one read of the caller's record; the guard and the handler both use it. A
        // session whose user is gone is no session.
        std::optional<Record> caller =
            m_store.get(accountNo, users::kClassName, context.session.userId);
        if (!caller)
            return error(401, texts::invalidSession());
        context.caller = std::move(*caller);
        if (std::optional<Reply> refusal = match.guard->refusalFor(context.caller))
            return *refusal;
    }

    context.dataDir = QFileInfo(m_options.dataPath).absolutePath();
    context.contentType = request.header("content-type");
    // Uploads arrive as multipart forms; the routes that take them read the raw body.
    if (context.contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        context.rawBody = request.body;
        // Read by parts only for a key to compare: a form may be large.
        if (!context.idempotencyKey.isEmpty())
            context.requestDigest = idempotency::digestOfForm(
                request.method, request.path, request.query.toString(QUrl::FullyEncoded),
                context.contentType, context.rawBody);
        return runRoute(match, context, request.method);
    }
    const BodyLimits &limits = bodyLimitsOf(match.route);
    if (limits.maxBytes > 0 && request.body.size() > limits.maxBytes)
        return error(413, texts::bodyTooLarge(limits.maxBytes));
    const std::optional<QJsonObject> body = parseBody(request.body);
    if (!body)
        return error(400, texts::badBody());
    refuseUnsafeTexts(*body, limits);
    context.body = *body;
    context.bodyText = request.body;
    // A repeat of an idempotency key with the same request gets the first answer, before the
    // route's checks see what the first request changed.
    context.requestDigest = idempotency::digestOf(
        request.method, request.path, request.query.toString(QUrl::FullyEncoded), context.body);
    return runRoute(match, context, request.method);
}

StandinServer::Answer StandinServer::dispatchCustom(const HttpRequest &request,
                                                    const QStringList &segments)
{
    const Router::Match match = m_customRouter.match(request.method, segments);
    if (!match.found()) {
        return match.pathKnown ? error(405, texts::methodNotAllowed())
                               : error(404, texts::unknownRoute());
    }
    // Only public routes live here: there is no club to check a session against.
    if (match.guard->needsSession()) {
        qCWarning(lcServer) << "[standin] a \"/custom/\" route needs a session:" << request.path;
        return error(500, texts::serverError());
    }

    RequestContext context = baseContext(request, match);
    const std::optional<QJsonObject> body = parseBody(request.body);
    if (!body)
        return error(400, texts::badBody());
    refuseUnsafeTexts(*body);
    context.body = *body;
    return runRoute(match, context, request.method);
}

Reply StandinServer::dispatchControl(const HttpRequest &request)
{
    const QString action = request.path.mid(kControlPrefix.size());
    const std::optional<QJsonObject> body = parseBody(request.body);
    if (!body)
        return error(400, texts::badBody());
    const ControlAction *run = m_controlActions.find(action, request.method);
    if (!run)
        return error(404, texts::unknownRoute());
    try {
        return (*run)(*this, *body);
    } catch (const Refusal &refusal) {
        return refusal.reply();
    } catch (...) {
        return routeFault(routeOf(request));
    }
}

} // namespace standin
