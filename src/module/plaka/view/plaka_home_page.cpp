#include "module/plaka/view/plaka_home_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/plaka/plaka_constants.h"
#include "module/plaka/view/plaka_content_page.h"
#include "module/plaka/view/widgets/plaka_sorgulama_dialog.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QPointer>

namespace plaka {

namespace {

QCoro::Task<> plOpenAdd(QPointer<QWidget> context, QPointer<PlakaHomePage> home)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = core::Lang::txt(QString(route::plakaEkle));
    options.noAppBar = false;
    QCoro::Task<QVariant> opened =
        core::Manager::openNamedPage(context, QString(route::plakaEkle), options);
    const QVariant answer = co_await std::move(opened);
    if (home && answer.toBool())
        home->refreshContent();
}

QCoro::Task<> plOpenReport(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        core::Manager::openNamedPage(context, QString(route::plakaRaporu), options);
    co_await std::move(opened);
}

} // namespace

PlakaHomePage::PlakaHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("plakaHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    mountFrame(this);
}

QList<QWidget *> PlakaHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<PlakaHomePage> self(this);
    QList<QWidget *> items;
    const auto add = [&items](const char *key, const char *icon,
                              widget::PageNavButtonBase::OnTab onTab, core::Predicate hide) {
        items.append(navItem(new widget::SPageNavButtonSecondary(
                                 {.label = core::Lang::txt(QString::fromLatin1(key)),
                                  .icon = widget::materialGlyph(QString::fromLatin1(icon)),
                                  .onTab = std::move(onTab)}),
                             QString::fromLatin1(key), std::move(hide)));
    };
    add(
        "plaka_ekle", "add",
        [guard, self](bool, const QString &) {
            core::fireAndForget(plOpenAdd(guard, self), "open add plate");
        },
        hiddenWithout(perm::plakaEkleGuncelle));
    add(
        "plaka_sorgula", "search",
        [guard](bool, const QString &) {
            if (guard)
                core::fireAndForget(PlakaSorgulamaDialog::show(guard), "plate query");
        },
        hiddenWithout(perm::plakalar));
    add(
        "plaka_raporu", "list",
        [guard](bool, const QString &) {
            core::fireAndForget(plOpenReport(guard), "open plate report");
        },
        hiddenWithout(perm::plakalar));
    return items;
}

QWidget *PlakaHomePage::body(core::Context, core::BranchSelectorKey key)
{
    if (isNotAuthorized(QString(perm::homeContent)))
        return new shell::NoAuthContent;
    return new PlakaContentPage(std::move(key));
}

} // namespace plaka
