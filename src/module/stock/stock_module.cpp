#include "module/stock/stock_module.h"

#include <utility>

namespace stock {

StockModule::StockModule(QStringList extraProductTypes, QStringList usingModules)
    : m_extraProductTypes(std::move(extraProductTypes))
    , m_usingModules(std::move(usingModules))
{
}

QString StockModule::moduleName() const
{
    return QStringLiteral("stock");
}

QList<core::AppModuleNavButonModel> StockModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("urunler"),
         .icon = QStringLiteral("archive"),
         .key = QStringLiteral("stock"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("stockHome")); }},
    };
}

} // namespace stock
