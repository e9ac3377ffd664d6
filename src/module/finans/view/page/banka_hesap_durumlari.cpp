#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createBankaHesapDurumlariPage()
{
    return createFinansNotBuiltPage(QStringLiteral("banka_hesap_durumlari"), true);
}

} // namespace finans
