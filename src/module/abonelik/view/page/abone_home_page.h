#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace abonelik {

class AboneHomePageContent;

//! `AboneHomePage`: the membership module's home. The module frame with the thirteen report
//! entries (the movements first, in the secondary colour), each shown only with its permission,
//! asked at every build, beside the dashboard, or the not-authorised panel without
//! "homeContent". An entry opens its report without the frame's app bar.
class AboneHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Builds the page behind an entry by its title key.
    using PageFactory = std::function<QWidget *(const QString &titleKey)>;

    //! One navigation entry: its label (and title) key and the permission that shows it.
    struct Entry
    {
        const char *titleKey;
        const char *permission;
    };
    //! The entries in their order.
    static const QList<Entry> &entries();

    //! Without a factory: the module's own pages (`createAbonelikPage`).
    explicit AboneHomePage(PageFactory pages = {}, QWidget *parent = nullptr);

    //! One `shell::CorePageNavItem` per entry, named by its title key.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The dashboard, or the not-authorised panel without "homeContent".
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! The title keys of the entries the signed-in user sees now.
    QStringList visibleEntries() const;
    //! Opens the report of entry `titleKey` over `context`, titled with its translation.
    void openEntry(const QString &titleKey, core::Context context);
    //! The dashboard the frame shows now (null without "homeContent" or before the first build).
    AboneHomePageContent *content() const;

private:
    PageFactory m_pageFactory;
    QPointer<QWidget> m_body;
};

} // namespace abonelik
