#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace sanalPos {

//! The virtual POS home: the module frame titled "sanal_pos" under the permission "home". Its
//! navigation holds two accordions, the payment links ("odeme_linkleri") and the recurring
//! payments ("tekrarli_odeme"), then the statement, the log and the POS accounts, each entry by
//! its permission; its body is the not-authorised placeholder, for everyone alike.
class SanalPosHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit SanalPosHomePage(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "odeme_linkleri", "tekrarli_odeme",
    //! "sanal_pos_islem_dokumu", "sanal_pos_loglar" and "sanal_poslar"; the accordions' entries
    //! are named by their keys.
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace sanalPos
