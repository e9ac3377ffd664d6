#include "core/session/account_provider.h"

#include "core/api/api_failover_manager.h"
#include "core/api/api_log.h"
#include "core/api/http_transport.h"
#include "core/app_context.h"
#include "core/session/saved_login_list.h"

#include <QJsonDocument>
#include <QUrl>
#include <chrono>

namespace core {

namespace {
using namespace std::chrono_literals;

const QString kFailed = QStringLiteral("Bağlantı Başarısız Oldu!");

//! Fills a result from a 200 body (the REST envelope).
void parseEnvelope(RestResult &result, const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        result.message = kFailed;
        return;
    }
    const QJsonObject envelope = document.object();
    result.rawData = envelope;
    result.statusCode = 200;
    const QJsonValue success = envelope.value(QLatin1String("success"));
    if (!success.isBool()) {
        result.message = kFailed;
        return;
    }
    result.success = success.toBool();
    const QJsonValue value = envelope.value(QLatin1String("result"));
    if (value.isObject() && !value.toObject().value(QLatin1String("__className")).isNull() &&
        !value.toObject().value(QLatin1String("__className")).isUndefined()) {
        try {
            result.resultObject = ProviderController::toParseObject(value.toObject());
        } catch (const std::exception &) {
            qCWarning(lcApi) << "[Session] result record could not be read";
        }
    }
    const QJsonValue results = envelope.value(QLatin1String("results"));
    if (results.isArray()) {
        result.results = results.toArray();
        for (const QJsonValue &element : result.results) {
            const QJsonValue className = element.toObject().value(QLatin1String("__className"));
            if (element.isObject() && className.isString())
                result.items.append(ServerRecord(className.toString(), element.toObject()));
        }
    }
    result.result = (value.isUndefined() || value.isNull()) ? QJsonValue(QJsonObject()) : value;
}

QString jsonToText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QStringLiteral("null");
    }
}

//! The text of an error status for the user: the body's "error", the body text, or a fallback.
QString badResponseMessage(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonValue error = document.object().value(QLatin1String("error"));
        if (!error.isNull() && !error.isUndefined())
            return jsonToText(error);
    } else if (!document.isArray() && !body.isEmpty()) {
        return QString::fromUtf8(body);
    }
    return QStringLiteral("Bilinmeyen bir hata oluştu.");
}

} // namespace

QString AccountProvider::sessionUrl(const QString &accountNo, const QString &path)
{
    // While failover is active the session calls go to the backup server like every other call.
    QString base = ApiFailoverManager::instance().isSlave() ? ApiRequest::backupApiUrl()
                                                            : AppContext::instance().primaryApiUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(accountNo)) +
           QStringLiteral("/session/") + path;
}

HeaderList AccountProvider::headersFor(const QString &sessionToken, const QString &accountNo)
{
    const AppContext &context = AppContext::instance();
    HeaderList headers{
        {QByteArrayLiteral("x-parse-session-token"), sessionToken.toUtf8()},
        {QByteArrayLiteral("x-tenant-id"), accountNo.toUtf8()},
        {QByteArrayLiteral("x-device-uuid"), context.deviceUuid.toUtf8()},
        {QByteArrayLiteral("x-app-lang-code"), context.appLangCode.toUtf8()},
    };
    const QString userAgent = getUserAgent();
    if (!userAgent.isEmpty())
        headers.append({QByteArrayLiteral("User-Agent"), userAgent.toUtf8()});
    return headers;
}

QCoro::Task<AccountModel> AccountProvider::login(QString accountName, QString accountNo,
                                                 QString email, QString password)
{
    co_return co_await signIn(std::move(accountName), std::move(accountNo), std::move(email),
                              std::move(password));
}

QCoro::Task<AccountModel> AccountProvider::relogin(QString accountName, QString accountNo,
                                                   QString email, QString password)
{
    co_return co_await signIn(std::move(accountName), std::move(accountNo), std::move(email),
                              std::move(password));
}

QCoro::Task<AccountModel> AccountProvider::signIn(QString accountName, QString accountNo,
                                                  QString email, QString password)
{
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("panel"), AppContext::instance().panelName}};
    // A sign-in to club B while signed in to club A carries B's tenant and no session: A's token
    // has no business at B's login.
    const RestResult result =
        co_await send(sessionUrl(accountNo, QStringLiteral("login")), headersFor({}, accountNo),
                      QJsonDocument(body).toJson(QJsonDocument::Compact), Flavor::Post);
    if (!result.success)
        throw ApiException(result.message.value_or(QString()));

    const QJsonObject answer = result.result.toObject();
    const QJsonValue staff = answer.value(QLatin1String("staff"));
    const QJsonValue token = answer.value(QLatin1String("token"));
    if (!staff.isObject() || !token.isString() || token.toString().isEmpty()) {
        qCWarning(lcSession) << "[Session] login answer without staff or token";
        throw ApiException(QStringLiteral("Bilinmeyen bir hata oluştu."));
    }

    AccountModel account(accountNo, QDateTime::currentDateTime(), token.toString(),
                         ServerRecord(QStringLiteral("_User")).fill(staff.toObject()),
                         {.accountName = accountName,
                          .autoSleepMode = {},
                          .lockPassword = {},
                          .lockPasswordEnable = {}});
    co_await SavedLoginList::replaceWithLogin(account);

    AppContext &context = AppContext::instance();
    context.currentAccount = account;
    // Only now: a refused sign-in must leave the WebSocket's tenant of the current session alone.
    context.wsTenantId = accountNo;
    qCInfo(lcSession) << "[Session] signed in to account" << accountNo;
    co_return account;
}

QCoro::Task<RestResult> AccountProvider::logout(AccountModel account)
{
    co_return co_await send(sessionUrl(account.accountNo, QStringLiteral("logout")),
                            headersFor(account.sessionToken, account.accountNo), QByteArray(),
                            Flavor::Logout);
}

QCoro::Task<RestResult> AccountProvider::send(QString url, HeaderList headers, QByteArray body,
                                              Flavor flavor)
{
    RestResult result;
    HttpExchange exchange;
    exchange.verb = QByteArrayLiteral("POST");
    exchange.url = QUrl(url);
    exchange.headers = headers;
    if (!body.isEmpty())
        exchange.body = body;
    exchange.sendTimeout = std::chrono::seconds(15);
    exchange.receiveTimeout = std::chrono::seconds(300);
    // The shared transport never sends a POST twice, even when Qt would resend it after a
    // connection closed without an answer: a login must not open two sessions.
    const HttpOutcome outcome = co_await sendHttp(&network(), exchange);
    const QString path = exchange.url.path();

    if (!outcome.error) {
        if (outcome.status == 200 && !outcome.body.isEmpty()) {
            parseEnvelope(result, outcome.body);
        } else {
            result.statusCode = outcome.status;
            qCWarning(lcApi) << "[Session]" << path << "answered" << outcome.status;
        }
        co_return result;
    }

    const TransportError &error = *outcome.error;
    result.success = false;
    const QString errorText = error.message.isEmpty() ? QStringLiteral("null") : error.message;
    const bool logout = flavor == Flavor::Logout;
    switch (error.kind) {
    case TransportErrorKind::badResponse:
        qCWarning(lcApi).noquote() << "Bad Response: " + QString::number(error.status) << path;
        qCDebug(lcApiPayload).noquote() << "Error Data: " + redactedBody(error.body);
        result.message = badResponseMessage(error.body);
        break;
    case TransportErrorKind::connectionTimeout:
        qCWarning(lcApi).noquote() << "Connection Timeout: " + errorText;
        result.message = QStringLiteral("Bağlantı Süresi Doldu");
        result.isConnectionError = true;
        break;
    case TransportErrorKind::sendTimeout:
        qCWarning(lcApi).noquote() << "Send Timeout: " + errorText;
        result.message = QStringLiteral("İstek Gönderim Süresi Doldu");
        result.isConnectionError = logout;
        break;
    case TransportErrorKind::receiveTimeout:
        qCWarning(lcApi).noquote() << "Receive Timeout: " + errorText;
        result.message = logout ? QStringLiteral("İstek Yakalam Süresi Doldu")
                                : QStringLiteral("İstek Yakalama Süresi Doldu");
        result.isConnectionError = logout;
        break;
    case TransportErrorKind::cancel:
        qCWarning(lcApi).noquote() << "Request Cancelled: " + errorText;
        result.message = QStringLiteral("İstek İptal Edildi");
        break;
    case TransportErrorKind::connectionError:
        result.isConnectionError = logout || error.isConnectionFailure();
        result.message = errorText;
        break;
    case TransportErrorKind::badCertificate:
    case TransportErrorKind::unknown:
        qCWarning(lcApi).noquote() << "Unknown Error: " + errorText;
        result.message = errorText;
        break;
    }
    co_return result;
}

} // namespace core
