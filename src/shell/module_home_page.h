#pragma once

// The base of a module's home page: the module frame (`CorePage`) over the page's navigation
// and body, the module, title and permission it is known by, and the pieces its navigation is
// built from.

#include "core/page/page_types.h"
#include "page/page_mixin.h"
#include "widget/button/page_nav_button.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace shell {

//! Who a home page is: its object name, its module, the title's key and the permission of the
//! page itself (none: everybody who reaches it).
struct HomePageIdentity
{
    QString objectName;
    QString moduleName;
    QString titleKey;
    std::optional<QString> permission{};
    std::optional<QString> subTitleKey{};
};

class ModuleHomePage : public QWidget, public core::PageMixin
{
    Q_OBJECT
public:
    ~ModuleHomePage() override;

    QString moduleName() const override { return m_identity.moduleName; }
    QString titleKey() const override { return m_identity.titleKey; }
    std::optional<QString> subTitleKey() const override { return m_identity.subTitleKey; }
    std::optional<QString> pagePermissionKey() const override { return m_identity.permission; }

protected:
    //! The derived page's constructor ends with `mountFrame(this)`: the frame asks it for its
    //! navigation and body at once.
    ModuleHomePage(HomePageIdentity identity, QWidget *parent);

    //! Hides an entry while the signed-in user may not use `code` of the module, and once the
    //! page is gone.
    core::Predicate hiddenWithout(QLatin1StringView code) const;
    //! `button` as a navigation entry (`CorePageNavItem`), both named `name`, hidden by `hide`.
    static QWidget *navItem(QWidget *button, const QString &name, core::Predicate hide);
    //! The glyph name of "forward" in the layout's direction.
    static QString forwardGlyphName();

private:
    HomePageIdentity m_identity;
};

} // namespace shell
