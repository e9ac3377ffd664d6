/*
 * Builds the module's home page: two navigation buttons, one for a new notice and one for the
 * report, above a body that depends on a permission. A click starts a coroutine that opens the
 * page and waits for it to close. The coroutines hold widgets only through QPointer, since the
 * home page or its context may be destroyed while the opened page is still showing.
 */
#include "module/kayipesya/view/kayip_esya_home_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/kayipesya/kayipesya_constants.h"
#include "module/kayipesya/view/kayip_esya_page_content.h"
#include "module/kayipesya/view/pages/yeni_ilan.h"
#include "module/kayipesya/view/rapor/kayip_esya_raporu.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QPointer>

namespace kayipesya {

namespace {

// Both pointers are taken by value so that they live in the coroutine's frame; references would
// dangle once the click handler has returned.
QCoro::Task<> keOpenNewNotice(QPointer<QWidget> context, QPointer<KayipEsyaHomePage> home)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = core::Lang::txt(QStringLiteral("ilan_ekle"));
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(new YeniIlan, context, options);
    const QVariant answer = co_await std::move(opened);
    // Only an answer that reads as true reloads the content; an empty QVariant, as from a page
    // closed without an answer, reads as false. home is tested after the wait because it may be
    // gone by then.
    if (home && answer.toBool())
        home->refreshContent();
}

QCoro::Task<> keOpenReport(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = core::Lang::txt(QStringLiteral("kayip_esya_raporu"));
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(createKayipEsyaRaporu(), context, options);
    // The answer is dropped, as nothing on the home page is refreshed after the report.
    co_await std::move(opened);
}

} // namespace

KayipEsyaHomePage::KayipEsyaHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("kayipEsyaHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // By now the object is a KayipEsyaHomePage, so virtual calls reach this class's own versions;
    // from the base constructor they would not.
    mountFrame(this);
}

QList<QWidget *> KayipEsyaHomePage::navigationItems(core::Context context)
{
    // The click handlers copy these guards instead of raw pointers, because a click can come long
    // after this method has returned.
    const QPointer<QWidget> guard(context);
    const QPointer<KayipEsyaHomePage> self(this);
    QList<QWidget *> items;
    items.append(navItem(new widget::SPageNavButtonSecondary(
                             {.label = core::Lang::txt(QStringLiteral("ilan_ekle")),
                              .icon = widget::materialGlyph(QStringLiteral("add")),
                              .onTab =
                                  [guard, self](bool, const QString &) {
                                      // The click handler is no coroutine and cannot await the
                                      // task, so it is handed over together with a name for it.
                                      core::fireAndForget(keOpenNewNotice(guard, self),
                                                          "open new notice");
                                  }}),
                         QStringLiteral("ilan_ekle"), hiddenWithout(perm::ilanEkleGuncelle)));
    // This handler needs no pointer to the home page, and the button depends on perm::ilanlar, not
    // on the permission to add notices.
    items.append(navItem(new widget::SPageNavButtonSecondary(
                             {.label = core::Lang::txt(QStringLiteral("kayip_esya_rapor")),
                              .icon = widget::materialGlyph(QStringLiteral("assessment")),
                              .onTab =
                                  [guard](bool, const QString &) {
                                      core::fireAndForget(keOpenReport(guard),
                                                          "open lost property report");
                                  }}),
                         QStringLiteral("kayip_esya_rapor"), hiddenWithout(perm::ilanlar)));
    return items;
}

QWidget *KayipEsyaHomePage::body(core::Context, core::BranchSelectorKey key)
{
    // Separate from the page's own "home" permission: a user with "home" but without "homeContent"
    // gets the page with the no-permission content as its body.
    if (isNotAuthorized(QString(perm::homeContent)))
        return new shell::NoAuthContent;
    return new KayipEsyaPageContent(std::move(key));
}

} // namespace kayipesya
