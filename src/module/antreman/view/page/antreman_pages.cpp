/*
 * Turns page keys into new page widgets, so that menus and tiles need to know only the key. The
 * widgets are made without a parent, and the caller takes them over.
 */
#include "module/antreman/view/page/antreman_pages.h"

#include "core/i18n/lang.h"
#include "module/antreman/antreman_constants.h"
#include "module/antreman/public/hareketler.h"
#include "module/antreman/public/kas_gruplari.h"
#include "module/antreman/view/page/antreman_home_page.h"
#include "module/antreman/view/profile/profil_planlar.h"
#include "module/antreman/view/report/egzersiz_sablon_rapor.h"
#include "module/antreman/view/report/plan_raporlari.h"
#include "module/antreman/view/setting/antrenor_role_fix.h"
#include "module/antreman/view/setting/hareket_senkronizasyonu.h"
#include "page/record_list/record_list_page.h"
#include "shell/not_built_panel.h"

#include <QWidget>

namespace antreman {

namespace {

QWidget *notBuilt(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("antremanNotBuiltPage"));
}

} // namespace

// Compares the key with the known ones in turn and builds a new page at each call; nothing is
// cached. ownAppBar matters only to the fallback at the end, since the other constructors do not
// take it.
QWidget *createAntremanPage(const QString &key, bool ownAppBar)
{
    if (key == page::egzersizHareketleri)
        return createHareketlerPage();
    if (key == page::hicPlanAlmamislar)
        return new HicPlanAlmamislarRaporu;
    if (key == page::planiBitenler)
        return new PlaniBitenlerRaporu;
    if (key == page::sonVerilenPlanlar)
        return new SonVerilenPlanlarRaporu;
    if (key == page::kasGruplari)
        return createKasGruplariPage();
    if (key == page::hareketleriGuncelle)
        return new HareketSenkronizasyonu;
    if (key == page::ozelSablonlar)
        return new EgzersizOzelSablonRaporu;
    if (key == page::mobilSablonlar)
        return new EgzersizMobilSablonRaporu;
    // A new key needs its branch above this line.
    return notBuilt(key, ownAppBar);
}

QWidget *createMemberPlansPage(const core::ServerRecord &member)
{
    return new ProfilPlanlar(member);
}

QWidget *createAntremanHomePage()
{
    return new AntremanHomePage;
}

QWidget *createAntrenorRolePanel(const core::ServerRecord &user)
{
    return new AntrenorRoleFix(user);
}

} // namespace antreman
