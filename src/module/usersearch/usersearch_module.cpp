#include "module/usersearch/usersearch_module.h"

#include "module/usersearch/usersearch_constants.h"

namespace usersearch {

QString UserSearchModule::moduleName() const
{
    return kModuleName;
}

} // namespace usersearch
