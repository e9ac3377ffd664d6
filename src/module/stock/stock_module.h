#pragma once

#include "core/module/app_module.h"

#include <QStringList>

namespace stock {

//! The stock module: products, warehouses and stock movements. It declares the module's
//! permissions, its navigation entry, the all-operations group "ayar_stok" with its six pages,
//! the same six as named pages, and the functions "open-stock", "add-stock" and "choose-product".
class StockModule final : public core::AppModule
{
public:
    //! `extraProductTypes`: the product types offered besides the built-in "alsat";
    //! `usingModules`: the modules that sell products, copied into new products.
    StockModule(QStringList extraProductTypes, QStringList usingModules);

    QString moduleName() const override;
    QList<core::CoreAuthModel> authorizations() const override;
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override;
    QList<core::AppModuleTumGroupModel> tumIslemButtonGrubu() const override;
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
    QList<core::CoreNamedRouter> namedRouterList() const override;
    QList<core::DynamicFunctionModel> dynamicFunctions() const override;

    const QStringList &extraProductTypes() const { return m_extraProductTypes; }
    const QStringList &usingModules() const { return m_usingModules; }

private:
    QStringList m_extraProductTypes;
    QStringList m_usingModules;
};

} // namespace stock
