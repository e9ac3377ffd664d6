#include "module/norvikmarket/view/page/sale_cart_list.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

CartList::CartList(SaleBodyPage &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
}

void CartList::refresh() {}

QCoro::Task<> urunIndirimPopup(SaleBodyPage &page, qsizetype index)
{
    Q_UNUSED(page)
    Q_UNUSED(index)
    co_return;
}

} // namespace norvikmarket
