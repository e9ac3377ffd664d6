#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createKasalarPage()
{
    return createFinansNotBuiltPage(QStringLiteral("kasalar"), true);
}

} // namespace finans
