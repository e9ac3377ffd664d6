#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvSmsLog()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sms_loglari")), false,
                               QStringLiteral("svSmsLog"));
}

} // namespace sms
