#include "module/crm/api/segment/crm_strict_call.h"

#include "core/api/api_request.h"

Q_LOGGING_CATEGORY(lcCrmSegment, "stravon.crm.segment")

namespace crm {

void warnSegmentLine(const QString &line)
{
    qCWarning(lcCrmSegment).noquote() << line;
}

namespace {

void infoLine(const QString &line)
{
    qCInfo(lcCrmSegment).noquote() << line;
}

} // namespace

QCoro::Task<core::RestResult> strictCall(QCoro::Task<core::RestResult> pending, StrictTexts texts)
{
    try {
        core::RestResult result = co_await std::move(pending);
        if (!result.success) {
            const QString message = result.messageOr(QStringLiteral("null"));
            warnSegmentLine(texts.failure + message);
            throw core::ApiException(message);
        }
        if (!texts.success.isEmpty())
            infoLine(texts.success);
        co_return result;
    } catch (const core::ApiException &error) {
        warnSegmentLine(texts.error + error.message());
        throw;
    } catch (const std::exception &error) {
        warnSegmentLine(texts.error + QString::fromUtf8(error.what()));
        throw;
    }
}

} // namespace crm
