#include "module/norvikmarket/view/page/sale_product_grid.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

ProductGrid::ProductGrid(SaleBodyPage &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
}

void ProductGrid::refresh() {}

} // namespace norvikmarket
