#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace otomat {

//! The vending home: the module frame titled "otomat" under the permission "home". Its
//! navigation leads to the shelf settings, the reports, the log and, under "ayarlar", the
//! product groups, machines and shelves, each entry by its permission; its body is the remote
//! vend (`OtomatHomePageContent`), or the not-authorised panel without "homeContent".
class OtomatHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit OtomatHomePage(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "raf_duzenleme", "otomat_satislari",
    //! "otomat_satis_ozeti", "otomat_loglari" and "ayarlar".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace otomat
