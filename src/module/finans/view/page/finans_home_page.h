#pragma once

#include "shell/module_home_page.h"

#include <QPointer>
#include <QWidget>

namespace finans {

//! The finance module's home page: the module frame with the finance menu (the income and
//! expense entry, the movements and account listing reports, and the accordions "nakit", "satis",
//! "masraf", "rapor", "sanal_cuzdan" and "tahakkuk", which other modules extend through the item
//! hooks of public/finans_hooks.h) beside the finance dashboard. The menu follows the signed-in
//! user's permissions and the registered modules at every build. After an income or an expense
//! was saved from the menu, the dashboard loads again.
class FinansHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit FinansHomePage(QWidget *parent = nullptr);

    //! The nine menu entries, each a `shell::CorePageNavItem` whose object name is its key.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The dashboard, or the not-authorised panel without "homeContent".
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! Asks the user for an income or an expense and opens its entry page; the body loads again
    //! when the page closes with a saved entry.
    void chooseIncomeOrExpense(core::Context context);
    //! Loads the body again: the dashboard's `reload()`, then the frame's branch selector.
    void refreshBody();

    //! The body the frame shows now (null before the first build or once it went).
    QWidget *currentBody() const { return m_body; }

private:
    QPointer<QWidget> m_body;
};

} // namespace finans
