#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createParaBirimleriPage()
{
    return createFinansNotBuiltPage(QStringLiteral("para_birimleri"), true);
}

} // namespace finans
