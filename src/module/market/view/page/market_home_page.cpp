/*
 * Builds the shop's home: a framed page whose navigation leads to the till, the reports and the
 * settings, and whose body is the dashboard. The constructor settles how the till opens and then
 * mounts the frame, for which navigationItems and body supply the parts. Taps come long after the
 * entries are built, so their callbacks hold guarded pointers to the page or the context and do
 * nothing once the one they need is gone. The till goes through the stored callback, the other
 * entries through openMarketPage by key.
 */
#include "module/market/view/page/market_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/market/market_constants.h"
#include "module/market/view/page/market_home_content.h"
#include "module/market/view/page/market_pages.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace market {

namespace {

// The point of sale over the shell's root context when there is one, else over the entry's.
void mhOpenSaleRoute(core::Context context)
{
    QWidget *root = core::Manager::mainContext();
    const QPointer<QWidget> from(root ? root : context);
    if (!from)
        return;
    // The lambda captures nothing and takes the pointer as a parameter: parameters are copied into
    // the coroutine's frame, while captures would die with this temporary lambda at the end of the
    // statement, before a suspended coroutine resumes.
    core::fireAndForget(
        [](QPointer<QWidget> from) -> QCoro::Task<> {
            if (!from)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openNamedPage(
                from, QString(kSaleRouteName), core::PageOptions{.title = {}, .noAppBar = true});
            co_await std::move(opened);
        }(from),
        "open point of sale");
}

} // namespace

// An empty openSale falls back to mhOpenSaleRoute, so m_openSale is always callable and the tap
// need not test it.
MarketHomePage::MarketHomePage(OpenSale openSale, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("marketHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kHomeTitleKey),
                             .permission = QString(kHomePermission)},
                            parent)
    , m_openSale(openSale ? std::move(openSale) : OpenSale(&mhOpenSaleRoute))
{
    // Mounted in this constructor's body, not earlier: by now m_openSale is set and virtual calls
    // reach this class's overrides.
    mountFrame(this);
}

QList<QWidget *> MarketHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<MarketHomePage> self(this);
    auto *button = new widget::SPageNavButtonSecondary(
        {.label = core::Lang::txt(kSaleEntryKey),
         .icon = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("qr_code_scanner"))},
         .onTab = [self, guard](bool, const QString &) {
             // Both are needed: the page owns the callback, the context is what the till opens
             // over.
             if (self && guard)
                 self->m_openSale(guard);
         }});
    button->setObjectName(kSaleEntryKey);
    // Only administrators and cashiers sell; a manager who is neither does not see the till.
    auto *item = new shell::CorePageNavItem(button, [] {
        // The predicate tells when to hide. For a cashier who is no administrator it gives true &&
        // false, so the entry stays.
        return !core::AccountService::isAdmin() && !core::AccountService::isCashier();
    });
    item->setObjectName(kSaleEntryKey);
    QList<QWidget *> items{item};

    // Each entry opens its page by key, without the framework's title or app bar.
    const auto entries = [self,
                          guard](std::initializer_list<std::pair<const char *, const char *>> keys,
                                 const QString &icon) {
        QList<widget::AccordionMenuItem> list;
        for (const auto &[key, permission] : keys) {
            const QString page = QLatin1String(key);
            const QString code = QLatin1String(permission);
            // Here true means shown, the reverse of the hide predicate above. The permission is
            // asked at each call of isVisible, not fixed now, and a destroyed page counts as not
            // visible.
            list.append(
                {.label = core::Lang::txt(page),
                 .icon = widget::IconData{tmpl::MaterialIcon::codePoint(icon)},
                 .onTap = [guard, page] { openMarketPage(guard, page); },
                 .isVisible = [self, code] { return self && !self->isNotAuthorized(code); }});
        }
        return list;
    };
    const QString forward = forwardGlyphName();
    const widget::IconData closed{tmpl::MaterialIcon::codePoint(forward)};
    const widget::IconData open{tmpl::MaterialIcon::codePoint(QStringLiteral("arrow_downward"))};
    // Each pair is a page key and the permission that shows it. The key must be one
    // createMarketPage knows, else the tap opens nothing.
    auto *reports =
        new shell::AccordionMenu(core::Lang::txt(QStringLiteral("raporlama")), closed, open,
                                 entries({{"market_nakit_akisi", "marketNakitAkisi"},
                                          {"market_satislari", "marketSatislari"},
                                          {"market_alimlari", "marketAlimlari"},
                                          {"urun_satis_ozeti", "marketStokOzet"}},
                                         QStringLiteral("format_list_bulleted")),
                                 true);
    reports->setObjectName(QStringLiteral("raporlama"));
    auto *reportItem = new shell::CorePageNavItem(reports, core::neverHidden);
    reportItem->setObjectName(QStringLiteral("raporlama"));
    items.append(reportItem);

    // The settings only for an account whose confirmation let it see them; a missing flag hides.
    const auto &account = core::AppContext::instance().currentAccount;
    // Decided once per call, unlike the predicates above; without a current account the group is
    // left out too.
    if (account && !account->hideProfileConfig) {
        QList<widget::AccordionMenuItem> settings =
            entries({{"urun_gruplari", "marketKategoriDuzenle"}}, forward);
        // A second call because one call gives all its entries the same icon.
        settings.append(entries({{"kasiyerler", "kasiyerDuzenle"}}, QStringLiteral("person")));
        auto *menu = new shell::AccordionMenu(
            core::Lang::txt(QStringLiteral("ayarlar")),
            widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("settings"))}, open,
            std::move(settings), true);
        menu->setObjectName(QStringLiteral("ayarlar"));
        auto *settingsItem = new shell::CorePageNavItem(menu, core::neverHidden);
        settingsItem->setObjectName(QStringLiteral("ayarlar"));
        items.append(settingsItem);
    }
    return items;
}

// The result is a widget in both cases, never null; without the permission no dashboard is created
// at all.
QWidget *MarketHomePage::body(core::Context, core::BranchSelectorKey key)
{
    if (isNotAuthorized(kHomeContentPermission))
        return new QWidget;
    return new MarketHomePageContent(std::move(key));
}

} // namespace market
