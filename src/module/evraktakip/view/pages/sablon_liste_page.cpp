#include "core/i18n/lang.h"
#include "module/evraktakip/public/sablonlar.h"
#include "shell/not_built_panel.h"

namespace evraktakip {

QWidget *createSablonListePage()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("sablonlar")), false,
                               QStringLiteral("sablonListePage"));
}

} // namespace evraktakip
