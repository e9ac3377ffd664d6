/*
 * Fills the page table that maps a class name to a builder, and opens one group's call list as a
 * page of its own. A builder runs when its page is asked for, so registering creates no widget.
 * Opening runs as a detached coroutine, which lets the caller return at once.
 */
#include "module/crm/view/page/takip/takip_pages.h"

#include "core/async/fire_and_forget.h"
#include "module/crm/public/takip_lists.h"
#include "module/crm/view/page/arama/arama_listesi_page.h"
#include "module/crm/view/page/takip/takip_edilen_ekle_page.h"
#include "module/crm/view/report/arama/arama_reports.h"
#include "module/crm/view/report/takip/takip_reports.h"
#include "page/manager.h"
#include "page/record_list/record_list_page.h"

#include <QPointer>

namespace crm {

void registerTakipPages(QHash<QString, CrmPageBuilder> &pages)
{
    pages.insert(QStringLiteral("TakipEdilenlerRapor"), [] { return new TakipEdilenlerRapor; });
    // One report class serves three names; the outcome passed here is what tells the three pages
    // apart.
    pages.insert(QStringLiteral("IptalEdilenTakiplerRapor"),
                 [] { return new TakipSonucRapor(TakipOutcome::iptal); });
    pages.insert(QStringLiteral("KazanilanMusterilerRapor"),
                 [] { return new TakipSonucRapor(TakipOutcome::kazanilan); });
    pages.insert(QStringLiteral("KaybedilenMusterilerRapor"),
                 [] { return new TakipSonucRapor(TakipOutcome::kaybedilen); });
    pages.insert(QStringLiteral("MusteriHavuzuRapor"), [] { return new MusteriHavuzuRapor; });
    pages.insert(QStringLiteral("DilekOnerilerRapor"), [] { return new DilekOnerilerRapor; });
    pages.insert(QStringLiteral("TakipEdilenEklePage"), [] { return new TakipEdilenEklePage; });
    pages.insert(QStringLiteral("OlumluAramalarRapor"),
                 [] { return new AramaRaporu(AramaReport::olumlu); });
    pages.insert(QStringLiteral("OlumsuzAramalarRapor"),
                 [] { return new AramaRaporu(AramaReport::olumsuz); });
    pages.insert(QStringLiteral("TumAramalarRapor"),
                 [] { return new AramaRaporu(AramaReport::tum); });
    pages.insert(QStringLiteral("AramaListesiRapor"), [] { return new AramaListesiRapor; });
    pages.insert(QStringLiteral("CrmTakipDurumu"), [] { return createTakipDurumlariPage(); });
    pages.insert(QStringLiteral("AramaGruplariPage"), [] { return createAramaGruplariPage(); });
}

void openAramaListesi(QWidget *context, const QString &groupId, const QString &groupName)
{
    // The lambda captures nothing and takes its data as parameters, because parameters are copied
    // into the coroutine frame while captures would die with the temporary lambda at the first
    // suspension.
    core::fireAndForget(
        [](QPointer<QWidget> where, QString id, QString name) -> QCoro::Task<> {
            // The QPointer turns null when the context widget is destroyed, and then no page is
            // built.
            if (!where)
                co_return;
            // The group's id picks the list, its name serves only as the title.
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                new AramaListesiPage(id), where, core::PageOptions{.title = name});
            co_await std::move(opened);
        }(QPointer<QWidget>(context), groupId, groupName),
        "crm call list open");
}

} // namespace crm
