/*
 * Turns the string key of a menu, button or route into a finance page widget. Settings keys go
 * through a static table of factories, the import keys and three report factories are tried after
 * it, and a key that none of them takes ends on the not-built panel under its title. The entry
 * pages come another way: through the factory that the finance module holds, with the same panel
 * as fallback.
 */
#include "module/finans/view/page/finans_pages.h"

#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/finans/finans_module.h"
#include "module/finans/public/bankalar.h"
#include "module/finans/public/para_birimleri.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "module/finans/view/report/gelir_gider_raporlari.h"
#include "module/finans/view/report/liste_rapor_page.h"
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"
#include "page/record_list/record_list_page.h"
#include "shell/not_built_panel.h"

#include <QHash>
#include <QWidget>

namespace finans {

QString gelirGiderTitleKey(GelirGiderType type)
{
    return type == GelirGiderType::gelir ? QStringLiteral("gelir_ekle")
                                         : QStringLiteral("gider_ekle");
}

QWidget *createFinansNotBuiltPage(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("finansNotBuiltPage"));
}

QWidget *createFinansPage(const QString &key, bool ownAppBar)
{
    using Factory = QWidget *(*)();
    // The lambdas give all factories one plain signature: a function pointer cannot carry default
    // arguments, and createKasalarPage() and its neighbours return a RecordListPage pointer. The
    // table is built once, at the first call.
    static const QHash<QString, Factory> settingsPages{
        {QStringLiteral("kasalar"), []() -> QWidget * { return createKasalarPage(); }},
        {QStringLiteral("kasa_durumlari"), []() -> QWidget * { return createKasaDurumlariPage(); }},
        {QStringLiteral("banka_hesap_durumlari"),
         []() -> QWidget * { return createBankaHesapDurumlariPage(); }},
        {QStringLiteral("bankalar"), []() -> QWidget * { return createBankalarPage(); }},
        {QStringLiteral("para_birimleri"), []() -> QWidget * { return createParaBirimleriPage(); }},
        {QStringLiteral("payment_types"), []() -> QWidget * { return createPaymentTypesPage(); }},
    };
    // QHash::value yields a null pointer for a key that is not in the table, and the search goes
    // on below.
    if (const Factory factory = settingsPages.value(key))
        return factory();
    if (key == u"excel_bakiye_ekle")
        return createExcelImportPage(ExcelImportKind::bakiye);
    if (key == u"excel_sanal_kredi_ekle")
        return createExcelImportPage(ExcelImportKind::sanalKredi);
    // The wallet reports bring their filter panel with its own back button.
    if (QWidget *report = createSanalCuzdanReport(key))
        return report;
    if (QWidget *report = createListeRapor(key))
        return report;
    if (QWidget *report = createGelirGiderRapor(key))
        return report;
    // ownAppBar has an effect only here. "masraflar_raporu", if no report factory takes it, gets
    // the title "alim_rapor".
    return createFinansNotBuiltPage(finansPageTitleKey(key), ownAppBar);
}

QString finansPageTitleKey(const QString &key)
{
    // The expenses report is the purchase report: its route and its page say "alim_rapor".
    if (key == u"masraflar_raporu")
        return QStringLiteral("alim_rapor");
    return key;
}

QWidget *createGelirGiderEklePage(GelirGiderType type, bool ownAppBar)
{
    // A missing module and an empty factory both lead to the fallback.
    if (const auto *module = core::ModuleManager::getModule<FinansModule>();
        module && module->gelirGiderPageFactory)
        return module->gelirGiderPageFactory(type, ownAppBar);
    return createFinansNotBuiltPage(gelirGiderTitleKey(type), ownAppBar);
}

} // namespace finans
