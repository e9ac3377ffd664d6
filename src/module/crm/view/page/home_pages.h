#pragma once

// The CRM module's own pages: the home page with its side menu over the dashboard, and the
// pages the menu, the routes and the member profile open.

#include "core/model/server_record.h"
#include "core/page/page_types.h"
#include "page/page_mixin.h"
#include "shell/module_home_page.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace crm {

//! One row of the home page's side menu.
struct HomeMenuRow
{
    enum class Place { Action, Group, Item, Entry };
    enum class How { Page, PageWithHeader, Route, NewProspect, ExistingMember };
    Place place;
    QLatin1StringView label;
    //! Empty: always shown.
    QLatin1StringView gate;
    //! The page class, or the route name.
    QLatin1StringView target;
    How how;
    //! The title given to the opened page; empty for none.
    QLatin1StringView title;
    QLatin1StringView icon;
};

//! The menu in its order: the two actions, the groups with their items, the single entries,
//! and the settings group last.
const QList<HomeMenuRow> &homeMenuRows();
//! The label keys the menu shows now (hidden rows and empty groups left out); the settings
//! group only for a signed-in account whose `hideProfileConfig` is false.
QStringList visibleHomeMenu();

//! `CrmHomePage`: the module frame titled "crm" over the dashboard (or `NoAuthContent` without
//! "homeContent"), guarded by "home".
class CrmHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit CrmHomePage(QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! Runs a menu row as a tap does.
    void openRow(const HomeMenuRow &row, core::Context context);
};

QWidget *createCrmHomePage();
//! The dashboard body of the home page for the frame's branch selector.
QWidget *createCrmDashboard(core::BranchSelectorKey key);

} // namespace crm
