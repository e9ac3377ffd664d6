#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createBankaEklemePage()
{
    return createFinansNotBuiltPage(QStringLiteral("bankalar"), true);
}

} // namespace finans
