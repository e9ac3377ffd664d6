#include "module/market/view/page/market_home_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/market/market_constants.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "shell/not_built_panel.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"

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

MarketHomePage::MarketHomePage(OpenSale openSale, QWidget *parent)
    : QWidget(parent)
    , m_openSale(openSale ? std::move(openSale) : OpenSale(&mhOpenSaleRoute))
{
    setObjectName(QStringLiteral("marketHomePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = build();
    if (m_page)
        layout->addWidget(m_page);
}

MarketHomePage::~MarketHomePage()
{
    // The frame calls back into this object; it goes first.
    delete m_page;
}

QString MarketHomePage::moduleName() const
{
    return kModuleName;
}

QString MarketHomePage::titleKey() const
{
    return kHomeTitleKey;
}

std::optional<QString> MarketHomePage::pagePermissionKey() const
{
    return QString(kHomePermission);
}

QList<QWidget *> MarketHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<MarketHomePage> self(this);
    auto *button = new widget::SPageNavButtonSecondary(
        {.label = core::Lang::txt(kSaleEntryKey),
         .icon = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("qr_code_scanner"))},
         .onTab = [self, guard](bool, const QString &) {
             if (self && guard)
                 self->m_openSale(guard);
         }});
    button->setObjectName(kSaleEntryKey);
    // Only administrators and cashiers sell; a manager who is neither does not see the till.
    auto *item = new shell::CorePageNavItem(button, [] {
        return !core::AccountService::isAdmin() && !core::AccountService::isCashier();
    });
    item->setObjectName(kSaleEntryKey);
    return {item};
}

QWidget *MarketHomePage::body(core::Context, core::BranchSelectorKey)
{
    if (isNotAuthorized(kHomeContentPermission))
        return new QWidget;
    return shell::notBuiltPanel(core::Lang::txt(kHomeTitleKey));
}

} // namespace market
