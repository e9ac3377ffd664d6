#pragma once

#include "shell/module_home_page.h"

#include <QWidget>
#include <functional>

namespace tavelo {

//! The module home page ("studyo_yonetim"): the frame with two navigation groups, the reports
//! ("raporlar") and the studio settings ("ayarlar"), each item behind its own key and opening a
//! named page of the module. The body is the placeholder content for everyone.
class TaveloHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Opens a named page: the context, the name and whether it goes without the frame's bar.
    using NamedOpener = std::function<void(core::Context, const QString &, bool noAppBar)>;

    explicit TaveloHomePage(NamedOpener opener = {}, QWidget *parent = nullptr);

    //! The two groups; a group whose items are all hidden is hidden itself.
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! The labels of the items a user sees now, group by group ("raporlar", "ayarlar").
    QStringList visibleItems(const QString &group) const;

private:
    NamedOpener m_opener;
};

} // namespace tavelo
