#include "module/crm/view/page/sadakat/sadakat_pages.h"

#include "module/crm/public/vip_musteriler.h"
#include "module/crm/view/profile/sadakat/crm_musteri_etiket_page.h"
#include "module/crm/view/profile/sadakat/profil_karaliste.h"
#include "module/crm/view/report/sadakat/etiket_vip_reports.h"
#include "module/crm/view/report/sadakat/sadakat_reports.h"
#include "page/record_list/record_list_page.h"

namespace crm {

void registerSadakatPages(QHash<QString, CrmPageBuilder> &pages)
{
    pages.insert(QStringLiteral("VipMusterilerPage"),
                 []() -> QWidget * { return createVipMusterilerPage(); });
    pages.insert(QStringLiteral("SadikMusteriler"),
                 []() -> QWidget * { return new SadakatReport(SadakatReport::Kind::sadik); });
    pages.insert(QStringLiteral("RiskliMusteriler"),
                 []() -> QWidget * { return new SadakatReport(SadakatReport::Kind::riskli); });
    pages.insert(QStringLiteral("VipMusterilerRapor"),
                 []() -> QWidget * { return new VipMusterilerRapor(); });
    pages.insert(QStringLiteral("EtiketHavuzuRapor"),
                 []() -> QWidget * { return new EtiketHavuzuRapor(); });
    pages.insert(QStringLiteral("KaraListePage"),
                 []() -> QWidget * { return new KaraListeReport(); });
    crmMemberPageFactories().insert(
        QStringLiteral("ProfilKaraliste"),
        [](const core::ServerRecord &member) -> QWidget * { return new ProfilKaraliste(member); });
    crmMemberPageFactories().insert(QStringLiteral("CrmMusteriEtiketPage"),
                                    [](const core::ServerRecord &member) -> QWidget * {
                                        return new CrmMusteriEtiketPage(member);
                                    });
}

} // namespace crm
