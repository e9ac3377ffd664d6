#pragma once

#include "core/module/app_module.h"

namespace storage {

//! The file storage module: the club's folders of stored files, their management page in the
//! all-operations page and the stored-file picker other pages open (public/storage_select.h).
class StorageModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! "access", "upload", "renameFolder", "moveFile", "removeFile", "removeFolder".
    QList<core::CoreAuthModel> authorizations() const override;
    //! The storage page ("dosya_yoneticisi") in the system settings group, for users who may
    //! use the module.
    QList<core::AppModuleTumIslemButonModel> tumIslemButtonlari() const override;
};

} // namespace storage
