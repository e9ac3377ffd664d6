/*
 * Looks the label up once, when the button is built, and moves the callback into the returned
 * button, which `parent` owns when given.
 */
#include "widget/button/retry_button.h"

#include "core/i18n/lang.h"
#include "widget/button/s_button.h"

#include <utility>

namespace widget {

SButton *retryButton(std::function<void()> onRetry, QWidget *parent)
{
    return new SButton(
        core::Lang::txt(QStringLiteral("tekrar_dene")),
        {.onTab = std::move(onRetry), .width = 180, .height = 44, .iconData = IconData{0xe5d5}},
        parent);
}

} // namespace widget
