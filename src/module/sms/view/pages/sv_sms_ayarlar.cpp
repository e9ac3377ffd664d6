/*
 * Puts the shell's not-built panel in this page's place, passing it the page's translated text and
 * an object name.
 */
#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "shell/not_built_panel.h"

namespace sms {

QWidget *newSvSmsAyarlar()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sv_sms_ayarlar")), false,
                               QStringLiteral("svSmsAyarlar"));
}

} // namespace sms
