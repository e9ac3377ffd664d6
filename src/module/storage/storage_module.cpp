#include "module/storage/storage_module.h"

namespace storage {

QString StorageModule::moduleName() const
{
    return QStringLiteral("storage");
}

} // namespace storage
