#pragma once

#include "core/module/app_module.h"

namespace usersearch {

//! The member search module: its permission keys in the staff permission editor and the member
//! search of the app bar, which opens the chosen member's profile.
class UserSearchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! "showAllBranchCustomer", "showBalance", "showCredit", in that order.
    QList<core::CoreAuthModel> authorizations() const override;
    //! The notice under the module's title in the permission editor.
    QWidget *getAuthDescription(core::Context context) const override;
    //! The search of the app bar, for those who may query members.
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
};

} // namespace usersearch
