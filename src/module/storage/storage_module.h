#pragma once

#include "core/module/app_module.h"

namespace storage {

//! The file storage module: files stored on the server.
class StorageModule final : public core::AppModule
{
public:
    QString moduleName() const override;
};

} // namespace storage
