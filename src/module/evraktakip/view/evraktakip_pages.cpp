#include "module/evraktakip/view/evraktakip_pages.h"

#include "core/async/fire_and_forget.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/public/ozel_kodlar.h"
#include "module/evraktakip/public/sablonlar.h"
#include "module/evraktakip/view/pages/rapor/evrak_rapor_pages.h"
#include "page/manager.h"
#include "page/record_list/record_list_page.h"

namespace evraktakip {

QString evrakTakipRouteName(EvrakTakipPage page)
{
    switch (page) {
    case EvrakTakipPage::ozelKodlar:
        return QString(route::ozelKod);
    case EvrakTakipPage::sablonlar:
        return QString(route::sablonlar);
    case EvrakTakipPage::dosyasiEksikEvraklar:
        return QString(route::dosyasiEksikEvrak);
    case EvrakTakipPage::suresiDolanEvraklar:
        return QString(route::suresiDolanEvraklar);
    case EvrakTakipPage::evrakUyarilari:
        return QString(route::evrakUyarilari);
    }
    return {};
}

QString evrakTakipPagePermission(EvrakTakipPage page)
{
    switch (page) {
    case EvrakTakipPage::ozelKodlar:
        return QString(perm::ozelkodlar);
    case EvrakTakipPage::sablonlar:
        return QString(perm::sablonDuzenleme);
    case EvrakTakipPage::dosyasiEksikEvraklar:
        return QString(perm::dosyasiEksikEvraklar);
    case EvrakTakipPage::suresiDolanEvraklar:
        return QString(perm::suresiDolanEvraklar);
    case EvrakTakipPage::evrakUyarilari:
        return QString(perm::evrakUyarilari);
    }
    return {};
}

bool evrakTakipPageHasOwnAppBar(EvrakTakipPage page)
{
    return page != EvrakTakipPage::ozelKodlar && page != EvrakTakipPage::sablonlar;
}

QWidget *createEvrakTakipPage(EvrakTakipPage page)
{
    switch (page) {
    case EvrakTakipPage::ozelKodlar:
        return createOzelKodListePage();
    case EvrakTakipPage::sablonlar:
        return createSablonListePage();
    case EvrakTakipPage::dosyasiEksikEvraklar:
        return createDosyasiEksikEvraklar();
    case EvrakTakipPage::suresiDolanEvraklar:
        return createEvrakTakipSuresiDolanEvraklar();
    case EvrakTakipPage::evrakUyarilari:
        return createEvrakTakipEvrakUyarilari();
    }
    return nullptr;
}

void openEvrakTakipPage(QPointer<QWidget> context, EvrakTakipPage page, const QString &title)
{
    if (!context)
        return;
    core::fireAndForget(
        [](QPointer<QWidget> context, EvrakTakipPage page, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = title;
            options.noAppBar = evrakTakipPageHasOwnAppBar(page);
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createEvrakTakipPage(page), context, options);
            co_await std::move(opened);
        }(context, page, title),
        "open document tracking page");
}

} // namespace evraktakip
