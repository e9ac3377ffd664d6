#include "module/finans/view/page/finans_settings_pages.h"

#include "module/finans/view/finans_pages.h"

namespace finans {

QWidget *createKasaDurumlariPage()
{
    return createFinansNotBuiltPage(QStringLiteral("kasa_durumlari"), true);
}

} // namespace finans
