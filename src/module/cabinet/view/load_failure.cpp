#include "module/cabinet/view/load_failure.h"

#include "core/model/rest_result.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"

namespace cabinet {

QWidget *loadFailurePanel(const QString &notice, std::function<void()> retry,
                          const QString &objectName)
{
    auto *panel = new shell::ApiErrorWidget(core::RestResult::failure(notice),
                                            shell::retryButton(std::move(retry)));
    panel->setObjectName(objectName);
    return panel;
}

} // namespace cabinet
