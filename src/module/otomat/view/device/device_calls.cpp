#include "module/otomat/view/device/device_calls.h"

#include "core/api/api_request.h"

#include <optional>

namespace otomat {

QString recordText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return QString();
}

QCoro::Task<core::RestResult> functionResult(QCoro::Task<QJsonValue> call)
{
    std::optional<QString> refusal;
    QJsonValue value;
    try {
        value = co_await std::move(call);
    } catch (const core::ApiException &error) {
        refusal = error.message();
    }
    if (refusal)
        co_return core::RestResult::failure(*refusal);
    core::RestResult result = core::RestResult::ok();
    result.result = value;
    co_return result;
}

} // namespace otomat
