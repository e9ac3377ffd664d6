/*
 * Stands in for a real module: each overridden getter hands back the public list of the same kind,
 * so a test fills the lists before the code under test collects them. A list left alone
 * contributes nothing.
 */
#pragma once

#include "core/module/app_module.h"

// A module whose contributions a test sets field by field.
class FakeModule final : public core::AppModule
{
public:
    explicit FakeModule(QString name)
        : m_name(std::move(name))
    {}

    QString moduleName() const override { return m_name; }
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override { return nav; }
    QList<core::AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override
    {
        return profile;
    }
    QList<core::DynamicFunctionModel> dynamicFunctions() const override { return functions; }
    QList<core::CoreNamedRouter> namedRouterList() const override { return routes; }
    QList<core::HookItemModel> hookItems() const override { return items; }
    QList<core::RightBarItem> rightBarItems() const override { return rightBar; }
    QList<core::AppModuleAppBarButonModel> appBarItems() const override { return appBar; }

    // The getters return these by value, so a change made here after a collection does not reach
    // the lists already handed out.
    QList<core::AppModuleNavButonModel> nav;
    QList<core::AppModuleAboneProfileButonModel> profile;
    QList<core::DynamicFunctionModel> functions;
    QList<core::CoreNamedRouter> routes;
    QList<core::HookItemModel> items;
    QList<core::RightBarItem> rightBar;
    QList<core::AppModuleAppBarButonModel> appBar;

    // The key fills both the first and the third member, so a test can recognise the entry by
    // either.
    static core::AppModuleNavButonModel navEntry(const QString &key)
    {
        return core::AppModuleNavButonModel{key, QStringLiteral("menu"), key};
    }
    // Here the key fills the first two members, and the last one stays empty.
    static core::AppModuleAboneProfileButonModel profileButton(const QString &key)
    {
        return core::AppModuleAboneProfileButonModel{key, key, QStringLiteral("person"), {}};
    }

private:
    QString m_name;
};
