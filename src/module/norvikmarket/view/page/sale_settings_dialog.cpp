#include "module/norvikmarket/view/page/sale_settings_dialog.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<> marketAyarlari(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
