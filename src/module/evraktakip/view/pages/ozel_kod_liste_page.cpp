#include "core/i18n/lang.h"
#include "module/evraktakip/public/ozel_kodlar.h"
#include "shell/not_built_panel.h"

namespace evraktakip {

QWidget *createOzelKodListePage()
{
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("ozel_kod")), false,
                               QStringLiteral("ozelKodListePage"));
}

} // namespace evraktakip
