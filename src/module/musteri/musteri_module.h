#pragma once

#include "core/module/app_module.h"
#include "page/manager.h"

#include <functional>

namespace musteri {

//! Builds the new customer form with its two flags (`returnResult`, `isCrm`).
using NewCustomerPageFactory =
    std::function<QWidget *(core::Context, bool returnResult, bool isCrm)>;
//! Builds the edit form of one member.
using EditCustomerPageFactory = std::function<QWidget *(core::Context, const QString &userId)>;

//! The customers module: permissions, the "musteriler" navigation entry, the customer settings
//! group of the all-operations page, the named customer pages, the profile buttons, the web-view
//! pages and the dynamic functions "yeni-musteri" and "yeni-crm-potansiyel-musteri". Its
//! constructor registers the "create_customer" event and the "customer_birthday" schedule.
class MusteriModule final : public core::AppModule, public core::Manager
{
public:
    MusteriModule();

    //! What `MusteriOlusturPage` shows; by default `YeniMusteri` with the two flags.
    NewCustomerPageFactory newCustomerPageFactory;
    //! What `MusteriDuzenlePage` shows; by default `MusteriDuzenle` for the member.
    EditCustomerPageFactory editCustomerPageFactory;

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override;
    QList<core::WebViewRouter> webViewRouters() const override;
    QList<core::DynamicFunctionModel> dynamicFunctions() const override;
};

} // namespace musteri
