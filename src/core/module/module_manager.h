#pragma once

#include "core/module/app_module.h"
#include "core/module/app_template.h"
#include "core/module/banner_cache.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace core {

//! What the entry point hands to `ModuleManager::run`.
struct RunOptions
{
    std::vector<std::shared_ptr<AppTemplate>> templates;
    std::function<QWidget *()> loginPage;
    std::function<QWidget *(const ServerRecord &)> profileHomePage;
    QHash<QString, int> priorityMap;
    std::function<QCoro::Task<>()> beforeStart;
    QStringList locales;
    //! Builders of the base module and the branch module, which run constructs and puts in front
    //! so that their constructors register with the workflow registry after every other module.
    std::function<std::unique_ptr<AppModule>()> createBaseModule;
    std::function<std::unique_ptr<AppModule>()> createBranchModule;
};

//! The module registry: owns the modules for the program's life and answers questions about them
//! as a whole (a module by type or name, named pages, named functions, hooks, bar items).
class ModuleManager
{
public:
    //! Appends a module built by the entry point; the registry owns it from now on.
    static void append(std::unique_ptr<AppModule> module);
    static const std::vector<std::unique_ptr<AppModule>> &extraModule();

    //! Completes the start: fixed start values, the two base modules in front, priorities,
    //! page factories, locales, the indexes, then initialisation and the window.
    static QCoro::Task<> run(RunOptions options);
    //! The part of `run` before initialisation; returns what initialisation still needs.
    static RunOptions prepare(RunOptions options);

    template <typename T> static T *getModule()
    {
        for (const auto &module : extraModule()) {
            if (auto *typed = dynamic_cast<T *>(module.get()))
                return typed;
        }
        return nullptr;
    }

    static AppModule *getModuleFromName(const QString &name);
    static std::optional<CoreNamedRouter> getNamedPage(const QString &name);
    static QCoro::Task<QVariant> execFunction(Context context, QString name, QVariantMap arguments);
    static bool issetFunction(const QString &name);
    static QList<QWidget *> getHookWidgets(Context context, const QString &hookKey,
                                           const QVariantMap &data, const HookCallback &callback);
    static QList<QVariant> getHookItems(Context context, const QString &hookKey);
    static QList<RightBarItem> getRightBar();
    static bool issetRightBar();
    static QList<AppModuleAppBarButonModel> getAppBatItems();

    static std::optional<bool> isCustomerMode();
    static void setIsCustomerMode(std::optional<bool> value);

    //! The program-wide banner cache by key; entries are replaced, never removed.
    static QHash<QString, BannerCache> &bannerItems();
    //! The banner cache's present moment (the system clock unless a test set one).
    static QDateTime bannerNow();
    //! Replaces the banner cache's clock; an empty clock is the system clock again.
    static void setBannerClock(BannerClock clock);

    static void buildFunctionIndex();
    static void buildNamedRoutesIndex();
};

} // namespace core
