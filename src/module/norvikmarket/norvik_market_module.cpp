/*
 * Names its module with the fixed text "norvik-market".
 */
#include "module/norvikmarket/norvik_market_module.h"

namespace norvikmarket {

QString NorvikMarketModule::moduleName() const
{
    return QStringLiteral("norvik-market");
}

} // namespace norvikmarket
