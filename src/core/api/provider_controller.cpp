#include "core/api/api_log.h"
#include "core/api/api_request.h"
#include "core/api/http_transport.h"
#include "core/api/request_failure.h"
#include "core/app_context.h"
#include "core/settings/setting_controller.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QUrl>

namespace core {

namespace {

AppContext &ctx()
{
    return AppContext::instance();
}

QString sessionToken()
{
    const auto &account = ctx().currentAccount;
    return account ? account->sessionToken : QString();
}

QString accountNo()
{
    const auto &account = ctx().currentAccount;
    return account ? account->accountNo : QString();
}

QString removeTrailingApi(QString base)
{
    static const QRegularExpression trailingApi(QStringLiteral("/api/?$"));
    return base.remove(trailingApi);
}

// The Windows display version ("23H2") from the registry; empty elsewhere.
QString windowsDisplayVersion()
{
#ifdef Q_OS_WIN
    const QSettings registry(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat);
    return registry.value(QStringLiteral("DisplayVersion")).toString();
#else
    return QString();
#endif
}

QString bodyText(const QByteArray &body)
{
    return QString::fromUtf8(body);
}

} // namespace

QString composeUrl(const QString &base, const QString &path, const QString &module,
                   bool useDirectUrl)
{
    const QString root = useDirectUrl ? removeTrailingApi(base) : base;
    const QString tenant = accountNo();
    QString prefix = tenant.isEmpty() ? QString(root + u'/' + module)
                                      : QString(root + u'/' + tenant + u'/' + module);
    if (path.isEmpty())
        return prefix;
    return prefix + u'/' + (path.startsWith(u'/') ? path.mid(1) : path);
}

ProviderController::ProviderController() = default;
ProviderController::~ProviderController() = default;

QNetworkAccessManager &ProviderController::network()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager();
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) {
            manager->setParent(app);
            // Requests still running when the program quits end there, cancelled, while the
            // event loop can still free their replies: left to the manager's destruction with
            // the application, Qt's HTTP side of a running reply is not always freed.
            QObject::connect(
                app, &QCoreApplication::aboutToQuit, manager.data(), [network = manager.data()] {
                    const QList<QNetworkReply *> running =
                        network->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
                    for (QNetworkReply *reply : running) {
                        if (!reply->isFinished())
                            reply->abort();
                    }
                });
        } else if (QThread *thread = QThread::currentThread()) {
            QObject::connect(thread, &QThread::finished, manager.data(), &QObject::deleteLater);
        }
    }
    return *manager;
}

void ProviderController::dropIdleConnections()
{
    network().clearConnectionCache();
}

HeaderList ProviderController::getHeaders() const
{
    HeaderList headers{
        {QByteArrayLiteral("x-parse-session-token"), sessionToken().toUtf8()},
        {QByteArrayLiteral("x-tenant-id"), accountNo().toUtf8()},
        {QByteArrayLiteral("x-device-uuid"), ctx().deviceUuid.toUtf8()},
        {QByteArrayLiteral("x-app-lang-code"), ctx().appLangCode.toUtf8()},
    };
    const QString agent = getUserAgent();
    if (!agent.isEmpty())
        headers.append({QByteArrayLiteral("User-Agent"), agent.toUtf8()});
    return headers;
}

HeaderList ProviderController::getRemoteHeaders() const
{
    HeaderList headers{
        {QByteArrayLiteral("x-tenant-id"), accountNo().toUtf8()},
        {QByteArrayLiteral("x-device-uuid"), ctx().deviceUuid.toUtf8()},
    };
    const QString agent = getUserAgent();
    if (!agent.isEmpty())
        headers.append({QByteArrayLiteral("User-Agent"), agent.toUtf8()});
    return headers;
}

QString ProviderController::getUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT ") + windowsDisplayVersion() +
           QStringLiteral("; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Stravon/3.0");
}

QString ProviderController::toUrl(const QString &path, const QString &module,
                                  bool useDirectUrl) const
{
    return composeUrl(ctx().primaryApiUrl, path, module, useDirectUrl);
}

QString ProviderController::getFunctionUrl(const QString &name) const
{
    return ctx().primaryApiUrl + u'/' + accountNo() + QStringLiteral("/rest-functions/v2/") + name;
}

QString ProviderController::getWsServerUrl() const
{
    const QUrl base(ctx().primaryApiUrl);
    QUrl ws;
    ws.setScheme(base.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    ws.setHost(base.host());
    if (base.port() != -1)
        ws.setPort(base.port());
    ws.setPath(QStringLiteral("/ws-client-server"));
    return ws.toString();
}

QString ProviderController::getWebViewUrl(const QString &page, const QStringList &params) const
{
    QString url =
        removeTrailingApi(SettingController::getServerUrl()) + u'/' + accountNo() + u'/' + page;
    if (!url.contains(u'?'))
        url += u'?';
    for (const QString &param : params)
        url += u'&' + param;
    url += QStringLiteral("&isWebView=1");
    return url;
}

HttpExchange ProviderController::functionExchange(const QString &name,
                                                  const QJsonObject &body) const
{
    const QString token = sessionToken();
    HttpExchange exchange;
    exchange.verb = QByteArrayLiteral("POST");
    exchange.url = QUrl(getFunctionUrl(name));
    exchange.headers = {
        {QByteArrayLiteral("token"), token.toUtf8()},
        {QByteArrayLiteral("x-parse-session-token"), token.toUtf8()},
        {QByteArrayLiteral("tenantid"), accountNo().toUtf8()},
    };
    exchange.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    exchange.connectTimeout = kConnectTimeout;
    exchange.receiveTimeout = kFunctionReceiveTimeout;
    exchange.sendTimeout = kFunctionSendTimeout;
    return exchange;
}

RestResult failedFunction(const TransportError &error, const QString &where)
{
    RestResult result;
    if (error.kind == TransportErrorKind::badResponse) {
        // The server answered: its body is the message, as received.
        result.message = bodyText(error.body);
        qCWarning(lcApi).noquote()
            << QStringLiteral("Function failed: %1 status %2").arg(where).arg(error.status);
        qCDebug(lcApiPayload).noquote() << "Function error body:" << redactedBody(error.body);
    } else {
        qCWarning(lcApi).noquote()
            << QStringLiteral("Function failed: %1: %2").arg(where, error.message);
    }
    return result;
}

RestResult readFunctionReply(int status, const QByteArray &body, const QString &where)
{
    RestResult result;
    if (status != 200 || body.isEmpty()) {
        qCWarning(lcApi).noquote()
            << QStringLiteral("Function failed: %1 status %2").arg(where).arg(status);
        qCDebug(lcApiPayload).noquote() << "Function body:" << redactedBody(body);
        return result;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.rawData = bodyText(body);
        qCWarning(lcApi).noquote()
            << QStringLiteral("Function failed: %1: the answer is not JSON").arg(where);
        return result;
    }
    result.rawData =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonObject envelope = document.object();
    const QJsonValue success = envelope.value(QLatin1String("success"));
    if (!document.isObject() || !success.isBool()) {
        qCWarning(lcApi).noquote()
            << QStringLiteral("Function failed: %1: the answer is not an envelope").arg(where);
        return result;
    }
    result.success = success.toBool();
    if (envelope.contains(QLatin1String("result")))
        result.result = envelope.value(QLatin1String("result"));
    if (envelope.contains(QLatin1String("results")))
        result.results = envelope.value(QLatin1String("results")).toArray();
    return result;
}

QCoro::Task<RestResult> ProviderController::function(QString name, QJsonObject body)
{
    const HttpExchange exchange = functionExchange(name, body);
    const QString where = QStringLiteral("POST ") + exchange.url.path();
    const HttpOutcome outcome = co_await sendHttp(&network(), exchange);
    if (outcome.error)
        co_return failedFunction(*outcome.error, where);
    co_return readFunctionReply(outcome.status, outcome.body, where);
}

ServerRecord ProviderController::toParseObject(const QJsonObject &json)
{
    const QJsonValue className = json.value(QLatin1String("__className"));
    if (className.isUndefined() || className.isNull()) {
        throw ApiException(
            QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik."));
    }
    return ServerRecord(className.toString()).fill(json);
}

QList<ServerRecord> ProviderController::toParseItemsList(const QJsonArray &list)
{
    QList<ServerRecord> records;
    records.reserve(list.size());
    for (const QJsonValue element : list)
        records.append(toParseObject(element.toObject()));
    return records;
}

} // namespace core
