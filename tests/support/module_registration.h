#pragma once

// What the registration tests of a business module ask of it: the all-operations buttons a
// user sees, the named pages the registry hands out, a staff member holding some of the
// module's keys, and a window to open the module's pages in.

#include "core/module/app_module.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "support/signed_in_app.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QStringList>
#include <QTest>
#include <initializer_list>
#include <memory>

namespace testsupport {

//! A staff member holding "<module>-<key>" for each key.
inline Staff grantModuleKeys(const QString &module, std::initializer_list<const char *> keys)
{
    Staff staff;
    for (const char *key : keys)
        staff.grant(module + u'-' + QLatin1String(key));
    return staff;
}

//! A staff member holding each of `keys` ("<module>-<code>").
inline Staff grantedKeys(const QStringList &keys)
{
    Staff staff;
    for (const QString &key : keys)
        staff.grant(key);
    return staff;
}

//! The titles of the module's all-operations buttons that the signed-in user sees.
inline QStringList visibleButtons(const core::AppModule &module)
{
    QStringList titles;
    for (const auto &button : module.tumIslemButtonlari()) {
        if (!button.isHide())
            titles.append(button.title);
    }
    return titles;
}

//! Those of `names` whose named page the registry hands out to the signed-in user.
inline QStringList openableRoutes(const QStringList &names)
{
    QStringList openable;
    for (const QString &name : names) {
        if (core::ModuleManager::getNamedPage(name))
            openable.append(name);
    }
    return openable;
}

//! A window whose only page stack holds `caller`, as the shell's content area does.
struct PageWindow
{
    PageWindow()
    {
        window = std::make_unique<QWidget>();
        window->resize(1024, 700);
        auto *layout = new QHBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        caller = new QLabel(QStringLiteral("caller"));
        navigator = new core::Navigator(caller);
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~PageWindow()
    {
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
    }

    core::PageShell *topShell() const
    {
        return qobject_cast<core::PageShell *>(navigator->topPage());
    }

    std::unique_ptr<QWidget> window;
    core::Navigator *navigator = nullptr;
    QWidget *caller = nullptr;
};

} // namespace testsupport
