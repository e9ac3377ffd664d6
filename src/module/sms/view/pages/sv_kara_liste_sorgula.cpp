#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvKaraListeSorgula()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("kara_liste")), false,
                               QStringLiteral("svKaraListeSorgula"));
}

} // namespace sms
