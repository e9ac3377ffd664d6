#include "module/norvikmarket/view/page/sale_discounts.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<> totalIndirimPopup(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

QCoro::Task<> kuponKullan(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
