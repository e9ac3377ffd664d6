#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvSmsExcelYukleme()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sv_excel_sms")), false,
                               QStringLiteral("svSmsExcelYukleme"));
}

} // namespace sms
