#include "module/branch/branch_module.h"

#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/branch/branch_constants.h"
#include "module/branch/public/branch_state.h"
#include "widget/branch/branch_notifier.h"

namespace branch {

QString BranchModule::moduleName() const
{
    return kModuleName;
}

QList<core::ChangeNotifier *> BranchModule::getProviders() const
{
    auto *notifier = new widget::BranchNotifier;
    m_notifier = notifier;
    return {notifier};
}

widget::BranchNotifier *branchNotifier()
{
    const auto *module = core::ModuleManager::getModule<BranchModule>();
    return module ? module->notifier() : nullptr;
}

UserBranches branchesForUser(const QList<core::ServerRecord> &all)
{
    const auto withPreset = [](QList<core::ServerRecord> list) {
        UserBranches result{.tesisler = std::move(list), .tesis = std::nullopt};
        if (result.tesisler.size() == 1)
            result.tesis = result.tesisler.first();
        return result;
    };
    if (core::AccountService::isAdmin())
        return withPreset(all);
    UserBranches granted;
    for (const core::ServerRecord &branch : all) {
        if (core::AccountService::issetRole(kBranchAccessPrefix + branch.objectId()))
            granted.tesisler.append(branch);
    }
    // Granted branches are offered as they are, even a single one: the user picks it.
    if (!granted.tesisler.isEmpty())
        return granted;
    const QString home = core::AccountService::getBranchId();
    if (!home.isEmpty()) {
        for (const core::ServerRecord &branch : all) {
            if (branch.objectId() == home)
                return withPreset({branch});
        }
    }
    return withPreset(all);
}

QCoro::Task<> BranchModule::startUpFunctionSync(core::Context, core::RestResult)
{
    QPointer<widget::BranchNotifier> notifier = m_notifier;
    if (!notifier)
        co_return;
    // A failure with a message throws from here; the start-up caller logs it and goes on with
    // the other modules, leaving the previous list in place.
    if (!co_await notifier->loadBranches() || !notifier)
        co_return;
    UserBranches branches = branchesForUser(notifier->tesisler());
    // Silent: the shell is built after the hooks and reads the values then.
    notifier->setTesisler(std::move(branches.tesisler));
    notifier->presetTesis(std::move(branches.tesis));
}

} // namespace branch
