#pragma once

#include "core/module/app_module.h"
#include "page/manager.h"

#include <QStringList>

namespace crm {

//! The module's 89 permission codes in the order the permission editor lists them
//! ("musteriHavuzu" stands twice, as the editor has always shown it).
const QStringList &crmPermissionCodes();

//! The CRM module: leads, follow-ups, work-tracking boards and the personal calendar.
class CrmModule final : public core::AppModule, public core::Manager
{
public:
    CrmModule();

    QString moduleName() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::CoreAuthModel> staffAuthorizations() const override;
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::ValueKeys> valueKeyTables() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    //! The member profile's four controls under "musteriprofilebuttons".
    QList<core::HookWidgetModel> hookWidgets() const override;
    //! "leadshow" {"id", "title"}: opens the lead; a "title" or "id" that is not text fails
    //! before any page opens.
    QList<core::DynamicFunctionModel> dynamicFunctions() const override;
    //! Takes the reminder count of the session confirmation ("hatirlatmaSayisi", 0 when
    //! absent); anything but a whole number fails the hook and leaves the count as it is.
    QCoro::Task<> startUpFunctionSync(core::Context context, core::RestResult session) override;
};

} // namespace crm
