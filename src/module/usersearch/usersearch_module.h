#pragma once

#include "core/module/app_module.h"

namespace usersearch {

//! The member search module: the search field of the app bar.
class UserSearchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
};

} // namespace usersearch
