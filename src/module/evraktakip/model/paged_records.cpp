#include "module/evraktakip/model/paged_records.h"

#include "module/evraktakip/model/evrak_kod_rules.h"

#include <QJsonArray>

namespace evraktakip {

QCoro::Task<core::RestResult> loadEveryPage(PageCall page, std::shared_ptr<LoadedRecords> into)
{
    const quint64 load = ++into->started;
    QList<QJsonObject> all;
    for (int skip = 0;; skip += kPageSize) {
        QCoro::Task<core::RestResult> call = page(kPageSize, skip);
        core::RestResult reply = co_await std::move(call);
        if (!reply.success)
            co_return reply;
        for (const QJsonValue &element : std::as_const(reply.results))
            all.append(element.toObject());
        if (reply.results.size() < kPageSize)
            break;
    }
    if (load == into->started)
        into->all = all;
    core::RestResult result = core::RestResult::ok();
    for (const QJsonObject &record : liveRecords(all))
        result.results.append(record);
    co_return result;
}

} // namespace evraktakip
