/*
 * Builds the system module's navigation from two tables, one of single pages and one of
 * collapsible groups, whose rows carry a hide test and a page factory. visibleKeys and
 * navigationItems walk both tables in the same order with the same tests, one giving keys and the
 * other widgets. A tap on a row leads to open, which creates the page only then and passes it to
 * the page manager in a detached coroutine. Visibility is not stored here: the tables are made
 * anew for each walk and the tests run during it.
 */
#include "module/brinvale/view/page/sistem_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_pages.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/brinvale_kart_constants.h"
#include "module/brinvale/view/page/kart_bosalt_page.h"
#include "module/brinvale/view/report/log_reports.h"
#include "module/brinvale/view/report/rfid_hareketleri_rapor.h"
#include "module/brinvale/view/report/staff_list_reports.h"
#include "module/brinvale/view/setting/sistem_ayarlari_page.h"
#include "module/brinvale/view/tasarim/tasarim_list.h"
#include "module/brinvale/view/yazici/yazici_ayarlari_page.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QPointer>
#include <QVBoxLayout>

namespace brinvale {

namespace {

// An entry without a hide test counts as shown; calling the empty std::function would throw, so it
// is checked first.
bool shown(const SistemHomeEntry &entry)
{
    return !entry.isHidden || !entry.isHidden();
}

//! Pushes the entry's page over the shell's content (over the whole window when narrow).
void open(const SistemHomeEntry &entry, QWidget *context)
{
    // The factories create their pages without a parent, so from here until the page manager takes
    // it, this function is responsible for the page.
    QWidget *page = entry.page();
    if (!page)
        return;
    // The coroutine lambda captures nothing and gets its values as parameters. Parameters are
    // copied into the coroutine frame, whereas captures would live in the temporary lambda, which
    // is gone once this statement ends, possibly while the coroutine is still suspended.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, bool withAppBar) -> QCoro::Task<> {
            // With no context there is nothing to open the page over, and a page without a parent
            // would leak, so it is deleted.
            if (!context) {
                delete page;
                co_return;
            }
            core::PageOptions options;
            // The option is the reverse of the entry's flag: an entry with withAppBar false, such
            // as "oturum_loglari", opens with noAppBar true.
            options.noAppBar = !withAppBar;
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, context, entry.withAppBar),
        "open system page");
}

} // namespace

SistemHomePage::SistemHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("sistemHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    mountFrame(this);
}

// Each call returns a new list, and the callers run the hide tests, so a changed permission takes
// effect at the next walk. Most tests capture this page, so they must not be called after it is
// destroyed. The order here is the order on screen.
QList<SistemHomeEntry> SistemHomePage::entries() const
{
    // The module's reports and settings pages join this list as they are built.
    return {
        {.labelKey = QStringLiteral("yetkili_bildirimleri"),
         .icon = QStringLiteral("warning"),
         .isHidden = [this] { return isNotAuthorized(QLatin1String("yetkiliBilgilendirmeleri")); },
         .page = [] { return createYetkiliBildirimleriRaporu(); },
         .withAppBar = false,
         .secondary = true},
        {.labelKey = QStringLiteral("oturum_loglari"),
         .icon = QStringLiteral("arrow_forward"),
         .isHidden = [this] { return isNotAuthorized(QLatin1String("oturumLoglari")); },
         .page = [] { return createOturumLoglariRaporu(); },
         .withAppBar = false},
        {.labelKey = QStringLiteral("yetki_loglari"),
         .icon = QStringLiteral("arrow_forward"),
         .isHidden = [this] { return isNotAuthorized(QLatin1String("showAuthLog")); },
         .page = [] { return createYetkiGuncellemeLogRaporu(); },
         .withAppBar = false},
        {.labelKey = QStringLiteral("rfid_kart_bosalt"),
         .icon = QStringLiteral("arrow_forward"),
         .isHidden = [this] { return isNotAuthorized(kRfidBosalt); },
         .page = [] { return createKartBosaltPage(); },
         .withAppBar = true},
        {.labelKey = QStringLiteral("rfid_kart_hareketleri"),
         .icon = QStringLiteral("arrow_forward"),
         .isHidden = [this] { return isNotAuthorized(kRfidHareketleri); },
         .page = [] { return createRfidHareketleriRapor(); },
         .withAppBar = false},
        // The print designs: the list and the editor.
        {.labelKey = QStringLiteral("cikti_tasarimlari"),
         .icon = QStringLiteral("design_services"),
         .isHidden = [this] { return isNotAuthorized(QLatin1String("ciktiTasarimDuzenle")); },
         .page = [] { return tasarim::createCiktiTasarimlari(); },
         .withAppBar = false},
        // The workstation's printer for designs; its settings stay on this computer.
        {.labelKey = QStringLiteral("yazici_ayarlari"),
         .icon = QStringLiteral("print"),
         .isHidden = [this] { return isNotAuthorized(QLatin1String("yaziciAyarlari")); },
         .page = [] { return createYaziciAyarlariPage(); },
         .withAppBar = false},
        // Administrators only, whatever the module's permissions.
        {.labelKey = QStringLiteral("sistem_ayarlari"),
         .icon = QStringLiteral("settings"),
         .isHidden = [] { return !core::AccountService::isAdmin(); },
         .page = [] { return createSistemAyarlariPage(); },
         .withAppBar = true},
    };
}

QList<SistemHomeGroup> SistemHomePage::groups() const
{
    // Makes the rows that differ only in label, permission key and factory. For example, the first
    // one is hidden by kAdminListesi and opens createAdminler(nullptr) without an app bar. The
    // hide test keeps the key as a view, not a copy of its characters, so a key passed here must
    // outlive the returned entries; a constant does.
    const auto staffList = [this](const QString &label, QLatin1StringView key,
                                  QWidget *(*create)(QWidget *)) {
        return SistemHomeEntry{.labelKey = label,
                               .icon = QStringLiteral("person"),
                               .isHidden = [this, key] { return isNotAuthorized(key); },
                               .page = [create] { return create(nullptr); },
                               .withAppBar = false};
    };
    // Bound by reference and captured by reference below, so isPresent looks at the account that
    // is current when it is called, not when the groups were made. With no account the test stops
    // before the dereference and the group is absent.
    const auto &account = core::AppContext::instance().currentAccount;
    return {
        {.labelKey = QStringLiteral("yetkililer"),
         .closedIcon = QStringLiteral("people"),
         .isPresent = [] { return true; },
         .entries =
             {
                 staffList(QStringLiteral("adminler"), kAdminListesi, &createAdminler),
                 staffList(QStringLiteral("personeller"), kPersonelListesi, &createPersoneller),
                 staffList(QStringLiteral("antrenorler"), kAntrenorListesi, &createAntrenorler),
                 staffList(QStringLiteral("kasiyerler"), kKasiyerListesi, &createKasiyerler),
                 // Not a declared key: only administrators, managers and "brinvale-full".
                 staffList(QStringLiteral("panel_yetkilileri"), kPanelYetkilileri,
                           &createPanelYetkileri),
                 staffList(QStringLiteral("api_kullanicilari"), kApiListesi,
                           &createApikullanicilari),
             }},
        {.labelKey = QStringLiteral("ayarlar"),
         .closedIcon = QStringLiteral("settings"),
         // An account without the flag keeps the group hidden.
         .isPresent = [&account] { return account && !account->hideProfileConfig; },
         .entries =
             {
                 {.labelKey = kSubeAyarlari,
                  .icon = QStringLiteral("call_split"),
                  .isHidden =
                      [] {
                          // This permission belongs to the branch module, so it is asked for with
                          // that module's name instead of through isNotAuthorized as in the other
                          // rows. A true result hides the entry.
                          return core::AccountService::yetkiHatasi(kBranchModuleName,
                                                                   QString(kBranchEditPermission));
                      },
                  .page = [] { return branch::createBranchSubeEditPage(nullptr); },
                  .withAppBar = false},
             }},
    };
}

// Gives the same selection as navigationItems but creates no widgets. The two repeat the same
// filters, so a change to one rule has to be made in both to keep them in step.
QStringList SistemHomePage::visibleKeys() const
{
    QStringList keys;
    // Without the home permission the result is empty, even if single entries would pass their own
    // tests.
    if (isNotAuthorized(kHomePermission))
        return keys;
    for (const SistemHomeEntry &entry : entries())
        if (shown(entry))
            keys.append(entry.labelKey);
    for (const SistemHomeGroup &group : groups()) {
        if (!group.isPresent())
            continue;
        // The group's items are collected apart because its heading must come before them but may
        // only be added once at least one is shown. With "adminler" alone visible, "yetkililer"
        // adds "yetkililer" and then "yetkililer/adminler"; with none visible it adds nothing.
        QStringList items;
        for (const SistemHomeEntry &entry : group.entries)
            if (shown(entry))
                items.append(group.labelKey + u'/' + entry.labelKey);
        if (!items.isEmpty())
            keys << group.labelKey << items;
    }
    return keys;
}

// Returns the single buttons first and then one accordion per group. The widgets are created
// without a parent, so the caller has to place them in a parent or delete them.
QList<QWidget *> SistemHomePage::navigationItems(core::Context context)
{
    QList<QWidget *> items;
    for (const SistemHomeEntry &entry : entries()) {
        if (!shown(entry))
            continue;
        // The entry is captured by value because the loop variable refers to a temporary list that
        // is destroyed after the loop, long before a tap.
        const auto onTap = [entry, context](bool, const QString &) { open(entry, context); };
        // The cast gives the conditional a common type: pointers to two sibling button classes do
        // not convert to each other, but both convert to the base.
        widget::PageNavButtonBase *button =
            entry.secondary
                ? static_cast<widget::PageNavButtonBase *>(new widget::SPageNavButtonSecondary(
                      {.label = core::Lang::txt(entry.labelKey),
                       .icon = widget::materialGlyph(entry.icon),
                       .onTab = onTap}))
                : new widget::SPageNavButton(core::Lang::txt(entry.labelKey),
                                             widget::materialGlyph(entry.icon), onTap);
        // The name is the untranslated key, so the button can be found by it in any language.
        button->setObjectName(entry.labelKey);
        items.append(button);
    }
    for (const SistemHomeGroup &group : groups()) {
        if (!group.isPresent())
            continue;
        QList<widget::AccordionMenuItem> groupItems;
        for (const SistemHomeEntry &entry : group.entries) {
            if (!shown(entry))
                continue;
            // The entry is copied here too, for its list is also gone by the time the item is
            // tapped.
            groupItems.append({.label = core::Lang::txt(entry.labelKey),
                               .icon = widget::materialGlyph(entry.icon),
                               .onTap = [entry, context] { open(entry, context); }});
        }
        // The check comes before the accordion is created, so a group with nothing to show leaves
        // no stray widget behind.
        if (groupItems.isEmpty())
            continue;
        auto *accordion = new shell::AccordionMenu(
            core::Lang::txt(group.labelKey), widget::materialGlyph(group.closedIcon),
            widget::materialGlyph(QStringLiteral("keyboard_arrow_down")), groupItems, true);
        accordion->setObjectName(group.labelKey);
        items.append(accordion);
    }
    return items;
}

QWidget *SistemHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The context and the branch key do not affect the content. If no factory is registered, an
    // empty widget is returned, so the result is not null on that path.
    const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
    return factory ? factory() : new QWidget;
}

} // namespace brinvale
