#include "module/norvikmarket/view/page/sale_mobile_qr.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<> mobilOdemePopup(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
