/*
 * Builds the dietitian home menu from one static table of groups, in which each entry joins a page
 * key, an icon and a permission. visibleMenu and navigationItems walk the same table with the same
 * rule for the settings group, so a change to one walk belongs in the other too. A tap runs
 * openEntry, which gets the page from the factory and hands it to the page manager. Permissions
 * are looked up through isNotAuthorized and not stored here.
 */
#include "module/diyetisyen/view/page/diyetisyen_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/view/page/diyetisyen_pages.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <array>

namespace diyetisyen {

namespace {

using core::Lang;

// The key does double duty: it is the translation key of the label and the argument of the page
// factory, so renaming one changes both.
struct DhEntry
{
    QLatin1StringView key;
    QLatin1StringView icon;
    QLatin1StringView permission;
};

// The title is the translation key of the accordion, the object name of its widgets, and the value
// compared with "ayarlar" to find the settings group.
struct DhGroup
{
    QLatin1StringView title;
    QList<DhEntry> entries;
};

// Qt does not mirror a glyph chosen by name, so the icon pointing forward is picked by layout
// direction: arrow_back in a right-to-left layout.
QString dhForwardIcon()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

// Built on the first call and shared by reference afterwards, so the table holds nothing that
// depends on the account or the language. Its order is the order of the menu.
const QList<DhGroup> &dhGroups()
{
    static const QLatin1StringView list{"list"};
    static const QLatin1StringView gear{"settings"};
    static const QList<DhGroup> groups{
        {QLatin1StringView("olcum"),
         {{page::olcumZamaniGelenler, QLatin1StringView("alarm"), perm::olcumRaporlari},
          {page::alinanOlcumler, QLatin1StringView("accessibility"), perm::olcumRaporlari},
          {page::hicOlcumAlmamislar, QLatin1StringView("arrow_forward_ios"),
           perm::olcumRaporlari}}},
        {QLatin1StringView("beslenme"),
         {{page::verilenPlanlar, list, perm::beslenmePlanRaporlari},
          {page::planiBitenler, list, perm::beslenmePlanRaporlari},
          {page::hicPlanAlmamislar, list, perm::beslenmePlanRaporlari},
          {page::aktifPlanlar, list, perm::beslenmePlanRaporlari}}},
        {QLatin1StringView("ayarlar"),
         {{page::besinBlog, QLatin1StringView("format_list_bulleted"), perm::beslenmeBlogDuzenle},
          {page::kategoriler, gear, perm::besinKategorileriDuzenle},
          {page::ogunler, gear, perm::besinOgunDuzenle},
          {page::porsiyonlar, gear, perm::besinPorsiyonDuzenle},
          {page::besinler, gear, perm::besinDuzenle}}},
    };
    return groups;
}

// The settings group is only for a signed-in account that shows its profile settings.
bool dhShowsSettings()
{
    // No current account counts as hidden settings, and that test has to come before the flag is
    // read.
    const auto &account = core::AppContext::instance().currentAccount;
    return account && !account->hideProfileConfig;
}

} // namespace

DiyetisyenHomePage::DiyetisyenHomePage(PageFactory pages, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("diyetisyenHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey)},
                            parent)
    , m_pageFactory(std::move(pages))
{
    // openEntry calls the factory without testing it, so it must be set by the end of the
    // constructor.
    if (!m_pageFactory)
        m_pageFactory = &createDiyetisyenPage;
    // At this point virtual calls reach the overrides of this class, which they would not do from
    // inside the base constructor.
    mountFrame(this);
}

// With every permission granted and the profile settings hidden, the result is two groups, "olcum"
// with 3 keys and "beslenme" with 4.
QList<QPair<QString, QStringList>> DiyetisyenHomePage::visibleMenu() const
{
    QList<QPair<QString, QStringList>> menu;
    const bool settings = dhShowsSettings();
    for (const DhGroup &group : dhGroups()) {
        if (group.title == QLatin1StringView("ayarlar") && !settings)
            continue;
        QStringList keys;
        for (const DhEntry &entry : group.entries) {
            if (!isNotAuthorized(QString(entry.permission)))
                keys.append(QString(entry.key));
        }
        // Appended even when keys is empty, which matches the accordions of navigationItems.
        menu.append({QString(group.title), keys});
    }
    return menu;
}

QList<QWidget *> DiyetisyenHomePage::navigationItems(core::Context context)
{
    // The callbacks below can outlive both the context and this page, so they hold guarded
    // pointers that turn null when the widget is destroyed.
    const QPointer<QWidget> guard(context);
    const QPointer<DiyetisyenHomePage> self(this);
    // Read once while the items are built, unlike the permissions, so a change of account shows
    // only after the next call.
    const bool settings = dhShowsSettings();
    QList<QWidget *> items;
    for (const DhGroup &group : dhGroups()) {
        if (group.title == QLatin1StringView("ayarlar") && !settings)
            continue;
        QList<widget::AccordionMenuItem> entries;
        for (const DhEntry &entry : group.entries) {
            const QString key(entry.key);
            const QString permission(entry.permission);
            // isVisible is a callback, so the permission is looked up whenever it is invoked; an
            // entry whose page is gone reports itself hidden.
            entries.append(
                {.label = Lang::txt(key),
                 .icon = widget::materialGlyph(QString(entry.icon)),
                 .onTap =
                     [guard, self, key] {
                         if (self && guard)
                             self->openEntry(key, guard);
                     },
                 .isVisible = [self,
                               permission] { return self && !self->isNotAuthorized(permission); }});
        }
        auto *accordion = new shell::AccordionMenu(
            Lang::txt(QString(group.title)), widget::materialGlyph(dhForwardIcon()),
            widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(entries), true);
        accordion->setObjectName(QString(group.title));
        auto *item = new shell::CorePageNavItem(accordion, core::neverHidden);
        item->setObjectName(QString(group.title));
        items.append(item);
    }
    return items;
}

QWidget *DiyetisyenHomePage::body(core::Context, core::BranchSelectorKey)
{
    // An unset factory gives an empty widget instead of a null pointer.
    const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
    return factory ? factory() : new QWidget;
}

void DiyetisyenHomePage::openEntry(const QString &key, core::Context context)
{
    // Tested before the factory runs, so no page is created that nothing would show.
    if (!context)
        return;
    QWidget *page = m_pageFactory(key);
    core::PageOptions options;
    options.noAppBar = true;
    options.title = Lang::txt(key);
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine frame, while captures would die with the temporary closure at the end of
    // this statement. The context travels as a QPointer.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open dietitian page");
}

} // namespace diyetisyen
