#include "shell/option_list_failure.h"

#include "core/async/fire_and_forget.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/layout/rebuild.h"

#include <QWidget>

namespace shell {

namespace {

QCoro::Task<> reloadOptions(OptionListRetry retry)
{
    if (!retry.page || !retry.reload)
        co_return;
    QCoro::Task<> loaded = retry.reload();
    co_await std::move(loaded);
    if (retry.page && retry.reloaded)
        retry.reloaded();
}

} // namespace

QWidget *optionListFailureView(QPointer<QWidget> &current, const core::RestResult &failure,
                               const QString &text, const QString &objectName,
                               OptionListRetry retry)
{
    retireOptionListFailure(current);
    auto *button = retryButton([retry] {
        if (retry.page)
            core::fireAndForget(reloadOptions(retry), retry.what);
    });
    core::RestResult shown = failure;
    shown.message = text;
    auto *view = new ApiErrorWidget(shown, button);
    view->setObjectName(objectName);
    view->setMinimumWidth(260);
    view->setMaximumWidth(320);
    current = view;
    return view;
}

void retireOptionListFailure(QPointer<QWidget> &current)
{
    widget::retireWidget(current);
    current = nullptr;
}

} // namespace shell
