/*
 * Builds the entry-control menu beside a dashboard and opens the page behind whichever entry is
 * clicked. A table of nine entries and a two-entry group supply the keys; each key is both
 * translated for the label and passed to the page factory. Clicks end in openEntry, which asks
 * that factory for the page and hands it to the page manager. Both factories can be replaced
 * through the constructor, which mounts the frame only after they are set. Permissions decide
 * which items are hidden and whether body gives the dashboard or a refusal panel.
 */
#include "module/geciskontrol/view/page/gecis_kontrol_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_content.h"
#include "module/geciskontrol/view/page/geciskontrol_pages.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <array>

namespace geciskontrol {

namespace {

using core::Lang;

// The arrow of a closed group and of its entries points along the reading direction.
QString ghForwardIcon()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

// One menu entry: its label key (also the key of the page it opens), whether it is drawn as the
// secondary button, its icon, whether the page brings its own app bar, and its permission.
struct GhEntry
{
    QLatin1StringView key;
    bool secondary;
    QLatin1StringView icon;
    // The same value goes to the page factory and to PageOptions::noAppBar, so page and frame are
    // told the same about who draws the bar.
    bool ownAppBar;
    QLatin1StringView permission;
};

constexpr QLatin1StringView kGhList{"format_list_bulleted"};

// Menu items are made in this order. With an array size above the number of rows, the rest would
// be empty entries, and navigationItems would still make buttons of them.
constexpr std::array<GhEntry, 9> kGhEntries{{
    {QLatin1StringView("tum_gecisler"), true, kGhList, true, perm::turnikeGecisleri},
    {QLatin1StringView("devamsizliklar"), false, kGhList, true, perm::turnikeGecisleri},
    {QLatin1StringView("basarisiz_gecis_denemeleri"), false, kGhList, true, perm::turnikeGecisleri},
    {QLatin1StringView("mesleklerden_gecisler"), false, kGhList, true, perm::turnikeGecisleri},
    {QLatin1StringView("gruplardan_gecisler"), false, kGhList, true, perm::turnikeGecisleri},
    {QLatin1StringView("personel_gecisleri"), false, kGhList, true, perm::personelGecisler},
    {QLatin1StringView("gecis_engellemesi_olanlar"), false, kGhList, true, perm::gecisEngelemeleri},
    {QLatin1StringView("gun_istatistigi"), false, QLatin1StringView("auto_awesome"), false,
     perm::gecisGunIst},
    {QLatin1StringView("turnike_ayarlari"), true, QLatin1StringView("settings"), false,
     perm::turnikeAyarGuncelle},
}};

// The group of turnstile parameters. Its key is not one the module declares: only
// administrators, managers, the whole-module grant and accounts holding it see the group.
constexpr QLatin1StringView kGhParametreler{"parametreler"};
constexpr QLatin1StringView kGhParametrelerPermission{"turnikeVeKiosklar"};
// Both keys need a branch in createGecisKontrolPage, which otherwise answers with the not-built
// panel.
constexpr std::array<QLatin1StringView, 2> kGhParametrelerEntries{
    QLatin1StringView("yeni_turnike"), QLatin1StringView("turnike_sistem_duzenleme")};

// Whether menu entry `key` opens a page that brings its own app bar.
bool ghOwnAppBar(const QString &key)
{
    for (const GhEntry &entry : kGhEntries) {
        if (key == entry.key)
            return entry.ownAppBar;
    }
    // Group entries such as "yeni_turnike" are not in the table and end here, so they open under
    // the frame's bar.
    return false;
}

} // namespace

GecisKontrolHomePage::GecisKontrolHomePage(BodyFactory body, PageFactory pages, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("gecisKontrolHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kModuleName)},
                            parent)
    , m_bodyFactory(std::move(body))
    , m_pageFactory(std::move(pages))
{
    if (!m_bodyFactory)
        m_bodyFactory = [](core::BranchSelectorKey key) {
            return new GecisKontrolHomeContent(key);
        };
    if (!m_pageFactory)
        m_pageFactory = &createGecisKontrolPage;
    // Comes last because body calls m_bodyFactory, and an empty std::function would throw if the
    // frame asked for its body earlier.
    mountFrame(this);
}

QList<QWidget *> GecisKontrolHomePage::navigationItems(core::Context context)
{
    // A click can come after the page or the context widget is destroyed. Both QPointers are null
    // by then, and the handler does nothing.
    const QPointer<QWidget> guard(context);
    const QPointer<GecisKontrolHomePage> self(this);
    const auto opener = [guard, self](const QString &key) {
        return [guard, self, key] {
            if (self && guard)
                self->openEntry(key, guard);
        };
    };

    QList<QWidget *> items;
    const auto addItem = [&items](const QString &key, QWidget *child, core::Predicate isHide) {
        child->setObjectName(key);
        auto *item = new shell::CorePageNavItem(child, std::move(isHide));
        item->setObjectName(key);
        items.append(item);
    };

    for (const GhEntry &entry : kGhEntries) {
        const QString key(entry.key);
        const QString permission(entry.permission);
        const widget::IconData icon = widget::materialGlyph(QString(entry.icon));
        widget::PageNavButtonBase::OnTab onTab = [open = opener(key)](bool, const QString &) {
            open();
        };
        QWidget *button = nullptr;
        if (entry.secondary)
            button = new widget::SPageNavButtonSecondary(
                {.label = Lang::txt(key), .icon = icon, .onTab = std::move(onTab)});
        else
            button = new widget::SPageNavButton(Lang::txt(key), icon, std::move(onTab));
        // The permission is captured by value because the loop's string is gone when the predicate
        // runs; a true result hides the item.
        addItem(key, button, [this, permission] { return isNotAuthorized(permission); });
    }

    QList<widget::AccordionMenuItem> parameters;
    for (const QLatin1StringView entry : kGhParametrelerEntries) {
        const QString key(entry);
        parameters.append({.label = Lang::txt(key),
                           .icon = widget::materialGlyph(ghForwardIcon()),
                           .onTap = opener(key)});
    }
    auto *accordion = new shell::AccordionMenu(
        Lang::txt(QString(kGhParametreler)), widget::materialGlyph(ghForwardIcon()),
        widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(parameters));
    const QString groupPermission(kGhParametrelerPermission);
    addItem(QString(kGhParametreler), accordion,
            [this, groupPermission] { return isNotAuthorized(groupPermission); });
    return items;
}

QWidget *GecisKontrolHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    if (isNotAuthorized(QString(perm::homeContent))) {
        // The application may have set no such factory; an empty widget then stands in, so the
        // frame still gets a body.
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        built = factory ? factory() : new QWidget;
    } else {
        built = m_bodyFactory(key);
    }
    m_body = built;
    return built;
}

void GecisKontrolHomePage::openEntry(const QString &key, core::Context context)
{
    // Tested before the factory runs, so no page is built that nobody would show or delete.
    if (!context)
        return;
    // For "tum_gecisler" this is true: the frame's bar is switched off and no title is set. For
    // "gun_istatistigi" it is false, and the title is the translated key.
    const bool ownAppBar = ghOwnAppBar(key);
    QWidget *page = m_pageFactory(key, ownAppBar);
    core::PageOptions options;
    options.noAppBar = ownAppBar;
    // A page that brings its own app bar carries its own title.
    if (!ownAppBar)
        options.title = Lang::txt(key);
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, while captures would die with the temporary lambda although the
    // coroutine may still be suspended.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open entry-control page");
}

} // namespace geciskontrol
