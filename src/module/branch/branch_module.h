#pragma once

#include "core/module/app_module.h"

#include <QPointer>

namespace widget {
class BranchNotifier;
} // namespace widget

namespace branch {

//! The branch module: the club's branches and the selected branch, loaded at every sign-in.
class BranchModule final : public core::AppModule
{
public:
    QString moduleName() const override;
    //! The window's one `BranchNotifier`, created empty; the window owns it, the module keeps a
    //! guarded pointer to it.
    QList<core::ChangeNotifier *> getProviders() const override;
    //! Fills the branch list the signed-in user may work with and presets the current branch.
    QCoro::Task<> startUpFunctionSync(core::Context context, core::RestResult session) override;

    //! The notifier of the running window; null before a window exists or after it went.
    widget::BranchNotifier *notifier() const { return m_notifier.data(); }

private:
    // Created by getProviders, which the registry calls through a const module.
    mutable QPointer<widget::BranchNotifier> m_notifier;
};

} // namespace branch
