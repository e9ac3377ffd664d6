#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvSmsHome()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sms_sistemi")), false,
                               QStringLiteral("svSmsHome"));
}

} // namespace sms
