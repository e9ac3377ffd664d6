#include "module/norvikmarket/view/page/sale_customer.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<> musteriAra(SaleBodyPage &page, std::optional<QString> str)
{
    Q_UNUSED(page)
    Q_UNUSED(str)
    co_return;
}

QWidget *cariAlani(SaleBodyPage &page, bool withClear, QWidget *parent)
{
    Q_UNUSED(withClear)
    if (!page.sale().cart().cari)
        return nullptr;
    return new QWidget(parent);
}

} // namespace norvikmarket
