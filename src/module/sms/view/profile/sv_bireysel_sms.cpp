#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvBireyselSms(const core::ServerRecord &)
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("bireysel_sms")), false,
                               QStringLiteral("svBireyselSms"));
}

} // namespace sms
