#pragma once

#include "core/module/app_module.h"
#include "core/page/page_types.h"
#include "module/finans/view/page/finans_pages.h"

#include <functional>

namespace finans {

//! Builds the body of the finance home page on the page's branch-selector key. The body answers a
//! `reload()` slot, which the home page calls after an income or an expense was saved.
using HomeContentFactory = std::function<QWidget *(core::BranchSelectorKey key)>;

//! The finance module: its 41 permission keys, the "finansal" navigation entry (the finance home
//! page), the "ayar_finans" group of the all-operations page with 27 buttons, 25 named routes and
//! the system-settings entry, three web-view pages and three member-profile buttons. Its
//! constructor registers the workflow items "add_payment", "borc_hatirlatma", "tahakkuk_sorgula"
//! and "tahakkuk_gonder". Every permission test is `isNotAuthorized` under the module name
//! "finans".
class FinansModule final : public core::AppModule
{
public:
    FinansModule();

    //! What the income and expense entries open; empty: the not-built page.
    GelirGiderPageFactory gelirGiderPageFactory;
    //! What the home page shows as its body; empty: `FinansHomeContent`.
    HomeContentFactory homeContentFactory;

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::SystemConfigPageModel> sistemAyarSayfasi() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
    //! "userfinans", "tahsilatgoruntule" and "taksitgoruntule"; none asks for a permission.
    QList<core::WebViewRouter> webViewRouters() const override;
    //! The member's statement, full account listing and wallet statement.
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
};

} // namespace finans
