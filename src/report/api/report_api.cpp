#include "report/api/report_api.h"

#include "core/api/api_failover_manager.h"
#include "core/api/http_transport.h"
#include "report/report_log.h"

#include <QCoroFuture>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

namespace report {

namespace {

QString queryText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

struct ParsedEnvelope
{
    bool valid = false;
    QJsonObject envelope;
};

// Shared, so that the copy QFuture keeps in its result store is only a pointer: the tree is
// moved out of it and never freed by whoever drops that store.
std::shared_ptr<ParsedEnvelope> parseEnvelope(const QByteArray &body)
{
    auto parsed = std::make_shared<ParsedEnvelope>();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isObject())
        *parsed = {true, document.object()};
    return parsed;
}

} // namespace

QCoro::Task<core::RestResult> ReportApi::getReport(QString module, QString path, QJsonObject query)
{
    core::HttpExchange exchange;
    exchange.verb = "GET";
    QUrl url(getToUrl(path, module));
    QUrlQuery urlQuery;
    for (auto it = query.constBegin(); it != query.constEnd(); ++it) {
        if (!it.value().isNull() && !it.value().isUndefined())
            urlQuery.addQueryItem(it.key(), queryText(it.value()));
    }
    if (!urlQuery.isEmpty())
        url.setQuery(urlQuery);
    exchange.url = url;
    exchange.headers = getHeaders();
    exchange.receiveTimeout = kReceiveTimeout;

    const core::HttpOutcome outcome = co_await core::sendHttp(&network(), exchange);
    if (outcome.error || outcome.status != 200 || outcome.body.isEmpty()) {
        // A GET changes nothing on the server, so the request layer may ask again and give
        // its own messages and failover for whatever went wrong.
        co_return co_await ApiRequest().get(std::move(module), std::move(path), std::move(query));
    }

    const std::shared_ptr<ParsedEnvelope> shared =
        co_await QtConcurrent::run(&parseEnvelope, outcome.body);
    const ParsedEnvelope parsed = std::exchange(*shared, {});
    core::RestResult result;
    const QJsonValue success = parsed.envelope.value(QLatin1String("success"));
    if (!parsed.valid || !success.isBool()) {
        qCWarning(lcReport).noquote() << "The report answer of" << path << "is no envelope";
        result.message = QStringLiteral("Bağlantı Başarısız Oldu!");
        co_return result;
    }
    core::ApiFailoverManager::instance().reportSuccess();
    result.statusCode = 200;
    result.success = success.toBool();
    const QJsonValue value = parsed.envelope.value(QLatin1String("result"));
    result.result = (value.isUndefined() || value.isNull()) ? QJsonValue(QJsonObject()) : value;
    result.rawData = parsed.envelope;
    co_return result;
}

} // namespace report
