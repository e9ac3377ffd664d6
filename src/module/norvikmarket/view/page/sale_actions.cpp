#include "module/norvikmarket/view/page/sale_actions.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

IslemButonlari::IslemButonlari(SaleBodyPage &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
}

void IslemButonlari::refresh() {}

} // namespace norvikmarket
