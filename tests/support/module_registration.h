#pragma once

// What the registration tests of a business module ask of it: the all-operations buttons a
// user sees, the named pages the registry hands out, and a staff member holding some of the
// module's keys.

#include "core/module/app_module.h"
#include "core/module/module_manager.h"
#include "support/signed_in_app.h"

#include <QLatin1String>
#include <QStringList>

#include <initializer_list>

namespace testsupport {

//! A staff member holding "<module>-<key>" for each key.
inline Staff grantModuleKeys(const QString &module, std::initializer_list<const char *> keys)
{
    Staff staff;
    for (const char *key : keys)
        staff.grant(module + u'-' + QLatin1String(key));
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

} // namespace testsupport
