#pragma once

#include "shell/module_home_page.h"

#include <QWidget>
#include <functional>

namespace brinvale {

//! One entry of the system home page's navigation: a page the user may open full-screen.
struct SistemHomeEntry
{
    QString labelKey;
    QString icon; //!< Material icon name
    //! True while the entry is hidden for the signed-in user.
    std::function<bool()> isHidden;
    std::function<QWidget *()> page;
    bool withAppBar = false;
    //! Drawn in the secondary button style.
    bool secondary = false;
};

//! A collapsible group of entries; it is left out when none of its entries is shown.
struct SistemHomeGroup
{
    QString labelKey;
    QString closedIcon; //!< Material icon name while closed; an arrow shows while open
    std::function<bool()> isPresent;
    QList<SistemHomeEntry> entries;
};

//! The system module's home page: a navigation column of the module's pages and reports beside
//! the shell's placeholder content. It makes no server call; its entries follow the signed-in
//! user's permissions at every build.
class SistemHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit SistemHomePage(QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! The single entries above the groups, in order, shown or not.
    QList<SistemHomeEntry> entries() const;
    //! The groups "yetkililer" and "ayarlar", in order, present or not.
    QList<SistemHomeGroup> groups() const;

    //! The label keys the signed-in user sees, in order; a group's entries follow it as
    //! "group/entry".
    QStringList visibleKeys() const;

private:
};

} // namespace brinvale
