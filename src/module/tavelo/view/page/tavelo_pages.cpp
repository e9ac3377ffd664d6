#include "module/tavelo/public/tavelo_pages.h"

#include "core/i18n/lang.h"
#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/public/studio_lists.h"
#include "module/tavelo/view/page/dersler_page.h"
#include "module/tavelo/view/page/studio/antrenor_saatleri.h"
#include "module/tavelo/view/page/tavelo_home_page.h"
#include "shell/not_built_panel.h"

namespace tavelo {

namespace {

QWidget *notBuilt(const char *titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(QString::fromLatin1(titleKey)), ownAppBar,
                               QStringLiteral("taveloNotBuiltPage"));
}

TaveloPageFactories defaultFactories()
{
    TaveloPageFactories f;
    f.rutinDersler = [](bool backButton) { return notBuilt("rutin_dersler", backButton); };
    f.rutinDersGoruntule = [](const QString &) { return notBuilt("rutin_ders_ayari", false); };
    f.primAyarlari = [] { return createPrimAyarlariPage(); };
    f.primHesaplamaRapor = [] { return createPrimHesaplamaRaporPage(); };
    f.odalar = [] { return createOdalarPage(); };
    f.kategoriler = [] { return createKategorilerPage(); };
    f.antrenorSaatleri = [] { return createAntrenorSaatleriPage(); };
    return f;
}

} // namespace

TaveloPageFactories &pageFactories()
{
    static TaveloPageFactories factories = defaultFactories();
    return factories;
}

QWidget *createTaveloHomePage()
{
    return new TaveloHomePage;
}

QWidget *createDerslerPage()
{
    return new DerslerPage;
}

} // namespace tavelo
