#include "module/storage/storage_module.h"

#include "module/storage/storage_constants.h"
#include "module/storage/view/page/storage_home_page.h"

namespace storage {

QString StorageModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> StorageModule::authorizations() const
{
    return {
        core::CoreAuthModel(QString(kAccessPermission)),
        core::CoreAuthModel(QString(kUploadPermission)),
        core::CoreAuthModel(QStringLiteral("renameFolder")),
        core::CoreAuthModel(QStringLiteral("moveFile")),
        core::CoreAuthModel(QString(kRemoveFilePermission)),
        core::CoreAuthModel(QStringLiteral("removeFolder")),
    };
}

QList<core::AppModuleTumIslemButonModel> StorageModule::tumIslemButtonlari() const
{
    // The base module declares "ayar_sistem"; an entry under a group nobody declares would
    // never show.
    return {
        {.groupKey = QString(kEntryGroup),
         // A key: the all-operations page translates it and files favourites under it.
         .title = QStringLiteral("dosya_yoneticisi"),
         .icon = QStringLiteral("photo_size_select_actual"),
         .builder = [](core::Context) -> QWidget * { return new StorageHomePage; },
         .isHide = [this] { return isNotAuthorized(QString(kAccessPermission)); }},
    };
}

} // namespace storage
