/*
 * Fills the module frame of the vending home with its navigation and its body. The constructor
 * gives the frame its name, title key and permission and then mounts it; navigationItems and body
 * are the overrides that supply the contents. Entries are hidden by permission predicates instead
 * of being left out, and a tap goes through openOtomatPage with a guarded context, so a tap after
 * that widget is gone opens nothing.
 */
#include "module/otomat/view/otomat_home_page.h"

#include "core/i18n/lang.h"
#include "module/otomat/otomat_constants.h"
#include "module/otomat/otomat_permissions.h"
#include "module/otomat/view/otomat_home_content.h"
#include "module/otomat/view/otomat_pages.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QPointer>

namespace otomat {

// The permission given here is for the page as a whole; the body checks a second one of its own
// before it builds the remote vend.
OtomatHomePage::OtomatHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("otomatHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // Mounted from this constructor, not the base's: only now do virtual calls reach the overrides
    // below.
    mountFrame(this);
}

QList<QWidget *> OtomatHomePage::navigationItems(core::Context context)
{
    // The button callbacks run long after this call returns, so they hold a pointer that turns
    // null with the widget.
    const QPointer<QWidget> guard(context);
    const QPointer<OtomatHomePage> self(this);
    const QString forward = forwardGlyphName();
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        items.append(navItem(button, name, std::move(hide)));
    };

    add(new widget::SPageNavButtonSecondary(
            {.label = core::Lang::txt(QStringLiteral("raf_duzenleme")),
             .icon = widget::materialGlyph(QStringLiteral("auto_fix_high")),
             .onTab =
                 [guard](bool, const QString &) {
                     openOtomatPage(guard, OtomatPage::rafAyarlari);
                 }}),
        QStringLiteral("raf_duzenleme"), hiddenWithout(perm::otomatRafDuzenle));
    for (const auto &[key, code, page] :
         {std::tuple{"otomat_satislari", perm::otomatSatislari, OtomatPage::satislar},
          std::tuple{"otomat_satis_ozeti", perm::otomatSatisOzeti, OtomatPage::satisOzeti},
          std::tuple{"otomat_loglari", perm::otomatLoglari, OtomatPage::loglar}}) {
        // The lambda keeps its own copy of the page, since the loop's table no longer exists when
        // the button is tapped.
        const OtomatPage opens = page;
        add(new widget::SPageNavButton(
                core::Lang::txt(QLatin1String(key)),
                widget::materialGlyph(QStringLiteral("format_list_bulleted")),
                [guard, opens](bool, const QString &) { openOtomatPage(guard, opens); }),
            QLatin1String(key), hiddenWithout(code));
    }

    QList<widget::AccordionMenuItem> settings;
    for (const auto &[key, code, page] :
         {std::tuple{"otomat_urun_grubu", perm::otomatUrunGrubu, OtomatPage::urunGrubu},
          std::tuple{"otomatlar", perm::otomatlar, OtomatPage::otomatlar},
          std::tuple{"otomat_raflar_config", perm::otomatRaflarConfig, OtomatPage::raflarConfig}}) {
        const OtomatPage opens = page;
        // The predicate answers "hide" while a menu entry asks "show", hence the negation below.
        // It is evaluated when the menu asks, not fixed here.
        const core::Predicate hidden = hiddenWithout(code);
        settings.append({.label = core::Lang::txt(QLatin1String(key)),
                         .icon = widget::materialGlyph(forward),
                         .onTap = [guard, opens] { openOtomatPage(guard, opens); },
                         .isVisible = [hidden] { return !hidden(); }});
    }
    auto *menu = new shell::AccordionMenu(core::Lang::txt(QStringLiteral("ayarlar")),
                                          widget::materialGlyph(QStringLiteral("settings")),
                                          widget::materialGlyph(QStringLiteral("arrow_downward")),
                                          std::move(settings), true);
    menu->setObjectName(QStringLiteral("ayarlar"));
    // The accordion is never hidden itself, also when none of its entries is shown.
    auto *settingsItem = new shell::CorePageNavItem(menu, core::neverHidden);
    settingsItem->setObjectName(QStringLiteral("ayarlar"));
    items.append(settingsItem);
    return items;
}

QWidget *OtomatHomePage::body(core::Context, core::BranchSelectorKey key)
{
    // Without this permission the content widget is never created, so the selector key is dropped
    // and only the panel appears.
    if (isNotAuthorized(QString(perm::homeContent)))
        return new shell::NoAuthContent;
    return new OtomatHomePageContent(std::move(key));
}

} // namespace otomat
