#pragma once

#include "core/page/page_types.h"
#include "page/page_mixin.h"

#include <QWidget>

namespace mobil {

//! The mobile-app home: the module frame titled "mobil_home" under "home". Its navigation
//! opens the slides, announcements and settings, each by its permission; its body is the
//! placeholder for every user.
class MobilHomePage final : public QWidget, public core::PageMixin
{
    Q_OBJECT
public:
    explicit MobilHomePage(QWidget *parent = nullptr);
    ~MobilHomePage() override;

    QString moduleName() const override;
    QString titleKey() const override;
    std::optional<QString> pagePermissionKey() const override;
    //! `shell::CorePageNavItem`s named "slayt", "duyurular" and "ayarlar".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

} // namespace mobil
