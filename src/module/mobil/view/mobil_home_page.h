#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace mobil {

//! The mobile-app home: the module frame titled "mobil_home" under "home". Its navigation
//! opens the slides, announcements and settings, each by its permission; its body is the
//! placeholder for every user.
class MobilHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit MobilHomePage(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "slayt", "duyurular" and "ayarlar".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace mobil
