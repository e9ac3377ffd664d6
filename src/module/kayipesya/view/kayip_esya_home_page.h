#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>

namespace kayipesya {

//! The module home: the frame titled "kayip_esya" (page "home"). Its navigation adds a notice
//! ("ilan_ekle", behind "ilanEkleGuncelle"; a stored one refreshes the counts) and opens the
//! report ("kayip_esya_rapor", behind "ilanlar"); its body is the counts of the selected branch
//! (`KayipEsyaPageContent`), or the not-authorised panel without "homeContent".
class KayipEsyaHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit KayipEsyaHomePage(QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace kayipesya
