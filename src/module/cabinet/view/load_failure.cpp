#include "module/cabinet/view/load_failure.h"

#include "core/model/rest_result.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"

#include <QVBoxLayout>

namespace cabinet {

QWidget *loadFailurePanel(const QString &notice, std::function<void()> retry,
                          const QString &objectName)
{
    // The notice is wrapped in a failed result because that is what the error widget displays.
    auto *panel = new shell::ApiErrorWidget(core::RestResult::failure(notice),
                                            shell::retryButton(std::move(retry)));
    panel->setObjectName(objectName);
    return panel;
}

QWidget *busyPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    return page;
}

} // namespace cabinet
