#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace geciskontrol {

//! The entry-control home page: the module frame with the entry-control menu (the pass reports,
//! the day statistics, the turnstile settings and, under "parametreler", adding a turnstile and
//! the technical turnstile list) beside the dashboard. Every entry follows a permission of the
//! module, tested at every build; the dashboard needs "homeContent".
class GecisKontrolHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Builds the dashboard on the frame's branch-selector key.
    using BodyFactory = std::function<QWidget *(core::BranchSelectorKey)>;
    //! Builds the page behind a menu entry: its key and whether it brings its own app bar.
    using PageFactory = std::function<QWidget *(const QString &key, bool ownAppBar)>;

    //! Without factories: the real dashboard and the module's pages.
    explicit GecisKontrolHomePage(BodyFactory body = {}, PageFactory pages = {},
                                  QWidget *parent = nullptr);

    //! The ten menu entries, each a `shell::CorePageNavItem` whose object name is its label key.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The dashboard, or the not-authorised panel without "homeContent".
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! Opens the page of menu entry `key` over `context`, titled with its translation.
    void openEntry(const QString &key, core::Context context);

    //! The body the frame shows now (null before the first build or once it went).
    QWidget *currentBody() const { return m_body; }

private:
    BodyFactory m_bodyFactory;
    PageFactory m_pageFactory;
    QPointer<QWidget> m_body;
};

} // namespace geciskontrol
