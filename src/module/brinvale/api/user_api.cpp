/*
 * Wraps the single argument of each call in a one-key JSON body, posts it under the shared module
 * path and returns the reply without inspecting it.
 */
#include "module/brinvale/api/user_api.h"

#include <QJsonObject>

namespace brinvale {

namespace {
const QString kUserModulePath = QStringLiteral("user");
}

QCoro::Task<core::RestResult> UserApi::saveHomeButtons(QString homeButtonsJson)
{
    // The text is not parsed here, so malformed JSON would be sent unchanged.
    const QJsonObject body{{QStringLiteral("homeButtons"), homeButtonsJson}};
    QCoro::Task<core::RestResult> call =
        post(kUserModulePath, QStringLiteral("home-button-save"), body);
    co_return co_await std::move(call);
}

QCoro::Task<core::RestResult> UserApi::setOldHomePage(bool oldHomePage)
{
    const QJsonObject body{{QStringLiteral("oldHomePage"), oldHomePage}};
    QCoro::Task<core::RestResult> call =
        post(kUserModulePath, QStringLiteral("update-home-page"), body);
    co_return co_await std::move(call);
}

} // namespace brinvale
