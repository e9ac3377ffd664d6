#include "module/stock/stock_module.h"

#include "module/stock/stock_constants.h"

#include <utility>

namespace stock {

StockModule::StockModule(QStringList extraProductTypes, QStringList usingModules)
    : m_extraProductTypes(std::move(extraProductTypes))
    , m_usingModules(std::move(usingModules))
{
}

QString StockModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> StockModule::mainNavButonlari() const
{
    return {
        {.title = kNavTitle,
         .icon = QStringLiteral("archive"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kStockHomePermission); }},
    };
}

} // namespace stock
