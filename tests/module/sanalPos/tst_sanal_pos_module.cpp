// What the virtual POS module registers and who sees it: the nine permission entries, the
// navigation entry, the workflow event declared once, the web-view page and the profile button,
// and the home page's navigation per key set.

#include "app/app_assembly.h"
#include "core/module/workflow_manager.h"
#include "module/sanalPos/sanalPos_module.h"
#include "module/sanalPos/view/sanal_pos_home_page.h"
#include "shell/core_page.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>

using sanalPos::SanalPosModule;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// The names of the navigation items shown, and of the shown entries of each accordion.
QStringList shownEntries(shell::CorePage *frame)
{
    // A plain item adds its object name. An accordion adds its name with the number of buttons
    // itemButtons() returns, so four buttons under "odeme_linkleri" read "odeme_linkleri(4)". The
    // list keeps the order of navigationItems(), so comparing it also checks the order on the
    // page.
    QStringList names;
    for (QWidget *item : frame->navigationItems()) {
        // The page has not been shown when visibility() calls this, so QWidget::isVisible() would
        // be false for its items; the item's own predicate is asked instead. Widgets of another
        // type cast to null and are skipped.
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (!navItem || navItem->hiddenByPredicate())
            continue;
        if (auto *menu = item->findChild<shell::AccordionMenu *>()) {
            // An accordion whose entries are all hidden is left out altogether instead of being
            // reported as "name(0)".
            if (!menu->hasVisibleItems())
                continue;
            QStringList inner;
            // The text is read as a Qt property, so the helper does not depend on the button's
            // class. The result uses just the number of texts gathered.
            for (QWidget *button : menu->itemButtons())
                inner.append(button->property("text").toString());
            names.append(item->objectName() + u'(' + QString::number(inner.size()) + u')');
            continue;
        }
        names.append(item->objectName());
    }
    return names;
}

} // namespace

// visibility() signs a user in per data row through a local SignedInApp; the other two tests build
// the module with nobody signed in.
class TestSanalPosModule : public QObject
{
    Q_OBJECT

private slots:
    void permissionEntriesAndEvent()
    {
        // The registry makes the module once; its getters add nothing: the event stands once,
        // with "price" its only number.
        const SanalPosModule module;
        // Three rounds, so a getter that declared the event as a side effect would push the count
        // below past 1.
        for (int i = 0; i < 3; ++i) {
            module.authorizations();
            module.mainNavButonlari();
            module.webViewRouters();
            module.aboneProfilButtonlari();
        }
        int events = 0;
        // The events come from a static call and not from this module object, so entries of
        // another type are passed over before counting.
        for (const core::FlowEvent &event : core::WorkflowManager::evets()) {
            if (event.eventType != u"online_sale")
                continue;
            ++events;
            QCOMPARE(event.eventModule, QStringLiteral("sanalpos"));
            QCOMPARE(event.values.size(), 9);
            // Comparing two booleans checks both directions: a "price" that is not a number fails,
            // and so does a number under another key.
            for (const core::TriggerValue &value : event.values)
                QCOMPARE(value.type == core::TriggerValueType::number, value.key == u"price");
        }
        QCOMPARE(events, 1);

        QCOMPARE(module.moduleName(), QStringLiteral("sanalpos"));
        QStringList codes;
        QStringList labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
        }
        // String lists compare by position, so moving an entry fails as surely as renaming one.
        // The codes stand here without the module prefix: "sanalPosDuzenle" is granted in the rows
        // below as "sanalpos-sanalPosDuzenle".
        QCOMPARE(codes, (QStringList{"home", "homeContent", "sanalPosDuzenle",
                                     "sanalPosOdemeLinkleri", "sanalPosOdemeLinkDuzenleme",
                                     "sanalPosTekrarliOdemeler", "sanalPosTekrarliOdemeDuzenle",
                                     "sanalPosLoglari", "sanalPosIslemDokumu"}));
        QCOMPARE(labels.first(), QStringLiteral("rl_home"));
        QCOMPARE(labels.last(), QStringLiteral("rl_sanal_pos_islem_dokumu"));
    }

    void visibility_data()
    {
        // The column types must match the QFETCH types in visibility(). The three booleans say
        // what is shown, the opposite sense of isHide().
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<bool>("webView");
        QTest::addColumn<bool>("profileButton");
        QTest::addColumn<QStringList>("homeEntries");
        const QStringList all{"odeme_linkleri(4)", "tekrarli_odeme(5)", "sanal_pos_islem_dokumu",
                              "sanal_pos_loglar", "sanal_poslar"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << true << true << all;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true << true << all;
        QTest::newRow("full") << QJsonObject(testsupport::grantedKeys({"sanalpos-full"})) << true
                              << true << true << all;
        // The home key opens the navigation entry and the page, but leaves the page with no
        // entries of its own.
        QTest::newRow("only home") << QJsonObject(testsupport::grantedKeys({"sanalpos-home"}))
                                   << true << false << false << QStringList{};
        // The counts add up across rows: link editing alone shows one entry under
        // "odeme_linkleri", the link key below shows three, and full rights show four.
        QTest::newRow("link editing only")
            << QJsonObject(testsupport::grantedKeys(
                   {"sanalpos-home", "sanalpos-sanalPosOdemeLinkDuzenleme"}))
            << true << false << false << QStringList{"odeme_linkleri(1)"};
        // Four recurring entries against five with full rights: the fifth needs a key that this
        // row lacks. Among the rows with partial keys this is the one that shows the profile
        // button.
        QTest::newRow("links and recurring")
            << QJsonObject(
                   testsupport::grantedKeys({"sanalpos-home", "sanalpos-sanalPosOdemeLinkleri",
                                             "sanalpos-sanalPosTekrarliOdemeler"}))
            << true << false << true << QStringList{"odeme_linkleri(3)", "tekrarli_odeme(4)"};
        QTest::newRow("statement and logs")
            << QJsonObject(testsupport::grantedKeys(
                   {"sanalpos-home", "sanalpos-sanalPosIslemDokumu", "sanalpos-sanalPosLoglari"}))
            << true << false << false << QStringList{"sanal_pos_islem_dokumu", "sanal_pos_loglar"};
        QTest::newRow("POS accounts")
            << QJsonObject(testsupport::grantedKeys({"sanalpos-home", "sanalpos-sanalPosDuzenle"}))
            << true << true << false << QStringList{"sanal_poslar"};
        // A key of another module grants nothing here. The page then refuses access and
        // visibility() returns early, so the empty entry list of this row is not compared.
        QTest::newRow("nothing") << QJsonObject(testsupport::grantedKeys({"otomat-home"})) << false
                                 << false << false << QStringList{};
    }
    void visibility()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(bool, webView);
        QFETCH(bool, profileButton);
        QFETCH(QStringList, homeEntries);
        ThemeFixture theme;
        // The sign-in comes before any isHide() call, because the answers depend on who is signed
        // in.
        auto app = SignedInApp::local(Staff(staff));
        app::installShell();
        const SanalPosModule module;
        const QList<core::AppModuleNavButonModel> entries = module.mainNavButonlari();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].key, QStringLiteral("sanal_pos"));
        QCOMPARE(!entries[0].isHide(), nav);
        const QList<core::WebViewRouter> routers = module.webViewRouters();
        QCOMPARE(routers.size(), 1);
        QCOMPARE(routers[0].page, QStringLiteral("sanalPoslar"));
        QCOMPARE(!routers[0].isHide(), webView);
        const auto buttons = module.aboneProfilButtonlari();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0].key, QStringLiteral("tekrarli_odemeler"));
        // An empty record is passed, so the expectation rests on the granted keys and not on a
        // subscriber's data.
        QCOMPARE(!buttons[0].isHide(core::ServerRecord()), profileButton);

        sanalPos::SanalPosHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // A refused page has no entries to compare, but the refusal must agree with the hidden
        // navigation entry.
        if (frame->permissionDenied()) {
            QVERIFY(!nav);
            return;
        }
        QCOMPARE(shownEntries(frame), homeEntries);
        QVERIFY(page.findChild<shell::NoAuthContent *>());
        // One row is enough for the images: their name carries no row name, so further rows would
        // render under the same one.
        if (QByteArray(QTest::currentDataTag()) == "administrator") {
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
                testsupport::renderAt(page, QStringLiteral("sanalpos-home"), size);
        }
    }

    // Nobody signed in: every test reports hidden.
    void nobodySignedIn()
    {
        // Taking element [0] relies on the lists holding an entry without a sign-in; visibility()
        // checks that their size is 1.
        const SanalPosModule module;
        QVERIFY(module.mainNavButonlari()[0].isHide());
        QVERIFY(module.webViewRouters()[0].isHide());
    }
};

QTEST_MAIN(TestSanalPosModule)
#include "tst_sanal_pos_module.moc"
