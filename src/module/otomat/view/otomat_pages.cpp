/*
 * Maps each OtomatPage value to its title key, its app bar choice and a new widget, and opens the
 * result over a given context. The three lookups are separate switches or tests over the same
 * enum, so a new page has to be entered in each of them that concerns it; openOtomatPage is where
 * they come together.
 */
#include "module/otomat/view/otomat_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/public/otomatlar.h"
#include "module/otomat/public/product_groups.h"
#include "module/otomat/view/device/otomat_device_pages.h"
#include "module/otomat/view/otomat_loglar.h"
#include "module/otomat/view/otomat_shelf_pages.h"
#include "module/otomat/view/report/otomat_satis_raporlari.h"
#include "page/manager.h"

namespace otomat {

QString otomatPageTitle(OtomatPage page)
{
    // There is no default branch, so a compiler that warns about unhandled enum values points at a
    // page added without a title.
    switch (page) {
    case OtomatPage::rafAyarlari:
        return QStringLiteral("raf_duzenleme");
    case OtomatPage::satislar:
        return QStringLiteral("otomat_satislari");
    case OtomatPage::satisOzeti:
        return QStringLiteral("otomat_satis_ozeti");
    case OtomatPage::loglar:
        return QStringLiteral("otomat_loglari");
    case OtomatPage::urunGrubu:
        return QStringLiteral("otomat_urun_grubu");
    case OtomatPage::otomatlar:
        return QStringLiteral("Otomatlar");
    case OtomatPage::raflarConfig:
        return QStringLiteral("otomat_raflar_config");
    case OtomatPage::v1ToV3:
        return QStringLiteral("v1_to_v3_otomat");
    }
    return {};
}

bool otomatPageHasOwnAppBar(OtomatPage page)
{
    // A page not named here gets the frame's app bar, which carries the title from
    // otomatPageTitle.
    return page == OtomatPage::rafAyarlari || page == OtomatPage::loglar;
}

// Each page's own line.
QWidget *createOtomatPage(OtomatPage page)
{
    switch (page) {
    case OtomatPage::rafAyarlari:
        return createRafAyarlariPage();
    case OtomatPage::satislar:
        return new OtomatSatislarRaporPage;
    case OtomatPage::satisOzeti:
        return new OtomatStokOzetRaporPage;
    case OtomatPage::loglar:
        return createOtomatLoglar();
    case OtomatPage::urunGrubu:
        return createProductGroupPage();
    case OtomatPage::otomatlar:
        return createOtomatlarPage();
    case OtomatPage::raflarConfig:
        return createRaflariConfigPage();
    case OtomatPage::v1ToV3:
        return createOtomatV1ToV3();
    }
    // Reached only with a value outside the enum; the listed pages return above.
    return nullptr;
}

void openOtomatPage(QPointer<QWidget> context, OtomatPage page)
{
    if (!context)
        return;
    // The context and the page are passed as arguments, not captured: the lambda object is a
    // temporary, while a coroutine's parameters are copied into its frame and live until it ends.
    core::fireAndForget(
        [](QPointer<QWidget> context, OtomatPage page) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = core::Lang::txt(otomatPageTitle(page));
            options.noAppBar = otomatPageHasOwnAppBar(page);
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createOtomatPage(page), context, options);
            co_await std::move(opened);
        }(context, page),
        "open vending page");
}

} // namespace otomat
