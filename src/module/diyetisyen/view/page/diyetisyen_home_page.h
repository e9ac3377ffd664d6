#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>
#include <functional>

namespace diyetisyen {

//! The dietitian module's home: the module frame with three menu groups ("olcum", "beslenme"
//! and, for accounts that show the profile settings, "ayarlar") beside the placeholder body.
//! Every entry follows its permission, asked each time the menu is built.
class DiyetisyenHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Builds the page behind a menu entry by its key.
    using PageFactory = std::function<QWidget *(const QString &key)>;

    //! Without a factory: the module's own pages.
    explicit DiyetisyenHomePage(PageFactory pages = {}, QWidget *parent = nullptr);

    //! One `shell::CorePageNavItem` per group, named by the group's title key, holding its
    //! accordion.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The shell's placeholder content.
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! The keys of the groups and their entries as the menu would build them now, hidden
    //! entries left out (a group with no visible entry stays, showing nothing).
    QList<QPair<QString, QStringList>> visibleMenu() const;

    //! Opens the page of entry `key` over `context`, titled with its translation.
    void openEntry(const QString &key, core::Context context);

private:
    PageFactory m_pageFactory;
};

} // namespace diyetisyen
