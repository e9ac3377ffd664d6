#include "module/norvikmarket/view/page/sale_payments.h"

#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

ParaButonlari::ParaButonlari(SaleBodyPage &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
}

void ParaButonlari::refresh() {}

QCoro::Task<> odenenListesi(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
