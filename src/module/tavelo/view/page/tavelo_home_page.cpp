/*
 * Builds the module's home page from two static tables whose entries tie a label key to a route
 * and a permission. navigationItems turns each table into an accordion group, and a tap goes
 * through m_opener, which is openNamed unless the constructor was given another opener.
 * Permissions are asked for again whenever an item's visibility or visibleItems is evaluated, so
 * the page keeps no copy of them. The group names "raporlar" and "ayarlar" link navigationItems to
 * visibleItems and must stay the same in both.
 */
#include "module/tavelo/view/page/tavelo_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/tavelo/tavelo_constants.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace tavelo {

namespace {

using core::Lang;

// The views don't own their text, so they must point at storage that outlives the tables, such as
// string literals. The label is a translation key, and visibleItems returns it untranslated.
struct HomeEntry
{
    QLatin1StringView label;
    //! The named page opened; empty for an item without an action.
    QLatin1StringView route;
    QLatin1StringView permission;
};

const HomeEntry kReports[] = {
    {QLatin1StringView("demo_katilimcilar"), route::demoKatilimcilar, perm::demoKatilimcilar},
    {QLatin1StringView("yok_sayilan_katilimcilar"), route::yokSayilanKatilimcilar,
     perm::yokSayilanKatilimcilar},
    // No report of the module matches these two yet; they are listed, without an action.
    {QLatin1StringView("mazeret_eklenenler"), {}, perm::mazeretEklenenler},
    {QLatin1StringView("ucretsiz_derse_katilmayanlar"), {}, perm::hakYakilanKatilimcilar},
    {QLatin1StringView("antrenor_ders_listesi"), route::antrenorDersRapor,
     perm::antrenorSeansKatilimcilar},
    {QLatin1StringView("antrenor_primleri"), route::antrenorPrimHesapla, perm::primler},
};

const HomeEntry kSettings[] = {
    {QLatin1StringView("odalar"), route::odalar, perm::odalar},
    {QLatin1StringView("kategori_hizmetler"), route::kategoriHizmetler, perm::hizmetKategorileri},
    {QLatin1StringView("antrenor_saatleri"), route::antrenorSaatleri, perm::antrenorSaatleri},
    {QLatin1StringView("prim_ayari"), route::prim, perm::primler},
};

QString forwardIcon()
{
    // The layout direction is read at the call, so a menu already built keeps its arrow until
    // navigationItems runs again.
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

void openNamed(core::Context context, const QString &name, bool noAppBar)
{
    core::PageOptions options;
    if (noAppBar)
        options.noAppBar = true;
    // The lambda is a temporary that its coroutine can outlive, so the values come in as
    // parameters, which are copied into the coroutine frame. Captures would die with the closure.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString name, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openNamedPage(context, name, options);
            co_await std::move(opened);
        }(QPointer<QWidget>(context), name, options),
        "open trainer-assistant page");
}

} // namespace

TaveloHomePage::TaveloHomePage(NamedOpener opener, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("taveloHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kModuleName)},
                            parent)
    , m_opener(opener ? std::move(opener) : NamedOpener(&openNamed))
{
    // Called here, after m_opener is set, and not from the base constructor, where virtual calls
    // would not yet reach this class's overrides.
    mountFrame(this);
}

QStringList TaveloHomePage::visibleItems(const QString &group) const
{
    QStringList labels;
    const auto collect = [&](const auto &entries) {
        for (const HomeEntry &entry : entries) {
            if (!isNotAuthorized(QString(entry.permission)))
                labels.append(QString(entry.label));
        }
    };
    // Any other group name leaves the list empty, which the predicate in navigationItems reads as
    // a group to hide.
    if (group == QLatin1String("raporlar"))
        collect(kReports);
    else if (group == QLatin1String("ayarlar"))
        collect(kSettings);
    return labels;
}

QList<QWidget *> TaveloHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    QList<QWidget *> groups;
    const auto addGroup = [&](const QString &title, const QString &itemIcon, const auto &entries,
                              bool reportsOwnBar) {
        QList<widget::AccordionMenuItem> items;
        for (const HomeEntry &entry : entries) {
            const QString route(entry.route);
            const QString permission(entry.permission);
            widget::AccordionMenuItem item{.label = Lang::txt(QString(entry.label)),
                                           .icon = widget::materialGlyph(itemIcon)};
            if (!route.isEmpty())
                item.onTap = [this, guard, route, reportsOwnBar] {
                    // The tap can come after the context widget is gone; the guard is null then
                    // and nothing is opened.
                    if (guard)
                        m_opener(guard, route, reportsOwnBar);
                };
            item.isVisible = [this, permission] { return !isNotAuthorized(permission); };
            items.append(item);
        }
        auto *menu = new shell::AccordionMenu(
            Lang::txt(title), widget::materialGlyph(forwardIcon()),
            widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(items), true);
        menu->setObjectName(title);
        auto *item = new shell::CorePageNavItem(
            menu, [this, title] { return visibleItems(title).isEmpty(); });
        item->setObjectName(title);
        groups.append(item);
    };
    // Reports pass true, so openNamed sets noAppBar; for the settings it leaves the PageOptions
    // default.
    addGroup(QStringLiteral("raporlar"), forwardIcon(), kReports, true);
    addGroup(QStringLiteral("ayarlar"), QStringLiteral("settings"), kSettings, false);
    return groups;
}

QWidget *TaveloHomePage::body(core::Context, core::BranchSelectorKey)
{
    const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
    // Without a registered factory the body is a blank widget, so the result is not null for that
    // reason.
    return factory ? factory() : new QWidget;
}

} // namespace tavelo
