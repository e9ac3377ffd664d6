#include "core/session/micro_cloud_function.h"

#include <QJsonObject>

namespace core {

CloudFunctionResponse MicroCloudFunction::toResponse(const RestResult &result)
{
    CloudFunctionResponse response;
    response.success = result.success;
    response.statusCode = result.statusCode;
    response.result = result.result;
    response.results = result.results;
    if (result.message)
        response.error = CloudFunctionError{-1, *result.message, QStringLiteral("OtherCause")};
    return response;
}

QJsonObject MicroCloudFunction::bodyOf(const QMap<QString, QString> &params)
{
    QJsonObject body;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QCoro::Task<CloudFunctionResponse> MicroCloudFunction::execute(QMap<QString, QString> params)
{
    ApiRequest request;
    const RestResult result = co_await request.function(m_name, bodyOf(params));
    co_return toResponse(result);
}

} // namespace core
