#include "report/api/report_api.h"

namespace report {

QCoro::Task<core::RestResult> ReportApi::getReport(QString module, QString path, QJsonObject query)
{
    // A filter without a value is no filter: it is not sent at all.
    for (auto it = query.begin(); it != query.end();) {
        if (it.value().isNull() || it.value().isUndefined())
            it = query.erase(it);
        else
            ++it;
    }
    return get(std::move(module), std::move(path), std::move(query));
}

} // namespace report
