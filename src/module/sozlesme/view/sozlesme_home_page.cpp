/*
 * Fills the module home frame with navigation buttons for the contract lists. The constructor
 * passes the names and the permission to the base class and mounts the frame; navigationItems()
 * supplies the buttons and body() the content. Each button carries its own hide predicate, and a
 * click goes through openSozlesmePage().
 */
#include "module/sozlesme/view/sozlesme_home_page.h"

#include "core/i18n/lang.h"
#include "module/sozlesme/sozlesme_constants.h"
#include "module/sozlesme/sozlesme_permissions.h"
#include "module/sozlesme/view/sozlesme_pages.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QPointer>

namespace sozlesme {

SozlesmeHomePage::SozlesmeHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("sozlesmeHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // Called here and not left to the base constructor: virtual calls made while the base is being
    // built would not reach this class's overrides.
    mountFrame(this);
}

QList<QWidget *> SozlesmeHomePage::navigationItems(core::Context context)
{
    // A click can come long after this call, when the context may be gone. The closures keep this
    // guarded pointer, and openSozlesmePage() does nothing when it is null.
    const QPointer<QWidget> guard(context);
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        items.append(navItem(button, name, std::move(hide)));
    };
    // The first string is both the label's language key and the item's object name. It is not
    // always the page's own key: the approved list is "onaylanmis_sozlesmeler" here but
    // "onaylanan_sozlesmeler" in sozlesmePageKey().
    for (const auto &[key, icon, code, page] :
         {std::tuple{"onaylanmis_sozlesmeler", "check_circle", perm::onaylananSozlesmeler,
                     SozlesmePage::onaylanan},
          std::tuple{"onaylanmamis_paket_sozlesmeler", "warning", perm::onaylanmamisSozlesmeler,
                     SozlesmePage::onaylanmamisPaket},
          std::tuple{"onaylanmamis_sozlesmeler", "warning", perm::onaylanmamisSozlesmeler,
                     SozlesmePage::onaylanmamis}}) {
        // A plain copy for the closure to capture by value, since the binding refers into the
        // loop's temporary list.
        const SozlesmePage opens = page;
        add(new widget::SPageNavButton(
                core::Lang::txt(QLatin1String(key)), widget::materialGlyph(QLatin1String(icon)),
                [guard, opens](bool, const QString &) { openSozlesmePage(guard, opens); }),
            QLatin1String(key), hiddenWithout(code));
    }
    add(new widget::SPageNavButtonSecondary(
            {.label = core::Lang::txt(QStringLiteral("sozlesmeler")),
             .icon = widget::materialGlyph(QStringLiteral("settings")),
             .onTab =
                 [guard](bool, const QString &) {
                     openSozlesmePage(guard, SozlesmePage::sozlesmeler);
                 }}),
        QStringLiteral("sozlesmeler"), hiddenWithout(perm::sozlesmeler));
    return items;
}

QWidget *SozlesmeHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The module's work is reached through the navigation; the body is the banner.
    return new shell::NoAuthContent;
}

} // namespace sozlesme
