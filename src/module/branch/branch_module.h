#pragma once

#include "core/module/app_module.h"

#include <QPointer>

#include <optional>

namespace widget {
class BranchNotifier;
} // namespace widget

namespace branch {

//! The branch module: the club's branches and the selected branch, loaded at every sign-in.
class BranchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! The window's one `BranchNotifier`, created empty; the window owns it.
    QList<core::ChangeNotifier *> getProviders() const override;
    //! Fills the branch list the signed-in user may work with and presets the current branch.
    QCoro::Task<> startUpFunctionSync(core::Context context, core::RestResult session) override;
};

//! The running window's branch state; null before a window exists (tests without one).
widget::BranchNotifier *branchNotifier();

//! The branches the signed-in user may work with and the branch to start with.
struct UserBranches
{
    QList<core::ServerRecord> tesisler;
    std::optional<core::ServerRecord> tesis;
};

//! Narrows the club's branches, in server order: administrators get all; others the branches
//! granted by "branch-ac-" + id, else their home branch when it is listed, else all. A branch
//! is preset only for a one-branch club or a user narrowed to the home branch.
UserBranches branchesForUser(const QList<core::ServerRecord> &all);

} // namespace branch
