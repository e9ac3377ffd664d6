#pragma once

#include "core/module/app_module.h"

namespace branch {

//! The branch module: the club's branches and the selected branch.
class BranchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
};

} // namespace branch
