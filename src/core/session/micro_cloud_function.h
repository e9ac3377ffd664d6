#pragma once

#include "core/api/api_request.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <optional>

namespace core {

//! The error of a server-function response: code -1 and type "OtherCause" for every failure
//! that carried a message.
struct CloudFunctionError
{
    int code = -1;
    QString message;
    QString type = QStringLiteral("OtherCause");
};

//! The outcome of a server function in the object model's response form.
struct CloudFunctionResponse
{
    bool success = false;
    int statusCode = 0;
    QJsonValue result;
    QJsonArray results;
    int count = 0;
    std::optional<CloudFunctionError> error;
};

//! Runs one named server function (rest-functions/v2/<name>).
class MicroCloudFunction : public ProviderController
{
public:
    explicit MicroCloudFunction(QString name)
        : m_name(std::move(name))
    {}

    const QString &name() const { return m_name; }
    QCoro::Task<CloudFunctionResponse> execute(QMap<QString, QString> params);
    //! The body `execute` sends for `params`: each parameter as a text.
    static QJsonObject bodyOf(const QMap<QString, QString> &params);

    //! The mapping of a request-layer result onto the response record.
    static CloudFunctionResponse toResponse(const RestResult &result);

private:
    QString m_name;
};

} // namespace core
