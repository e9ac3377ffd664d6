/*
 * Keeps the module's page table: the title key, the app bar choice and the factory for each
 * `SanalPosPage`. `openSanalPosPage` joins the three and opens the page through `core::Manager`. A
 * new page needs a case in the title and factory switches, and one in the app bar switch if it
 * brings its own bar.
 */
#include "module/sanalPos/view/sanal_pos_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "page/manager.h"
#include "page/record_list/record_list_page.h"

namespace sanalPos {

// There is no default label, so a compiler's switch warning can point at a page without a title.
// The empty result is reached only by a value outside the enum. The home also uses these keys as
// object names, so changing one renames its widget.
QString sanalPosPageTitle(SanalPosPage page)
{
    switch (page) {
    case SanalPosPage::yeniOdemeLink:
        return QStringLiteral("yeni_odeme_link");
    case SanalPosPage::aktifOdemeLinkleri:
        return QStringLiteral("sanal_pos_aktif_odeme_linkleri");
    case SanalPosPage::tamamlananOdemeLinkleri:
        return QStringLiteral("sanal_pos_tamamlanan_odeme_linkleri");
    case SanalPosPage::gecersizOdemeLinkleri:
        return QStringLiteral("gecersiz_odeme_linkleri");
    case SanalPosPage::yeniTekrarliOdeme:
        return QStringLiteral("yeni_tekrarli_odeme");
    case SanalPosPage::aktifOdemeler:
        return QStringLiteral("sanal_pos_aktif_odemeler");
    case SanalPosPage::basarisizOdemeler:
        return QStringLiteral("sanal_pos_basarisiz_odemeler");
    case SanalPosPage::iptalIslemler:
        return QStringLiteral("sanal_pos_iptal_islemler");
    case SanalPosPage::tamamlananIslemler:
        return QStringLiteral("sanal_pos_tamamlanan_islemler");
    case SanalPosPage::islemDokumu:
        return QStringLiteral("sanal_pos_islem_dokumu");
    case SanalPosPage::loglar:
        return QStringLiteral("sanal_pos_loglar");
    case SanalPosPage::sanalPoslar:
        return QStringLiteral("sanal_poslar");
    }
    return {};
}

// The default label means a page left out here gets the frame's bar, without a compiler warning.
bool sanalPosPageHasOwnAppBar(SanalPosPage page)
{
    switch (page) {
    case SanalPosPage::aktifOdemeLinkleri:
    case SanalPosPage::aktifOdemeler:
    case SanalPosPage::islemDokumu:
    case SanalPosPage::loglar:
    case SanalPosPage::sanalPoslar:
        return true;
    default:
        return false;
    }
}

// Each page's own line.
QWidget *createSanalPosPage(SanalPosPage page)
{
    // Each call builds a new widget without a parent, which the caller has to take over. Lists of
    // one kind share a factory and differ only in the argument. A value outside the enum gives
    // null.
    switch (page) {
    case SanalPosPage::yeniOdemeLink:
        return createOdemeLinkOlustur();
    case SanalPosPage::aktifOdemeLinkleri:
        return createOdemeLinkleri(OdemeLinkListesi::aktif);
    case SanalPosPage::tamamlananOdemeLinkleri:
        return createOdemeLinkleri(OdemeLinkListesi::tamamlanan);
    case SanalPosPage::gecersizOdemeLinkleri:
        return createOdemeLinkleri(OdemeLinkListesi::gecersiz);
    case SanalPosPage::islemDokumu:
        return createSanalPosIslemDokumu();
    case SanalPosPage::loglar:
        return createSanalPosLoglari();
    case SanalPosPage::sanalPoslar:
        return createSanalPoslar();
    case SanalPosPage::yeniTekrarliOdeme:
        return createTekrarliOdemeOlustur();
    case SanalPosPage::aktifOdemeler:
        return createTekrarliOdemeler(TekrarliListe::aktif);
    case SanalPosPage::basarisizOdemeler:
        return createTekrarliOdemeler(TekrarliListe::basarisiz);
    case SanalPosPage::iptalIslemler:
        return createTekrarliOdemeler(TekrarliListe::iptal);
    case SanalPosPage::tamamlananIslemler:
        return createTekrarliOdemeler(TekrarliListe::tamamlanan);
    }
    return nullptr;
}

void openSanalPosPage(QPointer<QWidget> context, SanalPosPage page)
{
    if (!context)
        return;
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the temporary lambda, which is gone once
    // this statement ends, while the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context, SanalPosPage page) -> QCoro::Task<> {
            // Tested before `createSanalPosPage` runs, so no page is built for a context that no
            // longer exists.
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = core::Lang::txt(sanalPosPageTitle(page));
            options.noAppBar = sanalPosPageHasOwnAppBar(page);
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createSanalPosPage(page), context, options);
            // The coroutine stays suspended until the opening task finishes; the `QVariant` it
            // yields is dropped.
            co_await std::move(opened);
        }(context, page),
        "open virtual POS page");
}

} // namespace sanalPos
