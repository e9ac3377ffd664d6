/*
 * Fills the module's home frame with its navigation entries and its body. The constructor gives
 * the frame its names and permission and then mounts it; `navigationItems` and `body` supply the
 * parts. Permissions are applied in two ways: an entry carries a check to be asked later, while
 * the body is chosen at the moment it is made.
 */
#include "module/evraktakip/view/pages/evrak_takip_home_page.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/view/evraktakip_pages.h"
#include "module/evraktakip/view/pages/evrak_takip_home_content.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QPointer>

namespace evraktakip {

EvrakTakipHomePage::EvrakTakipHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("evrakTakipHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kTumIslemGroup),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // Stands in this constructor because virtual calls made while the base class is being
    // constructed would not reach the overrides below.
    mountFrame(this);
}

QList<QWidget *> EvrakTakipHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<EvrakTakipHomePage> self(this);
    QList<QWidget *> items;
    for (const auto &[page, icon] :
         {std::pair{EvrakTakipPage::ozelKodlar, "note_add"},
          std::pair{EvrakTakipPage::sablonlar, "note_add"},
          std::pair{EvrakTakipPage::dosyasiEksikEvraklar, "format_list_bulleted"},
          std::pair{EvrakTakipPage::suresiDolanEvraklar, "note_add"},
          std::pair{EvrakTakipPage::evrakUyarilari, "note_add"}}) {
        // A plain copy for the lambda, since structured bindings cannot be captured portably
        // before C++20.
        const EvrakTakipPage opens = page;
        // One route name serves as text key of the caption and page title and as object name of
        // button and item, so renaming a route changes all of them.
        const QString name = evrakTakipRouteName(opens);
        const QString code = evrakTakipPagePermission(opens);
        auto *button = new widget::SPageNavButton(
            core::Lang::txt(name), widget::materialGlyph(QString::fromLatin1(icon)),
            [guard, opens, name](bool, const QString &) {
                openEvrakTakipPage(guard, opens, core::Lang::txt(name));
            });
        button->setObjectName(name);
        // The check returns true for "not allowed". Once the page is gone it also returns true, so
        // the entry counts as refused instead of reaching a destroyed object.
        auto *item = new shell::CorePageNavItem(
            button, [self, code] { return !self || self->isNotAuthorized(code); });
        item->setObjectName(name);
        items.append(item);
    }
    return items;
}

QWidget *EvrakTakipHomePage::body(core::Context, core::BranchSelectorKey key)
{
    // The check runs once per call: a permission that changes later has no effect on a body
    // already made. `key` is moved only on the allowed path.
    if (isNotAuthorized(QString(perm::homeContent)))
        return new shell::NoAuthContent;
    return new EvrakTakipHomePageContent(std::move(key));
}

} // namespace evraktakip
