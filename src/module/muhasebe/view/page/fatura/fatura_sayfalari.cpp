// The accounting menu's invoice and project entries: the pages of these pieces go into the
// module's page registry before the home page is first built.

#include "module/muhasebe/view/page/fatura/fatura_sayfalari.h"

#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/fatura/gelen_e_faturalar.h"
#include "module/muhasebe/view/page/fatura/yeni_satis_fatura.h"
#include "module/muhasebe/view/page/proje_pages.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/report/fatura_raporlari.h"

namespace muhasebe {

void registerFaturaSayfalari()
{
    auto &menu = muhasebeExternalPages().menu;
    menu.insert(QStringLiteral("fatura_olustur"),
                [] { return static_cast<QWidget *>(new YeniSatisFatura(userBranches())); });
    menu.insert(QStringLiteral("faturalar"), [] {
        return static_cast<QWidget *>(new SatisFaturaRaporu(SatisFaturaRaporu::Mode::satis));
    });
    menu.insert(QStringLiteral("taslak_faturalar"), [] {
        return static_cast<QWidget *>(new SatisFaturaRaporu(SatisFaturaRaporu::Mode::taslak));
    });
    menu.insert(QStringLiteral("gelen_e_faturalar"),
                [] { return static_cast<QWidget *>(new GelenEFaturalar); });
    menu.insert(QStringLiteral("proje_listesi"),
                [] { return static_cast<QWidget *>(new ProjeListesi); });
    menu.insert(QStringLiteral("yeni_proje"),
                [] { return static_cast<QWidget *>(new ProjeFormu); });
}

} // namespace muhasebe
