// The lost-property module as reception uses it, over the stand-in: who sees the entries, the
// routes, the home page's body and the report's edit column; the new-notice page whose save
// follows the form (10 characters, a type), stores one notice for a double tap, keeps its form
// on a refusal and closes with true once stored even when the reload after it fails; the home
// counts of the selected branch moving after an addition; the report listing by status and the
// edit dialog recording a hand-over.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/kayipesya/kayipesya_module.h"
#include "module/kayipesya/notifier/kayip_esya_notifier.h"
#include "module/kayipesya/view/kayip_esya_home_page.h"
#include "module/kayipesya/view/kayip_esya_page_content.h"
#include "module/kayipesya/view/pages/yeni_ilan.h"
#include "module/kayipesya/view/rapor/kayip_esya_raporu.h"
#include "report/notifier/report_notifier.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/language_scope.h"
#include "support/module_desk.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kayipesya;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Milliseconds, so 15 seconds. The waiting macros poll and go on as soon as their condition holds;
// a passing test does not spend this time.
constexpr int kLimit = 15000;
const QString kAccount = testsupport::StandinFixture::kDemoAccountNo;

// Counts the stored notices by reading the store directly, without a request. The tests compare
// the count before and after, so they do not depend on how many records the account starts with,
// as long as it stays under the limit of 1000.
int notices(standin::RecordStore &store)
{
    return int(store.list(kAccount, QStringLiteral("KayipEsyaIlan"), {.limit = 1000}).size());
}

} // namespace

class TestKayipEsyaPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Declared after m_app and therefore destroyed before it, the same order that cleanup() keeps.
    testsupport::ModuleDesk m_desk;

    // The page closes some time after this returns, so the answer and the closed flag are shared
    // between the test and the desk. Once closed is true, the tests read the answer and the store
    // and leave the returned page pointer alone.
    YeniIlan *pushNewNotice(std::shared_ptr<QVariant> answer, std::shared_ptr<bool> closed)
    {
        return m_desk.push(new YeniIlan, std::move(answer), std::move(closed));
    }

    // Sets the type on the notifier but writes the description into the text field, so the way
    // from the field to the notifier is part of what is tested.
    static void fill(YeniIlan *page, const QString &type, const QString &description)
    {
        page->notifier()->selectType(type);
        page->descriptionField()->setPlainText(description);
    }

private slots:
    // Qt Test runs this after each test function and each data row, also when one fails. The desk
    // goes first, because its pages work on the signed-in app.
    void cleanup()
    {
        m_desk.reset();
        m_app.reset();
    }

    void registration()
    {
        // The module is asked directly, with nobody signed in: the list of rights does not depend
        // on a session.
        const KayipEsyaModule module;
        QStringList codes, labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes << entry.code;
            labels << entry.name;
        }
        // The lists are compared in order, so moving an entry fails as well as renaming it. With
        // the module's name in front, these codes make the keys granted below: home becomes
        // kayipesya-home.
        QCOMPARE(codes,
                 (QStringList{"home", "homeContent", "ilanlar", "ilanEkleGuncelle", "ilanSil"}));
        QCOMPARE(labels, (QStringList{"rl_home", "rl_home_content", "rl_ilanlar",
                                      "rl_ilan_ekle_guncelle", "rl_ilan_sil"}));
        QVERIFY(module.tumIslemButtonlari().isEmpty());
        QCOMPARE(module.mainNavButonlari().size(), 1);
        QCOMPARE(module.mainNavButonlari().first().key, QStringLiteral("kayip_esya"));
    }

    void whoSeesWhat_data()
    {
        // The staff column holds the rights; the rest is what they must lead to: the navigation
        // button, the open routes in order, the entries on the home page, its body and the
        // report's editing.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("body");
        QTest::addColumn<bool>("edit");
        const QStringList both{"kayip_esya", "yeni_kayip_esya_ilan"};
        const QStringList entries{"ilan_ekle", "kayip_esya_rapor"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << both << entries << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << both << entries << true
                                 << true;
        QTest::newRow("full") << QJsonObject(testsupport::grantedKeys({"kayipesya-full"})) << true
                              << both << entries << true << true;
        // The right to the list brings the report entry but not the new-notice route. The home
        // body stays shut without homeContent, and editing needs more than these two rights.
        QTest::newRow("home and the list only")
            << QJsonObject(testsupport::grantedKeys({"kayipesya-home", "kayipesya-ilanlar"}))
            << true << QStringList{"kayip_esya"} << QStringList{"kayip_esya_rapor"} << false
            << false;
        // The reverse of the row above: the body shows and there is no entry to open.
        QTest::newRow("home and its content")
            << QJsonObject(testsupport::grantedKeys({"kayipesya-home", "kayipesya-homeContent"}))
            << true << QStringList{"kayip_esya"} << QStringList() << true << false;
        // Without the home right nothing is reachable, although the list itself is granted.
        QTest::newRow("only the list, no home")
            << QJsonObject(testsupport::grantedKeys({"kayipesya-ilanlar"})) << false
            << QStringList() << QStringList() << false << false;
    }
    void whoSeesWhat()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, entries);
        QFETCH(bool, body);
        QFETCH(bool, edit);
        ThemeFixture theme;
        // Rights alone decide these results, so the local sign-in is enough and this test asks for
        // no server.
        auto app = SignedInApp::local(Staff(staff));
        app::installShell();
        const KayipEsyaModule module;
        // isHide() is true for what must not be seen, so it is turned round to match the column.
        QCOMPARE(!module.mainNavButonlari().first().isHide(), nav);
        QStringList open;
        for (const core::CoreNamedRouter &route : module.namedRouterList()) {
            if (!route.isHide())
                open << route.name;
        }
        QCOMPARE(open, routes);
        QCOMPARE(KayipEsyaRaporu::mayEdit(), edit);
        KayipEsyaHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // A refused page has no entries or body to compare, so the test ends here, provided the
        // navigation button is hidden too. For such a row the entries and body columns are not
        // looked at.
        if (frame->permissionDenied()) {
            QVERIFY(!nav);
            return;
        }
        QCOMPARE(testsupport::shownEntries(frame), entries);
        // The body counts as shown when the home page holds no NoAuthContent.
        QCOMPARE(page.findChild<shell::NoAuthContent *>() == nullptr, body);
    }

    void saveFollowsTheForm()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *page = new YeniIlan;
        m_desk.show(page);
        // The page loads when it opens. Waiting for that to end keeps a late reply from changing
        // the button between the checks below.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        QVERIFY(!page->saveButton()->isEnabled());
        // Nine characters after trimming, although the field holds 13: the button must stay off.
        fill(page, QStringLiteral("kayip"), QStringLiteral("  123456789  "));
        QVERIFY(!page->saveButton()->isEnabled());
        // One more character reaches the limit of ten. The type is still the one set by fill(), so
        // the text alone turns the button on.
        page->descriptionField()->setPlainText(QStringLiteral("  1234567890  "));
        QVERIFY(page->saveButton()->isEnabled());
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("secilenTip"))->isVisible());
        // The empty entry clears the type: the button and the chosen-type panel go.
        page->typeField()->setSelected(QVariant());
        // The notifier is cleared directly as well, so the checks below do not depend on
        // setSelected() passing the change on.
        page->notifier()->selectType(std::nullopt);
        QVERIFY(!page->saveButton()->isEnabled());
        // The panel is hidden, not removed: findChild() still has to find it, since its result is
        // used without a check for null.
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("secilenTip"))->isVisible());
    }

    // Two taps store one notice, the page closes with true, and the notice is the server's.
    void aDoubleTapStoresOne()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const int before = notices(store);
        // A plain widget goes underneath, so that the notice page is pushed on top of something
        // and has a place to close to.
        m_desk.show(new QWidget);
        auto answer = std::make_shared<QVariant>();
        auto closed = std::make_shared<bool>(false);
        YeniIlan *page = pushNewNotice(answer, closed);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        fill(page, QStringLiteral("bulundu"), QStringLiteral("Mavi termos, kapağı çizik"));
        // The second save() follows at once, with no wait between the two, so it arrives while the
        // first is still under way.
        page->save();
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(*closed, kLimit);
        QCOMPARE(answer->toBool(), true);
        QCOMPARE(notices(store), before + 1);
        // The store count alone could not tell whether the server received the notice twice. The
        // request count shows that the second tap was stopped in the page.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("kayipesya/ilan-ekle"), "POST"), 1);
    }

    // The server refused: the page stays with its type and text.
    void aRefusalKeepsTheForm()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *page = new YeniIlan;
        m_desk.show(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        // The injected reply is tied to one method and one path, so the page's other requests are
        // answered as usual. The path is the full one, with the account number in it.
        standin::Injection refusal;
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/") + kAccount + QStringLiteral("/kayipesya/ilan-ekle");
        refusal.status = 400;
        refusal.body = {{"success", false}, {"error", "Dosya bulunamadı."}};
        m_app->standin().server().inject(refusal);
        fill(page, QStringLiteral("kayip"), QStringLiteral("Siyah deri cüzdan"));
        page->save();
        // A refused page does not close, so the end of the save is what the test waits for.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QCOMPARE(page->notifier()->selectedType(), std::optional<QString>("kayip"));
        QCOMPARE(page->descriptionField()->toPlainText(), QStringLiteral("Siyah deri cüzdan"));
        // With type and text kept, the form is still valid, and the user can try again without
        // typing anything.
        QVERIFY(page->saveButton()->isEnabled());
    }

    // The notice was stored and the list's reload failed: still a success, the page closes.
    void aFailedReloadKeepsTheSuccess()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const int before = notices(store);
        m_desk.show(new QWidget);
        auto answer = std::make_shared<QVariant>();
        auto closed = std::make_shared<bool>(false);
        YeniIlan *page = pushNewNotice(answer, closed);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        // Injected once the opening load is over, so the 500 meets the reload that follows the
        // addition and not the load of the page itself. The method is GET, which leaves the
        // addition untouched.
        standin::Injection failing;
        failing.method = "GET";
        failing.path = QStringLiteral("/api/") + kAccount + QStringLiteral("/kayipesya/ilanlar");
        failing.status = 500;
        m_app->standin().server().inject(failing);
        fill(page, QStringLiteral("kayip"), QStringLiteral("Siyah deri cüzdan"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(*closed, kLimit);
        QCOMPARE(answer->toBool(), true);
        // Read from the store, so the closing page's true is backed by a record that is really
        // there.
        QCOMPARE(notices(store), before + 1);
    }

    void homeCountsOfTheBranch()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_desk.installHomeShell();
        auto *page = new KayipEsyaHomePage;
        m_desk.show(page);
        KayipEsyaPageContent *content = nullptr;
        // The assignment is part of the condition and runs again at each poll, because the content
        // may not exist yet. The && keeps the second search from running on a null pointer.
        QTRY_VERIFY_WITH_TIMEOUT((content = page->findChild<KayipEsyaPageContent *>()) &&
                                     content->findChild<QWidget *>("kayipEsyaHomeBody"),
                                 kLimit);
        QCOMPARE(content->stats().kayipEsya, 2);
        QCOMPARE(content->stats().bulunanEsya, 3);
        QCOMPARE(content->stats().teslimEdilen, 2);
        auto *lost = content->findChild<QWidget *>("kayip_esyalar")->findChild<widget::SBanner *>();
        // The banner is checked besides the numbers, so a count that is loaded but not shown is
        // noticed.
        QCOMPARE(lost->subtitleLabel()->text(), QStringLiteral("2"));
        // A notice stored elsewhere moves the count on the next load.
        m_app->standin().store().create(kAccount, QStringLiteral("KayipEsyaIlan"),
                                        {{"type", "kayip"}, {"description", "Gri şapka, yün"}});
        // The record was written straight into the store, so the page knows nothing of it until it
        // loads again. The count then goes from 2 to 3.
        page->refreshContent();
        QTRY_COMPARE_WITH_TIMEOUT(content->stats().kayipEsya, 3, kLimit);
    }

    void reportByStatusAndHandOver()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        testsupport::ReportWindow window;
        auto *report = window.show(new KayipEsyaRaporu);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
        QCOMPARE(testsupport::engineOf(report).items.size(), 6);
        report->setStatusFilter(QStringLiteral("teslim_edildi"));
        // Being settled is not enough: right after the filter changes, the report may still look
        // settled from the load before. The expected size is waited for as well.
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report) &&
                                     testsupport::engineOf(report).items.size() == 2,
                                 kLimit);
        report->setStatusFilter(QStringLiteral("hepsi"));
        // "hepsi" is not kept as a status of its own; it clears the filter, and the list goes back
        // from 2 rows to 6.
        QVERIFY(!report->statusFilter());
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report) &&
                                     testsupport::engineOf(report).items.size() == 6,
                                 kLimit);

        // The lost wallet is handed back through the edit dialog.
        QJsonObject wallet;
        // The row is looked up by its id, so the order of the report does not matter.
        for (const QJsonObject &row : testsupport::engineOf(report).items) {
            if (row.value("objectId") == QJsonValue("ilanKdkKayip1"))
                wallet = row;
        }
        // Cell 5 holds the delivery state. It is read before and after the hand-over and must
        // change with the receiver, though the dialog's type is not touched.
        QCOMPARE(report->cellsOf(wallet).at(5).text, core::Lang::txt("teslim_bekleniyor"));
        // Started without waiting for it to finish, since the test itself has to fill in the
        // dialog that opens.
        core::fireAndForget(report->showEditDialog(wallet), "edit");
        QLineEdit *receiver = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(receiver = testsupport::visible<QLineEdit>("teslimAlanKisi"),
                                 kLimit);
        // The spaces around the name are there to be trimmed; the store must hold "Zeynep Kaya"
        // alone.
        receiver->setText(QStringLiteral("  Zeynep Kaya "));
        auto *update = testsupport::visible<widget::SButton>("duzenleGuncelle");
        QVERIFY(update);
        QTest::mouseClick(update, Qt::LeftButton);
        // The field disappears with the dialog, which marks the end of the update. The store is
        // read after that, not before.
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<QLineEdit>("teslimAlanKisi"), kLimit);
        const std::optional<standin::Record> stored = m_app->standin().store().get(
            kAccount, QStringLiteral("KayipEsyaIlan"), QStringLiteral("ilanKdkKayip1"));
        QCOMPARE(stored->fields.value("teslimAlanKisiAdi"), QJsonValue("Zeynep Kaya"));
        // Recording a receiver must not lose the notice's branch: an update sends its branch each
        // time, so a wrong one would overwrite it.
        QCOMPARE(stored->fields.value("branchId"), QJsonValue("subeMerkez"));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
        // The rows are read again from the report, because wallet is a copy taken before the
        // update and still shows the old state.
        for (const QJsonObject &row : testsupport::engineOf(report).items) {
            if (row.value("objectId") == QJsonValue("ilanKdkKayip1"))
                QCOMPARE(report->cellsOf(row).at(5).text, core::Lang::txt("teslim_edildi"));
        }
    }

    // With STRAVON_RENDER_DIR set: the home page, the new-notice page and the edit dialog at two
    // sizes and in Arabic.
    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // A failed check inside the lambda returns from the lambda alone, so the next size is
        // still tried. The name ends up in the saved picture's name, as in kayip-home-700x900.
        const auto shoot = [&](QSize size, const QString &name) {
            // Installed anew in each round, because the reset at the end of the lambda empties the
            // desk.
            m_desk.installHomeShell();
            auto *home = new KayipEsyaHomePage;
            m_desk.show(home, size);
            QTRY_VERIFY_WITH_TIMEOUT(home->findChild<QWidget *>("kayipEsyaHomeBody"), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("kayip-home-") + name));
            auto *page = new YeniIlan;
            m_desk.show(page, size);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
            fill(page, QStringLiteral("bulundu"), QStringLiteral("Mavi termos, kapağı çizik"));
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("kayip-yeni-") + name));
            auto *report = new KayipEsyaRaporu;
            m_desk.show(report, size);
            QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("kayip-rapor-") + name));
            QJsonObject handed;
            for (const QJsonObject &row : testsupport::engineOf(report).items) {
                if (row.value("objectId") == QJsonValue("ilanKdkTeslim1"))
                    handed = row;
            }
            core::fireAndForget(report->showEditDialog(handed), "edit");
            QTRY_VERIFY_WITH_TIMEOUT(testsupport::visible<QLineEdit>("teslimAlanKisi"), kLimit);
            QTest::qWait(300); // the dialog's opening animation
            // The dialog is saved through the window of its own field, not through the desk's
            // window as the pages are.
            QVERIFY(testsupport::saveLaidOut(
                testsupport::visible<QLineEdit>("teslimAlanKisi")->window(),
                QStringLiteral("kayip-duzenle-") + name));
            m_desk.reset();
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        // The language lasts until the end of the function. The layout direction belongs to the
        // whole application and is set apart from it, so it is put back by hand after the last
        // picture.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestKayipEsyaPages)
#include "tst_kayipesya_pages.moc"
