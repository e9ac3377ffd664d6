/*
 * Builds two constant tables, each on its first use, and hands out references to them. The route
 * table is the base: the button table walks its 25 rows by index, reuses their permission and
 * page, and takes the app-bar flag and icon from two arrays that run parallel to it. Six further
 * buttons, whose pages have no route here, are appended after them. The join is by position alone,
 * so a change to the order or number of routes has to be carried into both arrays and the loop.
 */
#include "module/crm/crm_registry.h"

namespace crm {

namespace {

using L = QLatin1StringView;

const L kChart{"bar_chart"};
const L kBullets{"format_list_bulleted"};
const L kGroup{"group"};
const L kList{"list"};
const L kGear{"settings"};

} // namespace

// The list is built by the first call and shared from then on; C++ runs such an initialiser once
// even when two threads arrive together, so the reference can be kept. The texts are views over
// string literals, which live as long as the program.
const QList<CrmRouteRow> &crmRoutes()
{
    // Columns are name, title key, icon, permission, page. They share one type, so two swapped
    // values still compile. A permission may serve several rows: "vipMusteriler" opens both the
    // page and its report, and "hatirlatmalar" also covers "hatirlatma_rapor".
    static const QList<CrmRouteRow> rows{
        {L("performansAnaliz"), L("performans_analiz"), kChart, L("performansAnaliz"),
         L("CrmPerformansAnaliz")},
        {L("hatirlatmalar"), L("hatirlatmalar"), kChart, L("hatirlatmalar"),
         L("CrmHatirlatmalarReport")},
        {L("portfoyAnaliz"), L("portfoy_analiz"), kChart, L("portfoyAnaliz"),
         L("CrmPortfoyAnaliz")},
        {L("crmHistory"), L("crm_history"), L("history"), L("crmHistory"), L("CrmHistoryPage")},
        {L("vip_musteri_islemleri"), L("vip_musteri_islemleri"), L("diamond"), L("vipMusteriler"),
         L("VipMusterilerPage")},
        {L("vip_musteriler_raporu"), L("vip_musteriler_raporu"), kBullets, L("vipMusteriler"),
         L("VipMusterilerRapor")},
        {L("takip_edilenler_raporu"), L("takip_edilenler_raporu"), kBullets,
         L("takiptekiMusteriler"), L("TakipEdilenlerRapor")},
        {L("iptal_edilenler_rapor"), L("iptal_edilenler_rapor"), kBullets, L("birakilanTakipler"),
         L("IptalEdilenTakiplerRapor")},
        {L("hedef_musteri_havuzu"), L("hedef_musteri_havuzu"), kBullets, L("musteriHavuzu"),
         L("MusteriHavuzuRapor")},
        {L("crm_akis"), L("crm_akis"), kBullets, L("akislar"), L("CrmAkisPage")},
        {L("takip_durumu"), L("takip_durumu"), kBullets, L("takipDurumlari"), L("CrmTakipDurumu")},
        {L("etiketten_musteriler"), L("etiketten_musteriler"), kBullets, L("etikettenMusteriler"),
         L("EtiketHavuzuRapor")},
        {L("crm_stratejiler"), L("crm_stratejiler"), kBullets, L("stratejiler"),
         L("CrmStratejiPage")},
        {L("kazanilan_musterliler"), L("kazanilan_musterliler"), kBullets, L("kazanilanMusteriler"),
         L("KazanilanMusterilerRapor")},
        {L("kaybedilen_musteriler"), L("kaybedilen_musteriler"), kBullets,
         L("kaybedilenMusteriler"), L("KaybedilenMusterilerRapor")},
        {L("hatirlatma_rapor"), L("hatirlatma_rapor"), kBullets, L("hatirlatmalar"),
         L("HatirlatmalarRapor")},
        {L("takipe_al"), L("takipe_al"), L("person_add"), L("takipEkleme"),
         L("TakipEdilenEklePage")},
        {L("arama_liste_gruplari"), L("arama_liste_gruplari"), kGroup, L("aramaListeGruplari"),
         L("AramaGruplariPage")},
        {L("olumlu_aramalar"), L("olumlu_aramalar"), kGroup, L("olumluAramalar"),
         L("OlumluAramalarRapor")},
        {L("tum_aramalar"), L("tum_aramalar"), kGroup, L("tumAramalar"), L("TumAramalarRapor")},
        {L("olumsuz_aramalar"), L("olumsuz_aramalar"), kGroup, L("olumsuzAramalar"),
         L("OlumsuzAramalarRapor")},
        {L("arama_listesi"), L("arama_listesi"), kBullets, L("aramaListeleri"),
         L("AramaListesiRapor")},
        {L("tum_gorusme_kayitlari"), L("tum_gorusme_kayitlari"), kBullets, L("tumGorusmeKayitlari"),
         L("TumGorusmeKayitlari")},
        {L("dilek_oneriler"), L("dilek_oneriler"), kBullets, L("dilekOneriler"),
         L("DilekOnerilerRapor")},
        {L("satis_temsilcilerinden_musteriler"), L("satis_temsilcilerinden_musteriler"), kBullets,
         L("temsilcilerdenMusteriler"), L("SatisTemsilcilerindenMusterilerRapor")},
    };
    return rows;
}

const QList<CrmButtonRow> &crmButtons()
{
    // The lambda is called on the spot, which lets the list be filled by a loop and still be const
    // afterwards.
    static const QList<CrmButtonRow> rows = [] {
        // The first 25 open the routes' pages under the routes' keys; the third's label is
        // "portfoyAnaliz", as the all-operations page has always shown it.
        static const bool noBar[25] = {true, true, true, true, false, true, true, true,  true,
                                       true, true, true, true, true,  true, true, false, false,
                                       true, true, true, true, true,  true, true};
        // Entry i belongs to route i and replaces the route's own icon: route 4,
        // "vip_musteri_islemleri", has "diamond" in its route row and "handshake" on its button.
        static const L icons[25] = {kList, kList, kList, kList, L("handshake"), kList, kList,
                                    kList, kList, kGear, kGear, kList,          kGear, kList,
                                    kList, kList, kGear, kGear, kList,          kList, kList,
                                    kList, kList, kList, kList};
        QList<CrmButtonRow> list;
        // The bound equals the length of both arrays and of the route table. A route added at the
        // end gets no button until the bound and the arrays grow with it.
        for (int i = 0; i < 25; ++i) {
            const CrmRouteRow &route = crmRoutes().at(i);
            // For i = 3 this gives label "crm_history", no app bar, icon "list", permission
            // "crmHistory" and page "CrmHistoryPage".
            list.append({i == 2 ? L("portfoyAnaliz") : route.titleKey, noBar[i], icons[i],
                         route.permission, route.page});
        }
        list.append(
            {L("satis_temsilcileri"), true, kGear, L("satisTemsilcileri"), L("CrmTemsilciPage")});
        list.append(
            {L("lead_category_edit"), true, kGear, L("leadCategoryEdit"), L("LeadCategory")});
        list.append(
            {L("lead_playbook_edit"), true, kGear, L("leadPlaybookEdit"), L("LeadPlaybook")});
        list.append({L("lead_source_edit"), true, kGear, L("leadSourceEdit"), L("LeadSource")});
        list.append({L("lead_status_reason_edit"), true, kGear, L("leadStatusReasonEdit"),
                     L("LeadStatusReason")});
        // Label and permission are separate keys and cannot be derived from each other: here
        // "action_template_edit" goes with "leadActionTemplateEdit".
        list.append({L("action_template_edit"), true, kGear, L("leadActionTemplateEdit"),
                     L("LeadActionTemplate")});
        return list;
    }();
    return rows;
}

} // namespace crm
