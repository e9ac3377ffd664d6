#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createPaymentTypesPage()
{
    return createFinansNotBuiltPage(QStringLiteral("payment_types"), true);
}

} // namespace finans
