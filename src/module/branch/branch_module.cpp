#include "module/branch/branch_module.h"

namespace branch {

QString BranchModule::moduleName() const
{
    return QStringLiteral("branch");
}

} // namespace branch
