#include "module/norvikmarket/norvikmarket_module.h"

#include "module/norvikmarket/norvikmarket_constants.h"

namespace norvikmarket {

QString NorvikMarketModule::moduleName() const
{
    return kModuleName;
}

} // namespace norvikmarket
