#include "module/branch/branch_module.h"

#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/branch/branch_constants.h"
#include "module/branch/public/branch_pages.h"
#include "module/branch/public/branch_state.h"
#include "module/branch/view/setting/branch_sube_edit_page.h"
#include "module/branch/view/widget/branch_app_bar_item.h"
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

QWidget *createBranchSubeEditPage(QWidget *parent)
{
    return new BranchSubeEdit(parent);
}

UserBranches branchesForUser(const QList<core::ServerRecord> &all)
{
    // One branch left is the user's branch: "all branches" would be a scope the user does not
    // work in.
    const auto withPreset = [](QList<core::ServerRecord> list) {
        UserBranches result{.tesisler = std::move(list), .tesis = std::nullopt};
        if (result.tesisler.size() == 1)
            result.tesis = result.tesisler.first();
        return result;
    };
    if (core::AccountService::isAdmin())
        return withPreset(all);
    QList<core::ServerRecord> granted;
    for (const core::ServerRecord &branch : all) {
        if (core::AccountService::issetRole(kBranchAccessPrefix + branch.objectId()))
            granted.append(branch);
    }
    if (!granted.isEmpty())
        return withPreset(std::move(granted));
    const QString home = core::AccountService::getBranchId();
    if (!home.isEmpty()) {
        for (const core::ServerRecord &branch : all) {
            if (branch.objectId() == home)
                return withPreset({branch});
        }
    }
    return withPreset(all);
}

void BranchModule::clearUserBranches()
{
    m_clubBranches.clear();
    if (m_notifier) {
        // Silent: the shell that listens goes away with the sign-in, and the next one is built
        // after the hook has filled the state again.
        m_notifier->setTesisler({});
        m_notifier->presetTesis(std::nullopt);
    }
}

void BranchModule::signedOut()
{
    m_earlyBranches.reset();
    clearUserBranches();
}

void BranchModule::sessionCheckSent()
{
    m_earlyBranches = core::ApiRequest::sendEarly(QStringLiteral("branch"), QString());
}

QCoro::Task<> BranchModule::startUpFunctionSync(core::Context, core::RestResult)
{
    std::optional<core::EarlyGet> early = std::exchange(m_earlyBranches, std::nullopt);
    // Whatever the previous sign-in left goes first, so that a load that fails leaves nothing
    // of another user behind.
    clearUserBranches();
    QPointer<widget::BranchNotifier> notifier = m_notifier;
    if (!notifier)
        co_return;
    // A failure with a message throws from here; the start-up caller logs it and goes on with
    // the other modules.
    if (!co_await notifier->loadBranches(std::move(early)) || !notifier)
        co_return;
    m_clubBranches = notifier->tesisler();
    UserBranches branches = branchesForUser(m_clubBranches);
    // Silent: the shell is built after the hooks and reads the values then.
    notifier->setTesisler(std::move(branches.tesisler));
    notifier->presetTesis(std::move(branches.tesis));
}

QList<core::CoreAuthModel> BranchModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    entries.reserve(m_clubBranches.size());
    for (const core::ServerRecord &branch : m_clubBranches) {
        core::CoreAuthModel::Options options;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        if (!name.isEmpty())
            options.name = name;
        entries.append(core::CoreAuthModel(kBranchAccessCode + branch.objectId(), options));
    }
    return entries;
}

QList<core::AppModuleAppBarButonModel> BranchModule::appBarItems() const
{
    return {
        {.key = QString(),
         .builder = [this](core::Context context) -> QWidget * {
             if (!m_notifier)
                 return nullptr;
             return new BranchAppBarItem(*m_notifier, context);
         }},
    };
}

} // namespace branch
