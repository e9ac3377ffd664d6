/*
 * Maps a page key to a new page widget and opens it over a context in a detached coroutine. The
 * context is checked before the page is built, and an unknown key ends the opening without any
 * message.
 */
#include "module/market/view/page/market_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/market/view/list/market_kasiyerler.h"
#include "module/market/view/list/market_urun_gruplari.h"
#include "module/market/view/report/market_nakit_akis_page.h"
#include "module/market/view/report/market_urun_raporlari.h"
#include "page/manager.h"

namespace market {

QWidget *createMarketPage(const QString &key)
{
    if (key == QLatin1String("urun_gruplari"))
        return new MarketUrunGruplari;
    if (key == QLatin1String("kasiyerler"))
        return new MarketKasiyerler;
    if (key == QLatin1String("market_satislari"))
        return new MarketSatislari;
    // The key says "alimlari", the class "Alislari"; callers depend on the key's spelling alone.
    if (key == QLatin1String("market_alimlari"))
        return new MarketAlislari;
    if (key == QLatin1String("urun_satis_ozeti"))
        return new MarketStokOzetRapor;
    if (key == QLatin1String("market_nakit_akisi"))
        return new MarketNakitAkisPage;
    return nullptr;
}

void openMarketPage(QPointer<QWidget> context, QString key, QString title)
{
    if (!context)
        return;
    // Context, key and title travel as coroutine parameters, so the frame holds its own copies
    // after this function returns.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString key, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            // Built only after the context check, so no page without an owner is left behind.
            QWidget *page = createMarketPage(key);
            if (!page)
                co_return;
            core::PageOptions options;
            // With an empty title the options keep their default one.
            if (!title.isEmpty())
                options.title = core::Lang::txt(title);
            options.noAppBar = true;
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(context, std::move(key), std::move(title)),
        "open shop page");
}

} // namespace market
