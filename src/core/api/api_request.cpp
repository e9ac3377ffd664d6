#include "core/api/api_request.h"

#include "core/api/api_failover_manager.h"
#include "core/api/api_log.h"
#include "core/api/http_transport.h"
#include "core/api/request_failure.h"
#include "core/app_context.h"
#include "core/model/json_value_text.h"
#include "core/settings/setting_controller.h"

#include <QCoroFuture>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <utility>

namespace core {

namespace {

const QString kConnectionFailed = QStringLiteral("Bağlantı Başarısız Oldu!");
const QString kNoInternet = QStringLiteral("İnternet bağlantınızı kontrol edin.");

// A list value becomes one key=value pair per element, the key repeated; a null value is sent
// as an empty value.
QUrl withQuery(const QString &address, const QJsonObject &query)
{
    QUrl url(address);
    if (query.isEmpty())
        return url;
    QByteArray encoded = url.query(QUrl::FullyEncoded).toUtf8();
    auto append = [&encoded](const QString &key, const QString &value) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    };
    for (auto it = query.constBegin(); it != query.constEnd(); ++it) {
        if (it.value().isArray()) {
            const QJsonArray values = it.value().toArray();
            for (const QJsonValue element : values)
                append(it.key(), jsonValueText(element));
        } else {
            append(it.key(), jsonValueText(it.value()));
        }
    }
    url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

QString errorText(const TransportError &error)
{
    return error.message.isEmpty() ? QStringLiteral("null") : error.message;
}

// The message of a bad response: the body's "error" as text, else a text body itself.
QString badResponseMessage(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError) {
        if (document.isObject()) {
            const QJsonValue error = document.object().value(QLatin1String("error"));
            if (!error.isUndefined() && !error.isNull()) {
                if (error.isString())
                    return error.toString();
                if (error.isObject())
                    return QString::fromUtf8(
                        QJsonDocument(error.toObject()).toJson(QJsonDocument::Compact));
                if (error.isArray())
                    return QString::fromUtf8(
                        QJsonDocument(error.toArray()).toJson(QJsonDocument::Compact));
                return jsonValueText(error);
            }
        }
        return QStringLiteral("Bilinmeyen bir hata oluştu.");
    }
    // Not JSON: a text body is the message (a JSON string literal counts as text too).
    if (!body.isEmpty())
        return QString::fromUtf8(body);
    return QStringLiteral("Bilinmeyen bir hata oluştu.");
}

// Envelope parsing (`_parseResponse`): steps 2 to 6 of the envelope rules.
void parseResponse(RestResult &result, const QJsonObject &body)
{
    result.success = body.value(QLatin1String("success")).toBool();

    const QJsonValue resultValue = body.value(QLatin1String("result"));
    if (resultValue.isObject()) {
        const QJsonValue className = resultValue.toObject().value(QLatin1String("__className"));
        // As for "results": a class that is not a text names no class, and the record would
        // carry an empty one.
        if (className.isString())
            result.resultObject = ProviderController::toParseObject(resultValue.toObject());
        else if (!className.isUndefined() && !className.isNull())
            qCWarning(lcApi).noquote() << "Ignored a result whose \"__className\" is not a text";
    }

    const QJsonValue resultsValue = body.value(QLatin1String("results"));
    if (resultsValue.isArray()) {
        const QJsonArray elements = resultsValue.toArray();
        result.items.reserve(elements.size());
        for (const QJsonValue element : elements) {
            const QJsonObject object = element.toObject();
            const QJsonValue className = object.value(QLatin1String("__className"));
            if (className.isUndefined() || className.isNull())
                continue;
            if (!className.isString()) {
                qCWarning(lcApi).noquote()
                    << "Skipped a record whose \"__className\" is not a text";
                continue;
            }
            result.items.append(ServerRecord(className.toString(), object));
        }
    }

    result.result = (resultValue.isUndefined() || resultValue.isNull()) ? QJsonValue(QJsonObject())
                                                                        : resultValue;
    result.results = resultsValue.isArray() ? resultsValue.toArray() : QJsonArray();
}

// From this size on an answer is read on a worker thread: a list of thousands of records takes
// tens of milliseconds to read, and the window would stand still meanwhile.
constexpr qsizetype kReadOnWorkerFrom = 64 * 1024;

// What the worker hands back: shared, so that the copy QFuture keeps in its result store is only
// a pointer (the records are moved out of it and never freed by whoever drops that store).
struct ReadAnswer
{
    RestResult result;
    QString failure;
};

std::shared_ptr<ReadAnswer> readOnWorker(int status, const QByteArray &body, const QString &where)
{
    auto read = std::make_shared<ReadAnswer>();
    try {
        read->result = readEnvelope(status, body, where);
    } catch (const std::exception &unexpected) {
        read->failure = QString::fromUtf8(unexpected.what());
    }
    return read;
}

// A response with a status in 200..299: the envelope, and the server counted as working unless
// its body could not be read at all.
QCoro::Task<RestResult> handleResponse(const HttpOutcome &outcome, const QString &where)
{
    RestResult result;
    if (outcome.body.size() < kReadOnWorkerFrom) {
        result = readEnvelope(outcome.status, outcome.body, where);
    } else {
        const std::shared_ptr<ReadAnswer> shared =
            co_await QtConcurrent::run(&readOnWorker, outcome.status, outcome.body, where);
        if (!shared->failure.isEmpty())
            throw std::runtime_error(shared->failure.toStdString());
        result = std::exchange(shared->result, {});
    }
    if (result.statusCode != 0)
        ApiFailoverManager::instance().reportSuccess();
    co_return result;
}

} // namespace

QUrl requestUrl(const QString &address, const QJsonObject &query)
{
    return withQuery(address, query);
}

// Steps 3.1 to 3.3 of the envelope rules, and the body that is no object.
RestResult readEnvelope(int status, const QByteArray &body, const QString &where)
{
    RestResult result;
    QJsonObject envelope;
    if (!body.isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            qCWarning(lcApi).noquote()
                << QStringLiteral("Unexpected Error: the answer to %1 is not a JSON object")
                       .arg(where);
            result.message = kConnectionFailed;
            return result;
        }
        envelope = document.object();
    }

    if (status == 200 && !body.isEmpty()) {
        result.rawData = envelope;
        result.statusCode = 200;
        const QJsonValue success = envelope.value(QLatin1String("success"));
        if (!success.isBool()) {
            qCWarning(lcApi).noquote()
                << QStringLiteral("Unexpected Error: the answer to %1 has no boolean "
                                  "\"success\"")
                       .arg(where);
            result.message = kConnectionFailed;
            return result;
        }
        parseResponse(result, envelope);
        return result;
    }

    result.statusCode = status;
    qCInfo(lcApi).noquote()
        << QStringLiteral("%1 answered %2 without an envelope").arg(where).arg(status);
    if (!body.isEmpty())
        qCDebug(lcApiPayload).noquote() << where << redactedBody(body);
    return result;
}

QString ApiRequest::backupApiUrl()
{
    const QString &fromContext = AppContext::instance().backupApiUrl;
    return fromContext.isEmpty() ? SettingController::configuredBackupApiUrl() : fromContext;
}

QString ApiRequest::getToUrl(const QString &path, const QString &module, bool useDirectUrl) const
{
    if (ApiFailoverManager::instance().isSlave())
        return composeUrl(backupApiUrl(), path, module, useDirectUrl);
    return toUrl(path, module, useDirectUrl);
}

QString ApiRequest::getToCustomUrl(const QString &name) const
{
    QString base = ApiFailoverManager::instance().isSlave() ? backupApiUrl()
                                                            : AppContext::instance().primaryApiUrl;
    if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    return base + QStringLiteral("/custom/") + name;
}

QCoro::Task<RestResult> ApiRequest::get(QString module, QString path, QJsonObject query,
                                        RequestTimeouts timeouts, bool useDirectUrl)
{
    Call call{"GET",        std::move(module), std::move(path), std::move(query),
              std::nullopt, timeouts,          useDirectUrl,    std::nullopt};
    call.keepsReplyText = m_keepsReplyText;
    return run(std::move(call), true);
}

QCoro::Task<RestResult> ApiRequest::post(QString module, QString path,
                                         std::optional<QJsonObject> body, RequestTimeouts timeouts)
{
    return run(withIdempotencyKey(Call{"POST",
                                       std::move(module),
                                       std::move(path),
                                       {},
                                       std::move(body),
                                       timeouts,
                                       false,
                                       std::nullopt}),
               true);
}

QCoro::Task<RestResult> ApiRequest::put(QString module, QString path,
                                        std::optional<QJsonObject> body)
{
    return run(withIdempotencyKey(Call{"PUT",
                                       std::move(module),
                                       std::move(path),
                                       {},
                                       std::move(body),
                                       {},
                                       false,
                                       std::nullopt}),
               true);
}

QCoro::Task<RestResult> ApiRequest::patch(QString module, QString path,
                                          std::optional<QJsonObject> body)
{
    return run(withIdempotencyKey(Call{"PATCH",
                                       std::move(module),
                                       std::move(path),
                                       {},
                                       std::move(body),
                                       {},
                                       false,
                                       std::nullopt}),
               true);
}

QCoro::Task<RestResult> ApiRequest::del(QString module, QString path, QJsonObject query)
{
    // A keyed DELETE is a money write too (a payment's cancellation): its retry must reach the
    // server as the same request.
    return run(withIdempotencyKey(Call{"DELETE",
                                       std::move(module),
                                       std::move(path),
                                       std::move(query),
                                       std::nullopt,
                                       {},
                                       false,
                                       std::nullopt}),
               true);
}

QCoro::Task<RestResult> ApiRequest::customPost(QString name, std::optional<QJsonObject> body)
{
    return run(Call{"POST", {}, {}, {}, std::move(body), {}, false, std::move(name)}, true);
}

QCoro::Task<RestResult> ApiRequest::postEncoded(QString module, QString path, QByteArray body,
                                                QByteArray contentType, RequestTimeouts timeouts)
{
    Call call{"POST",       std::move(module), std::move(path), {},
              std::nullopt, timeouts,          false,           std::nullopt};
    call.encodedBody = std::move(body);
    call.contentType = std::move(contentType);
    return run(withIdempotencyKey(std::move(call)), true);
}

QCoro::Task<RestResult> ApiRequest::postOrdered(QString module, QString path,
                                                OrderedJsonObject body)
{
    Call call{"POST", std::move(module), std::move(path), {}, std::nullopt, {},
              false,  std::nullopt};
    call.encodedBody = body.toJson();
    call.contentType = "application/json";
    return run(withIdempotencyKey(std::move(call)), true);
}

QCoro::Task<RestResult> ApiRequest::patchOrdered(QString module, QString path,
                                                 OrderedJsonObject body)
{
    Call call{"PATCH", std::move(module), std::move(path), {}, std::nullopt, {},
              false,   std::nullopt};
    call.encodedBody = body.toJson();
    call.contentType = "application/json";
    return run(withIdempotencyKey(std::move(call)), true);
}

QCoro::Task<RestResult> ApiRequest::delOrdered(QString module, QString path, OrderedJsonObject body)
{
    Call call{"DELETE", std::move(module), std::move(path), {}, std::nullopt, {},
              false,    std::nullopt};
    call.encodedBody = body.toJson();
    call.contentType = "application/json";
    return run(withIdempotencyKey(std::move(call)), true);
}

QString ApiRequest::newIdempotencyKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

thread_local std::optional<QString> t_formKey;

} // namespace

ApiRequest::FormKeyScope::FormKeyScope(QString key)
    : m_outer(std::exchange(t_formKey, std::move(key)))
{}

ApiRequest::FormKeyScope::~FormKeyScope()
{
    t_formKey = std::move(m_outer);
}

std::optional<QString> ApiRequest::formKey()
{
    return t_formKey;
}

ApiRequest::Call ApiRequest::withIdempotencyKey(Call call) const
{
    const std::optional<QString> &key =
        m_idempotencyKey && !m_idempotencyKey->isEmpty() ? m_idempotencyKey : t_formKey;
    if (key && !key->isEmpty())
        call.extraHeaders.append({QByteArrayLiteral("x-idempotency-key"), key->toUtf8()});
    return call;
}

HttpExchange ApiRequest::compose(const Call &call)
{
    // The addresses and headers hold no state of the object, so the frame keeps its own.
    const ApiRequest composer;

    HttpExchange exchange;
    exchange.verb = call.verb;
    exchange.url =
        call.customName
            ? QUrl(composer.getToCustomUrl(*call.customName))
            : withQuery(composer.getToUrl(call.path, call.module, call.useDirectUrl), call.query);
    exchange.headers = composer.getHeaders();
    exchange.headers.append(call.extraHeaders);
    if (call.encodedBody) {
        exchange.body = *call.encodedBody;
        exchange.contentType = call.contentType;
    } else if (call.body) {
        exchange.body = QJsonDocument(*call.body).toJson(QJsonDocument::Compact);
    }
    exchange.connectTimeout = call.timeouts.connect.value_or(kConnectTimeout);
    exchange.receiveTimeout = call.timeouts.receive.value_or(kReceiveTimeout);
    exchange.sendTimeout = call.timeouts.send.value_or(kSendTimeout);
    return exchange;
}

namespace {
//! Method and path only: the query may carry member data, the headers the session.
QString describe(const HttpExchange &exchange)
{
    return QString::fromLatin1(exchange.verb) + u' ' + exchange.url.path();
}
} // namespace

QCoro::Task<RestResult> ApiRequest::run(Call call, bool mayRetry)
{
    const HttpExchange exchange = compose(call);
    const QString where = describe(exchange);
    HttpOutcome outcome = co_await sendHttp(&network(), exchange);
    co_return co_await finish(std::move(call), std::move(outcome), where, mayRetry);
}

QCoro::Task<RestResult> ApiRequest::finish(Call call, HttpOutcome outcome, QString where,
                                           bool mayRetry)
{
    RestResult result;
    if (!outcome.error) {
        try {
            RestResult answered = co_await handleResponse(outcome, where);
            answered.httpStatus = outcome.status;
            if (call.keepsReplyText)
                answered.replyText = outcome.body;
            co_return answered;
        } catch (const std::exception &unexpected) {
            qCWarning(lcApi).noquote()
                << QStringLiteral("Unexpected Error: ") + QString::fromUtf8(unexpected.what());
            result.message = kConnectionFailed;
            co_return result;
        }
    }

    // Asked again on the backup server when failover has just switched to it.
    std::function<QCoro::Task<RestResult>()> retry;
    if (mayRetry)
        retry = [call]() { return run(call, false); };
    co_return co_await failedRequest(*outcome.error, where, std::move(retry));
}

struct EarlyGet::State
{
    ApiRequest::Call call;
    HttpExchange exchange;
    std::optional<QCoro::Task<HttpOutcome>> sending;
};

EarlyGet::EarlyGet(std::shared_ptr<State> state)
    : m_state(std::move(state))
{}

EarlyGet ApiRequest::sendEarly(QString module, QString path, QJsonObject query)
{
    auto state = std::make_shared<EarlyGet::State>();
    state->call =
        Call{"GET", std::move(module), std::move(path), std::move(query), std::nullopt, {},
             false, std::nullopt};
    state->exchange = compose(state->call);
    // A task runs from its call, so the request is on its way before this returns.
    state->sending.emplace(sendHttp(&network(), state->exchange));
    return EarlyGet(std::move(state));
}

bool EarlyGet::sentAsNow() const
{
    if (!m_state || !m_state->sending)
        return false;
    const HttpExchange now = ApiRequest::compose(m_state->call);
    return now.url == m_state->exchange.url && now.headers == m_state->exchange.headers;
}

QCoro::Task<RestResult> EarlyGet::result() const
{
    const std::shared_ptr<State> state = m_state;
    if (!state || !state->sending)
        throw std::logic_error("an early request's answer was asked for twice");
    QCoro::Task<HttpOutcome> sending = std::move(*state->sending);
    state->sending.reset();
    HttpOutcome outcome = co_await std::move(sending);
    co_return co_await ApiRequest::finish(state->call, std::move(outcome),
                                          describe(state->exchange), true);
}

QCoro::Task<RestResult> failedRequest(TransportError error, QString where,
                                      std::function<QCoro::Task<RestResult>()> retry)
{
    RestResult result;
    result.success = false;
    result.httpStatus = error.status;
    result.isConnectionError = error.isConnectionFailure();

    const FailoverDecision decision =
        co_await ApiFailoverManager::instance().reportFailure(result.isConnectionError);

    if (decision == FailoverDecision::switchedToSlave && retry) {
        qCInfo(lcFailover).noquote()
            << QStringLiteral("[Failover] Slave'e geçildi, istek yeniden deneniyor...");
        co_return co_await retry();
    }
    if (decision == FailoverDecision::userNoInternet) {
        result.message = kNoInternet;
        co_return result;
    }

    switch (error.kind) {
    case TransportErrorKind::connectionTimeout:
        qCWarning(lcApi).noquote() << QStringLiteral("Connection Timeout: ") + errorText(error);
        result.message = QStringLiteral("Bağlantı Süresi Doldu");
        break;
    case TransportErrorKind::sendTimeout:
        qCWarning(lcApi).noquote() << QStringLiteral("Send Timeout: ") + errorText(error);
        result.message = QStringLiteral("İstek Gönderim Süresi Doldu");
        break;
    case TransportErrorKind::receiveTimeout:
        qCWarning(lcApi).noquote() << QStringLiteral("Receive Timeout: ") + errorText(error);
        result.message = QStringLiteral("İstek Yakalama Süresi Doldu");
        break;
    case TransportErrorKind::badCertificate:
        qCWarning(lcApi).noquote() << QStringLiteral("Unknown Error: ") + errorText(error);
        result.message = errorText(error);
        break;
    case TransportErrorKind::badResponse:
        // The body is not logged here: it may carry member data, so it goes to the payload
        // category only.
        qCWarning(lcApi).noquote()
            << QStringLiteral("Bad Response: %1 (%2)").arg(error.status).arg(where);
        qCDebug(lcApiPayload).noquote()
            << QStringLiteral("Error Data: ") + redactedBody(error.body);
        result.message = badResponseMessage(error.body);
        break;
    case TransportErrorKind::cancel:
        qCWarning(lcApi).noquote() << QStringLiteral("Request Cancelled: ") + errorText(error);
        result.message = QStringLiteral("İstek İptal Edildi");
        break;
    case TransportErrorKind::connectionError:
        if (error.mayHaveReachedServer) {
            // Not in the Part's table: the connection broke after the request went out, so it
            // is neither retried nor failed over.
            qCWarning(lcApi).noquote()
                << QStringLiteral("Connection closed after the request was sent: %1").arg(where);
        }
        result.message = errorText(error);
        break;
    case TransportErrorKind::unknown:
        qCWarning(lcApi).noquote() << QStringLiteral("Unknown Error: ") + errorText(error);
        result.message = errorText(error);
        break;
    }
    co_return result;
}

} // namespace core
