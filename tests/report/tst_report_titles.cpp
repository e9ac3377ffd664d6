// Every entry that opens a page, as the assembled program registers them: the named routes (the
// home page's buttons) and the all-operations buttons open a page under the entry's own title,
// or under the title the report is known by where that differs from its button; a refused
// report shows the pages' no-permission panel.
#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "page/page_shell.h"
#include "support/signed_in_app.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <memory>

using namespace core;

namespace {

// Entries whose page is known under another title: the expenses report's all-operations button
// keeps its own label while the report is the purchase report; the banks page is where banks
// are edited.
const QHash<QString, QString> kPageTitleKeys{
    {QStringLiteral("finans/button/masraflar_raporu"), QStringLiteral("alim_rapor")},
    {QStringLiteral("finans/button/bankalar"), QStringLiteral("banka_duzenleme")},
    {QStringLiteral("finans/route/bankalar"), QStringLiteral("banka_duzenleme")},
};

// The title the page shows for itself: its title bar's, or a not-built page's; empty for a page
// that names itself otherwise (a report's filter bar, a form).
QString shownTitle(QWidget *page)
{
    if (auto *notBuilt = page->findChild<QLabel *>(QStringLiteral("notBuiltTitle")))
        return notBuilt->text();
    if (auto *bar = page->findChild<PageAppBar *>()) {
        if (bar->titleLabel())
            return bar->titleLabel()->text();
        if (bar->backButton())
            return bar->backButton()->text();
    }
    return {};
}

} // namespace

class TestReportTitles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = testsupport::SignedInApp::local(testsupport::Staff::admin());
        app::appendModules();
        app::recordNavigationOrder();
        ModuleNavManager::initMainNav();
    }
    void cleanup() { m_app.reset(); }

    // "Alım Raporu" on the home page opened a page titled "Masraflar Raporu": the page took its
    // title from its key, not from the report it is.
    void everyEntryOpensAPageUnderItsTitle()
    {
        QWidget context;
        QStringList wrong;
        int compared = 0;
        const auto check = [&](const QString &entry, const QString &title,
                               const PageBuilder &build) {
            if (!build)
                return;
            std::unique_ptr<QWidget> page(build(&context));
            if (!page)
                return;
            const QString shown = shownTitle(page.get());
            if (shown.isEmpty())
                return;
            ++compared;
            const QString expected =
                kPageTitleKeys.contains(entry) ? Lang::txt(kPageTitleKeys.value(entry)) : title;
            if (shown != expected)
                wrong << entry + QStringLiteral(": \"") + title + QStringLiteral("\" opens \"") +
                             shown + u'"';
        };
        for (const auto &module : ModuleManager::extraModule()) {
            const QString name = module->moduleName();
            for (const CoreNamedRouter &route : module->namedRouterList())
                check(name + QStringLiteral("/route/") + route.name, route.title, route.builder);
            for (const AppModuleTumIslemButonModel &button : module->tumIslemButtonlari())
                check(name + QStringLiteral("/button/") + button.title, Lang::txt(button.title),
                      button.builder);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The pages' first requests go to no server here: they fail at once, and what waits on
        // them (a streamed list's reader among them) ends before the test does, as the program
        // ends its requests when it quits.
        QTest::qWait(100);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(compared > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A report the signed-in user may not use shows the pages' no-permission panel, as the
    // assembled program installs it into the report layer, and asks nothing.
    void refusedReportShowsTheNoPermissionPanel()
    {
        app::installShell();
        testsupport::signInLocally(testsupport::Staff());
        PageBuilder build;
        for (const auto &module : ModuleManager::extraModule()) {
            for (const AppModuleTumIslemButonModel &button : module->tumIslemButtonlari()) {
                if (module->moduleName() == u"finans" && button.title == u"masraflar_raporu")
                    build = button.builder;
            }
        }
        QVERIFY(build);
        QWidget context;
        std::unique_ptr<QWidget> page(build(&context));
        QVERIFY(page);
        page->resize(1000, 700);
        page->show();
        QWidget *refusal = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (refusal = page->findChild<QWidget *>(QStringLiteral("yetkisizIslem"))) &&
                refusal->isVisible(),
            5000);
        const QStringList texts = [refusal] {
            QStringList shown;
            for (const QLabel *label : refusal->findChildren<QLabel *>())
                shown << label->text();
            return shown;
        }();
        QVERIFY2(texts.contains(Lang::txt(QStringLiteral("yetkiniz_bulunmuyor"))),
                 qPrintable(texts.join(u'|')));
    }

private:
    std::unique_ptr<testsupport::SignedInApp> m_app;
};

QTEST_MAIN(TestReportTitles)
#include "tst_report_titles.moc"
