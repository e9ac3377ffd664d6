#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace sozlesme {

//! The contracts home: the module frame titled "sozlesmeler". Its navigation leads to the
//! approved contracts, the two unapproved lists and (secondary) the templates, each by its
//! permission; its body is the banner, or the not-authorised panel without "homeContent".
class SozlesmeHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit SozlesmeHomePage(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "onaylanmis_sozlesmeler", "onaylanmamis_paket_sozlesmeler",
    //! "onaylanmamis_sozlesmeler" and "sozlesmeler".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace sozlesme
