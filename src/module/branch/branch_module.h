#pragma once

#include "core/api/api_request.h"
#include "core/module/app_module.h"

#include <QPointer>
#include <optional>

namespace widget {
class BranchNotifier;
} // namespace widget

namespace branch {

//! The branch module: the club's branches and the selected branch, loaded at every sign-in, the
//! app bar's branch drop-down and one permission entry per branch.
class BranchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! The window's one `BranchNotifier`, created empty; the window owns it, the module keeps a
    //! guarded pointer to it.
    QList<core::ChangeNotifier *> getProviders() const override;
    //! Sends the branch list request beside the session check; the start-up hook reads it.
    void sessionCheckSent() override;
    //! Drops the previous sign-in's branches, then fills the branch list the signed-in user may
    //! work with, the permission entries, and presets the current branch.
    QCoro::Task<> startUpFunctionSync(core::Context context, core::RestResult session) override;
    //! One entry per branch of the club ("ac-" + id, named after the branch), in server order.
    QList<core::CoreAuthModel> authorizations() const override;
    //! The branch drop-down.
    QList<core::AppModuleAppBarButonModel> appBarItems() const override;
    //! Forgets the user's branches, current branch and permission entries.
    void signedOut() override;

    //! The notifier of the running window; null before a window exists or after it went.
    widget::BranchNotifier *notifier() const { return m_notifier.data(); }

private:
    void clearUserBranches();

    // Created by getProviders, which the registry calls through a const module.
    mutable QPointer<widget::BranchNotifier> m_notifier;
    //! The club's branches as the last start-up hook received them: the permission entries.
    QList<core::ServerRecord> m_clubBranches;
    //! The branch list request sent beside the last session check, until the hook takes it.
    std::optional<core::EarlyGet> m_earlyBranches;
};

} // namespace branch
