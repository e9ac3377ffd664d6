/*
 * Plugs the member search into the application: it lists the permission codes for the staff
 * permission editor, builds the notice shown there and offers one app-bar item. The names come
 * from the constants header, and the item's widget is built only when its builder is called.
 */
#include "module/usersearch/usersearch_module.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/usersearch/usersearch_constants.h"
#include "module/usersearch/view/widget/app_bar_search.h"
#include "template/theme/s_alert.h"

namespace usersearch {

QString UserSearchModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> UserSearchModule::authorizations() const
{
    return {core::CoreAuthModel(kShowAllBranchCustomer), core::CoreAuthModel(kShowBalance),
            core::CoreAuthModel(kShowCredit)};
}

QWidget *UserSearchModule::getAuthDescription(core::Context) const
{
    // Escaped so that a character such as < in a translation stays text.
    const QString text =
        core::Lang::txt(QStringLiteral("panel_goruntuleme_yetkisi_olanlar_arama_yapabilir"));
    return new tmpl::SAlert(text.toHtmlEscaped(), tmpl::AlertType::info);
}

QList<core::AppModuleAppBarButonModel> UserSearchModule::appBarItems() const
{
    return {
        {.key = kAppBarKey,
         .builder = [](core::Context context) -> QWidget * { return createAppBarSearch(context); },
         .isHide =
             [] {
                 return core::AccountService::yetkiHatasi(kCustomerModule, QString(kUserQueryKey));
             }},
    };
}

} // namespace usersearch
