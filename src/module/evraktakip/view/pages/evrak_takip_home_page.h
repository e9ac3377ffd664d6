#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace evraktakip {

//! The module home: the frame titled "evrak_takip" (page "home"). Its navigation opens the
//! special codes and the templates with the frame's app bar and the three reports without it,
//! each entry behind its permission; its body is the three report counters and the module's
//! introduction (`EvrakTakipHomePageContent`), or the not-authorised panel without
//! "homeContent".
class EvrakTakipHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit EvrakTakipHomePage(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "ozel_kod", "sablonlar", "dosyasi_eksik_evrak",
    //! "suresi_dolan_evraklar" and "evrak_uyarilari".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace evraktakip
