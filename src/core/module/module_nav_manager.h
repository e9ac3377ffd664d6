#pragma once

#include "core/module/app_module.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

//! Records the display order of the main navigation and the member-profile buttons and builds the
//! ordered maps the shell and the profile iterate.
class ModuleNavManager
{
public:
    static void sortMainNavItem(const QString &key);
    static void mainNavToEnd(const QString &key);
    static void sortProfileNavItem(const QString &key);
    static void profileNavToEnd(const QString &key);

    static void initMainNav();
    static void initProfileButtons();

    static std::optional<AppModuleNavButonModel> findMainNavButton(const QString &key);
    static std::optional<AppModuleAboneProfileButonModel> findProfileButton(const QString &key);

    //! The main navigation entries in display order (visibility is the caller's business).
    static QList<AppModuleNavButonModel> mainNavButtons();
    static QList<AppModuleAboneProfileButonModel> profileButtons();
    static QStringList mainNavKeys();
    static QStringList profileButtonKeys();
};

//! The replaceable factories of the pages the core itself opens.
class ModulePageManager
{
public:
    static QWidget *getLoginPage();
    static QWidget *getUserProfileHomePage(const ServerRecord &member);
    static QWidget *getUserProfilePageNavPage();
    static QWidget *getUserPage(const QString &objectId);
    //! None until a shell sets the all-operations page.
    static QWidget *getTumIslemlerPage();
};

} // namespace core
