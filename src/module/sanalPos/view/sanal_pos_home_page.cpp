/*
 * Builds the navigation of the virtual POS home inside the module frame. `navigationItems` makes
 * two accordions and then three single buttons, from rows that tie a page to its permission code
 * and icon. Caption and target both follow from the `SanalPosPage` value, so a new entry is one
 * row here plus its place in the page table. A tap ends in `openSanalPosPage`.
 */
#include "module/sanalPos/view/sanal_pos_home_page.h"

#include "core/i18n/lang.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "module/sanalPos/view/sanal_pos_pages.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QPointer>

namespace sanalPos {

namespace {

// The code and the icon are views that own nothing, so a row must point at literals or constants
// that last for the whole run.
struct Entry
{
    SanalPosPage page;
    QLatin1StringView code;
    const char *icon;
};

} // namespace

SanalPosHomePage::SanalPosHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("sanalPosHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // Called here because virtual calls from the base constructor would not yet reach this class's
    // `navigationItems` and `body`.
    mountFrame(this);
}

QList<QWidget *> SanalPosHomePage::navigationItems(core::Context context)
{
    // Taps come long after this call. If the context is gone by then, the pointer is null and
    // `openSanalPosPage` returns without opening anything.
    const QPointer<QWidget> guard(context);
    const QPointer<SanalPosHomePage> self(this);
    const QString forward = forwardGlyphName();
    QList<QWidget *> items;
    const auto accordion = [&](const QString &key, std::initializer_list<Entry> entries) {
        QList<widget::AccordionMenuItem> menuItems;
        for (const Entry &entry : entries) {
            // The page and the predicate are copied into the closures, since `entries` and the
            // loop variable do not outlive this call.
            const SanalPosPage opens = entry.page;
            const core::Predicate hidden = hiddenWithout(entry.code);
            // The predicate answers "hidden" while the menu asks "visible", hence the negation. It
            // is evaluated each time the menu asks, not once here.
            menuItems.append({.label = core::Lang::txt(sanalPosPageTitle(opens)),
                              .icon = widget::materialGlyph(QLatin1String(entry.icon)),
                              .onTap = [guard, opens] { openSanalPosPage(guard, opens); },
                              .isVisible = [hidden] { return !hidden(); }});
        }
        auto *menu = new shell::AccordionMenu(
            core::Lang::txt(key), widget::materialGlyph(forward),
            widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(menuItems), true);
        menu->setObjectName(key);
        // The accordion is never hidden itself; it shows only the entries its user may open.
        auto *item = new shell::CorePageNavItem(menu, core::neverHidden);
        item->setObjectName(key);
        items.append(item);
    };
    // The three link lists share one permission and so appear together, while creating a link has
    // its own. A user with only the list permission sees three entries and no "add".
    accordion(QStringLiteral("odeme_linkleri"),
              {{SanalPosPage::yeniOdemeLink, perm::sanalPosOdemeLinkDuzenleme, "add"},
               {SanalPosPage::aktifOdemeLinkleri, perm::sanalPosOdemeLinkleri, "link"},
               {SanalPosPage::tamamlananOdemeLinkleri, perm::sanalPosOdemeLinkleri, "link"},
               {SanalPosPage::gecersizOdemeLinkleri, perm::sanalPosOdemeLinkleri, "link"}});
    accordion(QStringLiteral("tekrarli_odeme"),
              {{SanalPosPage::yeniTekrarliOdeme, perm::sanalPosTekrarliOdemeDuzenle, "add"},
               {SanalPosPage::aktifOdemeler, perm::sanalPosTekrarliOdemeler, "list"},
               {SanalPosPage::basarisizOdemeler, perm::sanalPosTekrarliOdemeler, "list"},
               {SanalPosPage::iptalIslemler, perm::sanalPosTekrarliOdemeler, "list"},
               {SanalPosPage::tamamlananIslemler, perm::sanalPosTekrarliOdemeler, "list"}});
    for (const Entry &entry :
         {Entry{SanalPosPage::islemDokumu, perm::sanalPosIslemDokumu, "list"},
          Entry{SanalPosPage::loglar, perm::sanalPosLoglari, "list"},
          Entry{SanalPosPage::sanalPoslar, perm::sanalPosDuzenle, "settings"}}) {
        const SanalPosPage opens = entry.page;
        const QString key = sanalPosPageTitle(opens);
        auto *button = new widget::SPageNavButton(
            core::Lang::txt(key), widget::materialGlyph(QLatin1String(entry.icon)),
            [guard, opens](bool, const QString &) { openSanalPosPage(guard, opens); });
        button->setObjectName(key);
        // Unlike an accordion, a single button is hidden as a whole, by the item that wraps it.
        // Button and item carry the same object name, so a lookup by name has to give the type as
        // well.
        auto *item = new shell::CorePageNavItem(button, hiddenWithout(entry.code));
        item->setObjectName(key);
        items.append(item);
    }
    return items;
}

QWidget *SanalPosHomePage::body(core::Context, core::BranchSelectorKey)
{
    return new shell::NoAuthContent;
}

} // namespace sanalPos
