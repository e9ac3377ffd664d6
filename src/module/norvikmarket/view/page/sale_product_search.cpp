#include "module/norvikmarket/view/page/sale_product_search.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<> urunAra(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
