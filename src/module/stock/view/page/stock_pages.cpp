/*
 * Maps a page key to the widget behind it and forwards the other requests to the factories that
 * build the pages. The key is compared with the known ones in turn, and one that matches none of
 * them ends in a placeholder page. No state is kept between calls here.
 */
#include "module/stock/view/page/stock_pages.h"

#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/stock/public/depolar.h"
#include "module/stock/stock_constants.h"
#include "module/stock/stock_module.h"
#include "module/stock/view/page/stock_form_pages.h"
#include "module/stock/view/page/stock_home_page.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "module/stock/view/page/stok_detay_page.h"
#include "module/stock/view/report/stock_report_pages.h"
#include "shell/not_built_panel.h"

#include <QWidget>

namespace stock {

namespace {

QWidget *spNotBuilt(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("stockNotBuiltPage"));
}

} // namespace

widget::BranchNotifier *branchState()
{
    return branch::branchNotifier();
}

QWidget *createStockPage(const QString &key, bool ownAppBar)
{
    if (key == u"depolar")
        return createDepolarPage();
    if (key == u"stok_hareket_gecmisi")
        return createStokHareketGecmisiRapor();
    if (key == u"stok_fiyat_degisimi")
        return createStokFiyatDegisimiRapor();
    if (key == u"urun_hizmet_olustur")
        return createAddStockPage();
    if (key == u"hizmet_ve_urunler")
        return createTumUrunlerPage();
    if (key == u"depo_durumlari")
        return createDepodakiUrunler();
    // Only the placeholder is told `ownAppBar`; the six pages above are built without it. The key
    // doubles as the translation key of the placeholder's title, so a new page needs its own
    // branch above this line.
    return spNotBuilt(key, ownAppBar);
}

QWidget *createStockHomePage()
{
    return new StockHomePage;
}

QWidget *createAddStockPage(const QString &initialName)
{
    return createAddStockPageReal(initialName);
}

QWidget *createStokDetayPage(const QString &stockId)
{
    return createStokDetayPageReal(stockId);
}

} // namespace stock
