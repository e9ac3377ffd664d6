#include "standin/standin_server.h"

#include "standin/club_flags.h"
#include "standin/route_registry.h"
#include "standin/routes/storage_routes.h"
#include "standin/seeder.h"
#include "standin/sessions.h"
#include "standin/users.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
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
    return HttpResponse{reply.status, toBytes(reply.body)};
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
{
    RouteSetup setup{m_router, m_customRouter, m_controlActions};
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
}

StandinServer::~StandinServer()
{
    stop();
}

quint16 StandinServer::start()
{
    stop();
    if (!m_store.open(m_options.dataPath)) {
        m_error = QStringLiteral("cannot open database: ") + m_store.errorString();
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
    m_codeOutbox.setTestMode(m_testControlActive);

    m_port = m_listener.listen(m_options.bindAddress, m_options.port);
    if (m_port == 0) {
        m_error = QStringLiteral("cannot listen: ") + m_listener.errorString();
        m_store.close();
        return 0;
    }
    m_error.clear();
    return m_port;
}

void StandinServer::stop()
{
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
        answer(request, responder, respond(request), timer);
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
        answer(request, responder, respond(request), timer);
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

HttpResponse StandinServer::respond(const HttpRequest &request)
{
    // Stored files are the one answer that is not a JSON envelope.
    if (request.path.startsWith(storage::kPathPrefix)) {
        try {
            return storage::serve(request, m_store, QFileInfo(m_options.dataPath).absolutePath());
        } catch (const StoreError &) {
            // Already logged by the store.
            return toResponse(error(500, texts::serverError()));
        } catch (const std::exception &failure) {
            qCWarning(lcServer) << "[standin] stored file failed:" << failure.what();
            return toResponse(error(500, texts::serverError()));
        }
    }
    return toResponse(dispatch(request));
}

Reply StandinServer::dispatch(const HttpRequest &request)
{
    try {
        if (request.path == QStringLiteral("/health")) {
            if (request.method != "GET")
                return error(405, texts::methodNotAllowed());
            return ok(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
        }
        const QStringList segments = request.path.split(u'/', Qt::SkipEmptyParts);
        if (segments.size() >= 2 && segments.at(0) == QStringLiteral("api"))
            return dispatchTenant(request, segments.mid(1));
        if (segments.size() >= 2 && segments.at(0) == QStringLiteral("custom"))
            return dispatchCustom(request, segments.mid(1));
        return error(404, texts::unknownRoute());
    } catch (const Refusal &refusal) {
        return refusal.reply();
    } catch (const StoreError &) {
        // Already logged by the store, without record data.
        return error(500, texts::serverError());
    } catch (const std::exception &failure) {
        qCWarning(lcServer) << "[standin] route failed:" << failure.what();
        return error(500, texts::serverError());
    }
}

Reply StandinServer::dispatchTenant(const HttpRequest &request, const QStringList &segments)
{
    const QString accountNo = segments.at(0);
    if (!m_store.get(accountNo, kTenantClass, accountNo))
        return error(404, texts::unknownTenant());

    const Router::Match match = m_router.match(request.method, segments.mid(1));

    RequestContext context;
    context.accountNo = accountNo;
    context.store = &m_store;
    context.codeOutbox = &m_codeOutbox;
    context.params = match.params;
    context.query = request.query;
    context.langCode = QString::fromUtf8(request.header("x-app-lang-code"));
    context.deviceUuid = QString::fromUtf8(request.header("x-device-uuid"));

    // Unknown routes are refused after the session check so that they tell an anonymous
    // caller nothing.
    if (!match.handler || match.guard->needsSession()) {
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
        context.session = *session;
    }
    if (!match.handler) {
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
        return (*match.handler)(context);
    }
    const std::optional<QJsonObject> body = parseBody(request.body);
    if (!body)
        return error(400, texts::badBody());
    context.body = *body;
    return (*match.handler)(context);
}

Reply StandinServer::dispatchCustom(const HttpRequest &request, const QStringList &segments)
{
    const Router::Match match = m_customRouter.match(request.method, segments);
    if (!match.handler) {
        return match.pathKnown ? error(405, texts::methodNotAllowed())
                               : error(404, texts::unknownRoute());
    }
    // Only public routes live here: there is no club to check a session against.
    if (match.guard->needsSession()) {
        qCWarning(lcServer) << "[standin] a \"/custom/\" route needs a session:" << request.path;
        return error(500, texts::serverError());
    }

    RequestContext context;
    context.store = &m_store;
    context.codeOutbox = &m_codeOutbox;
    context.params = match.params;
    context.query = request.query;
    context.langCode = QString::fromUtf8(request.header("x-app-lang-code"));
    context.deviceUuid = QString::fromUtf8(request.header("x-device-uuid"));
    const std::optional<QJsonObject> body = parseBody(request.body);
    if (!body)
        return error(400, texts::badBody());
    context.body = *body;
    return (*match.handler)(context);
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
    } catch (const StoreError &) {
        return error(500, texts::serverError());
    } catch (const std::exception &failure) {
        qCWarning(lcServer) << "[standin] control action failed:" << failure.what();
        return error(500, texts::serverError());
    }
}

} // namespace standin
