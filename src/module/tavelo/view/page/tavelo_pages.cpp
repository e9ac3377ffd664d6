/*
 * Connects the module's page creation functions to a table of replaceable factories and creates
 * the home and lessons pages directly. The table starts with one default per entry, each a thin
 * lambda around the matching create function.
 */
#include "module/tavelo/public/tavelo_pages.h"

#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/public/studio_lists.h"
#include "module/tavelo/view/page/dersler_page.h"
#include "module/tavelo/view/page/rutin/rutin_ders_goruntule.h"
#include "module/tavelo/view/page/rutin/rutin_dersler.h"
#include "module/tavelo/view/page/studio/antrenor_saatleri.h"
#include "module/tavelo/view/page/tavelo_home_page.h"
#include "page/record_list/record_list_page.h"

namespace tavelo {

namespace {

TaveloPageFactories defaultFactories()
{
    TaveloPageFactories f;
    f.rutinDersler = [](bool backButton) { return createRutinDerslerPage(backButton); };
    f.rutinDersGoruntule = [](const QString &id) { return createRutinDersGoruntulePage(id); };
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
    // Built on the first call and shared from then on. The reference is writable, so an entry
    // replaced by one caller is what later callers get.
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
