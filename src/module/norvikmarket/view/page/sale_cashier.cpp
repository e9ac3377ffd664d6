#include "module/norvikmarket/view/page/sale_cashier.h"

#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/view/page/sale_body_page.h"

namespace norvikmarket {

QCoro::Task<bool> setKasiyer(SaleBodyPage &page, core::ServerRecord kasiyer, QWidget *upContext)
{
    Q_UNUSED(upContext)
    page.sale().setSelectedKasiyer(kasiyer);
    page.catalogue().setSharedKasiyer(kasiyer);
    initKasiyer(page);
    co_return true;
}

void initKasiyer(SaleBodyPage &page)
{
    page.sale().setDepo(page.sale().getDepo());
    page.setSelectedOptionDefault();
}

QWidget *kasiyerSecimiYapin(SaleBodyPage &page, QWidget *parent)
{
    Q_UNUSED(page)
    return new QWidget(parent);
}

QCoro::Task<> openKasiyerDegistir(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
