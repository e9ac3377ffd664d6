/*
 * Turns page keys into newly created widgets for the module's menu, member profile and staff role.
 * Both key functions compare the key with the known pages in turn and end in a not-built page
 * titled with the key's translation, so an unknown key still yields a page. The widgets this code
 * creates itself get no parent here, which leaves their ownership to the caller.
 */
#include "module/diyetisyen/view/page/diyetisyen_pages.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "module/diyetisyen/view/page/besin_blog.h"
#include "module/diyetisyen/view/page/diyetisyen_home_page.h"
#include "module/diyetisyen/view/page/diyetisyen_role_fix.h"
#include "module/diyetisyen/view/profile/beslenme_planlari.h"
#include "module/diyetisyen/view/profile/vucut_olcumleri_page.h"
#include "module/diyetisyen/view/report/diyetisyen_raporlari.h"
#include "shell/not_built_panel.h"

#include <QWidget>

namespace diyetisyen {

QWidget *createDiyetisyenHomePage()
{
    return new DiyetisyenHomePage;
}

QWidget *createDiyetisyenPage(const QString &key)
{
    if (key == page::besinBlog)
        return new BesinBlog;
    if (key == page::kategoriler)
        return createKategorilerPage();
    if (key == page::ogunler)
        return createOgunlerPage();
    if (key == page::porsiyonlar)
        return createPorsiyonlarPage();
    if (key == page::besinler)
        return createBesinlerPage();
    // A null result means the key is not a report, and the search falls through to the not-built
    // page.
    if (QWidget *report = createDiyetisyenRapor(key))
        return report;
    return shell::notBuiltPage(core::Lang::txt(key), true,
                               QStringLiteral("diyetisyenNotBuiltPage"));
}

// Covers only the pages that need a member record; keys of createDiyetisyenPage are not recognised
// here and end in the not-built page.
QWidget *createDiyetisyenMemberPage(const QString &key, const core::ServerRecord &member)
{
    if (key == page::beslenmePlanlari)
        return new BeslenmePlanlari(member);
    if (key == page::vucutOlcumleri)
        return new VucutOlcumleriPage(member);
    return shell::notBuiltPage(core::Lang::txt(key), false,
                               QStringLiteral("diyetisyenNotBuiltPage"));
}

QWidget *createDiyetisyenRoleFix(const core::ServerRecord &staffUser)
{
    return new DiyetisyenRoleFix(staffUser);
}

} // namespace diyetisyen
