#include "module/stock/view/stock_pages.h"

#include "core/i18n/lang.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/stock_home_page.h"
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

QWidget *createStockPage(const QString &key, bool ownAppBar)
{
    return spNotBuilt(key, ownAppBar);
}

QWidget *createStockHomePage()
{
    return new StockHomePage;
}

QWidget *createAddStockPage(const QString &initialName)
{
    Q_UNUSED(initialName) // the page of a later version starts its name field with it
    return spNotBuilt(QStringLiteral("urun_hizmet_olustur"), false);
}

QWidget *createStokDetayPage(const QString &stockId)
{
    Q_UNUSED(stockId) // the page of a later version loads it
    return spNotBuilt(QStringLiteral("stok_detay"), false);
}

} // namespace stock
