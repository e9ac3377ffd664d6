#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvTopluSms()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sv_toplu_sms")), false,
                               QStringLiteral("svTopluSms"));
}

} // namespace sms
