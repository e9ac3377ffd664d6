#include "module/storage/storage_module.h"

#include "module/storage/storage_constants.h"

namespace storage {

QString StorageModule::moduleName() const
{
    return kModuleName;
}

} // namespace storage
