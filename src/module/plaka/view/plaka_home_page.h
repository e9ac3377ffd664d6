#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace plaka {

//! The module home: the frame titled "plaka" (page "home"). Its navigation adds a plate
//! ("plaka_ekle", behind "plakaEkleGuncelle"; a stored one refreshes the counts), looks one up
//! ("plaka_sorgula") and opens the report ("plaka_raporu"), both behind "plakalar"; its body is
//! the counts of the selected branch and the module's introduction (`PlakaContentPage`), or the
//! not-authorised panel without "homeContent".
class PlakaHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit PlakaHomePage(QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace plaka
