#include "module/geciskontrol/view/page/geciskontrol_pages.h"

#include "core/i18n/lang.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_page.h"
#include "module/geciskontrol/view/profile/gecis_engel_page.h"
#include "module/geciskontrol/view/profile/misafir_girisi.h"
#include "module/geciskontrol/view/profile/tesis_ziyaret_ozet.h"
#include "module/geciskontrol/view/report/gune_gore_gecisler_page.h"
#include "module/geciskontrol/view/report/uye_raporlari.h"
#include "module/geciskontrol/view/setting/turnike_form_pages.h"
#include "module/geciskontrol/view/setting/turnikeler_page.h"
#include "module/geciskontrol/view/widget/last_passes.h"
#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"
#include "shell/not_built_panel.h"

#include <QWidget>

namespace geciskontrol {

QWidget *createGecisKontrolNotBuiltPage(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("gecisKontrolNotBuiltPage"));
}

QWidget *createGecisKontrolPage(const QString &key, bool ownAppBar)
{
    if (key == u"turnike_ayarlari")
        return createMusteriAyarlariGecisKontrolAnasayfa();
    if (key == u"turnike_teknik_ayar" || key == u"turnike_sistem_duzenleme")
        return createTurnikelerPage();
    if (key == u"yeni_turnike")
        return createTurnikeEklemePage();
    if (key == u"gun_istatistigi")
        return createGuneGoreGecisler();
    if (key == u"devamsizliklar")
        return new DevamsizlikRapor;
    if (key == u"gecis_engellemesi_olanlar")
        return new GecisEngeliOlanlarAutoRapor;
    // The entry reports of a later version.
    return createGecisKontrolNotBuiltPage(key, ownAppBar);
}

QWidget *createGecisKontrolHomePage()
{
    return new GecisKontrolHomePage;
}

QWidget *createLastPassContent()
{
    return new LastPassWidget();
}

QWidget *createMemberEntryPage(const QString &key, const core::ServerRecord &member)
{
    if (key == u"gecis_engel_ekle_kaldir")
        return new ProfilGecisEngelEkleKaldir(member);
    if (key == u"misafir_gecisi")
        return new MisafirGirisi(member);
    return createGecisKontrolNotBuiltPage(key, false);
}

QWidget *createTesisZiyaretOzet(const QString &userId)
{
    return new TesisZiyaretOzet(userId);
}

QWidget *createMemberCommandPanel(const QString &userId)
{
    return createTurnikeKullaniciKomutPaneli(userId);
}

QWidget *createTumGecislerWebViewPage(const QVariantMap &arguments)
{
    Q_UNUSED(arguments)
    return createGecisKontrolNotBuiltPage(QStringLiteral("tum_gecisler"), false);
}

} // namespace geciskontrol
