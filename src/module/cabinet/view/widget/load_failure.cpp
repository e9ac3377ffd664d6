#include "module/cabinet/view/widget/load_failure.h"

#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cabinet {

QWidget *loadFailurePanel(const QString &notice, std::function<void()> retry,
                          const QString &objectName)
{
    auto *panel = new shell::ApiErrorWidget(core::RestResult::failure(notice),
                                            shell::retryButton(std::move(retry)));
    panel->setObjectName(objectName);
    return panel;
}

QWidget *loadFailureLine(const QString &notice, std::function<void()> retry)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *text = widget::textLabel(notice, 13, false, QColor(0xc6, 0x28, 0x28), line);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto *again = new widget::SButton(core::Lang::txt(QStringLiteral("tekrar_dene")),
                                      {.onTab = std::move(retry), .height = 32});
    again->setObjectName(QStringLiteral("tekrarDene"));
    row->addWidget(again);
    return line;
}

QWidget *busyPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    return page;
}

} // namespace cabinet
