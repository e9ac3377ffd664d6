/*
 * Turns one fixed table of rows into the module's navigation buttons and the pages behind them.
 * navigationItems builds a button for each row, and a tap passes the row's key and the context to
 * the stored opener. The default opener finds the row again, has createIntelligencePage make the
 * widget and hands it to the page manager in a detached coroutine. The key therefore ties button,
 * title and page together, and a key outside the table opens nothing through that path.
 */
#include "module/intelligence/view/page/intelligence_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/intelligence/intelligence_constants.h"
#include "module/intelligence/public/intelligence_pages.h"
#include "module/intelligence/view/dataset/dataset_page.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/display/placeholder_box.h"

#include <QPointer>
#include <QVBoxLayout>
#include <array>

namespace intelligence {

namespace {

using core::Lang;

struct HomeItem
{
    // Read three ways: as the translation key of the title, as the page key given to the opener,
    // and as the value homeItem compares.
    QLatin1StringView key;
    const char *icon;
    QLatin1StringView permission;
    //! The page brings its own bar (the report pages); the others get the frame's.
    bool ownAppBar;
    const char *objectName;
};

// The buttons appear in this order. The size is written out, so a new row needs the 6 raised too;
// with fewer rows than the size, the rest would be filled with null icons and empty keys.
constexpr std::array<HomeItem, 6> kHomeItems{{
    {page::dataset, "storage", perm::datasetView, true, "datasetPage"},
    {page::workflow, "auto_mode", perm::workflowView, true, "workflowPage"},
    {page::events, "flash_on", perm::eventView, false, "eventMonitorPage"},
    {page::insights, "insights", perm::insightView, false, "insightDashboardPage"},
    {page::automationLogs, "history", perm::workflowLogs, false, "workflowLogPage"},
    {page::apiLogs, "api", perm::apiLogs, false, "apiLogPage"},
}};

// The pointer leads into the static table, so it stays valid and must not be deleted; an unknown
// key gives null.
const HomeItem *homeItem(const QString &key)
{
    for (const HomeItem &item : kHomeItems)
        if (item.key == key)
            return &item;
    return nullptr;
}

void openHomeItem(const QString &key, core::Context context)
{
    const HomeItem *item = homeItem(key);
    if (!context || !item)
        return;
    core::PageOptions options;
    options.title = Lang::txt(key);
    options.noAppBar = item->ownAppBar;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame and survive a suspension, while captures would go with the temporary
    // lambda.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(createIntelligencePage(key), QPointer<QWidget>(context), options),
        "open intelligence page");
}

} // namespace

QWidget *createIntelligencePage(const QString &key)
{
    // Datasets and workflows are matched before the table lookup because both have rows there too
    // and would otherwise come out as placeholders.
    if (key == page::dataset)
        return new DatasetPage;
    if (key == page::workflow)
        return createWorkflowPage();
    const HomeItem *item = homeItem(key);
    return item ? new PlaceholderPage(QString::fromLatin1(item->objectName)) : nullptr;
}

PlaceholderPage::PlaceholderPage(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new widget::PlaceholderBox(this));
}

IntelligenceHomePage::IntelligenceHomePage(IntelligencePageOpener opener, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("intelligenceHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey)},
                            parent)
    , m_opener(opener ? std::move(opener) : IntelligencePageOpener(&openHomeItem))
{
    // Called in the body, when m_opener is already set and this class's overrides are in force.
    mountFrame(this);
}

QList<QWidget *> IntelligenceHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    QList<QWidget *> items;
    for (const HomeItem &item : kHomeItems) {
        const QString key(item.key);
        // The handler keeps its own copies of the opener and the key. The guard turns null when
        // the context widget is destroyed, so a late tap does nothing.
        widget::PageNavButtonBase::OnTab onTab = [guard, opener = m_opener, key](bool,
                                                                                 const QString &) {
            if (guard)
                opener(key, guard);
        };
        auto *button = new widget::SPageNavButton(
            Lang::txt(key),
            widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(item.icon))}, onTab);
        items.append(navItem(button, key, hiddenWithout(item.permission)));
    }
    return items;
}

QWidget *IntelligenceHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The module has no dashboard: the body is the same for everyone.
    const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
    return factory ? factory() : new QWidget;
}

} // namespace intelligence
