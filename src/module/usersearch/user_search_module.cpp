/*
 * Supplies the fixed name under which the module is known.
 */
#include "module/usersearch/user_search_module.h"

namespace usersearch {

QString UserSearchModule::moduleName() const
{
    return QStringLiteral("userSearch");
}

} // namespace usersearch
