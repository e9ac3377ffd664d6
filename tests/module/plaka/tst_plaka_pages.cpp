// The licence-plate module as the desk uses it, over the stand-in: who sees the entries, the
// routes, the all-operations buttons, the home page's body and the report's delete column; the
// add page storing one plate for a double tap (lower case on the wire), checking the plate and
// the member before anything is sent, and closing with true once stored even when the reload
// after it fails; the query dialog's card for an active, a deleted and an unknown plate; the
// report deleting a plate; and the home counts of the selected branch.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/plaka/notifier/plaka_notifier.h"
#include "module/plaka/plaka_module.h"
#include "module/plaka/view/pages/plaka_ekleme_page.h"
#include "module/plaka/view/pages/rapor/plaka_raporu.h"
#include "module/plaka/view/plaka_content_page.h"
#include "module/plaka/view/plaka_home_page.h"
#include "module/plaka/view/widgets/plaka_sorgulama_dialog.h"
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
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace plaka;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Milliseconds for each QTRY wait. A wait ends as soon as its condition holds, so the figure costs
// time only when a test fails.
constexpr int kLimit = 15000;
const QString kAccount = testsupport::StandinFixture::kDemoAccountNo;

QList<standin::Record> platesNamed(standin::RecordStore &store, const QString &plate)
{
    QList<standin::Record> found;
    for (const standin::Record &record :
         store.list(kAccount, QStringLiteral("Plaka"), {.limit = 100000})) {
        if (record.fields.value("plaka").toString() == plate)
            found.append(record);
    }
    return found;
}

// A hand-made record in place of a picked member. Its id is what a save puts into the request path
// and what the stored plate carries as userId; the phone may be empty, which memberSummary uses.
core::ServerRecord member(const QString &id, const QString &name, const QString &phone)
{
    return core::ServerRecord(
        QStringLiteral("_User"),
        {{"objectId", id},
         {"nameSurname", name},
         {"gsmNo", phone},
         {"branch", QJsonObject{{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}}});
}

} // namespace

class TestPlakaPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Declared after m_app and so destroyed before it, the order cleanup() keeps too: the pages go
    // while the application they use still exists.
    testsupport::ModuleDesk m_desk;

    // Wait for closed before reading answer. Both are shared so that they stay valid after the
    // page has gone; the tests leave the returned pointer alone once closed is true.
    PlakaEklemePage *pushAddPage(std::shared_ptr<QVariant> answer, std::shared_ptr<bool> closed)
    {
        return m_desk.push(new PlakaEklemePage, std::move(answer), std::move(closed));
    }

private slots:
    // QtTest runs this after each test function and each data row, also when a check has failed,
    // so no page or sign-in carries over to the next one.
    void cleanup()
    {
        m_desk.reset();
        m_app.reset();
    }

    // Needs no sign-in, since only the module's declarations are read, in their order. The codes
    // reappear behind the module's prefix in the granted keys: plakaEkleGuncelle is granted as
    // plaka-plakaEkleGuncelle. Labels and titles are language keys, not translated text.
    void registration()
    {
        const PlakaModule module;
        QStringList codes, labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes << entry.code;
            labels << entry.name;
        }
        QCOMPARE(codes,
                 (QStringList{"home", "homeContent", "plakalar", "plakaEkleGuncelle", "plakaSil"}));
        QCOMPARE(labels, (QStringList{"rl_home", "rl_home_content", "rl_plakalar",
                                      "rl_plaka_ekle_guncelle", "rl_plaka_sil"}));
        const auto groups = module.tumIslemButtonGrubu();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().key, QStringLiteral("ayar_plaka"));
        const auto buttons = module.tumIslemButtonlari();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0).title, QStringLiteral("plakalar"));
        QVERIFY(buttons.at(0).noAppBar);
        QCOMPARE(buttons.at(1).title, QStringLiteral("plaka_ekle"));
        QVERIFY(!buttons.at(1).noAppBar);
    }

    // nav is the module's main navigation button, routes and entries are names in the order shown,
    // buttons counts the visible all-operations buttons, body tells whether the home page shows
    // its content instead of the no-permission notice, and deletes is the report's right to
    // delete.
    void whoSeesWhat_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("body");
        QTest::addColumn<bool>("deletes");
        const QStringList both{"plaka_ekle", "plaka_raporu"};
        const QStringList all{"plaka_ekle", "plaka_sorgula", "plaka_raporu"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << both << 2 << all << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << both << 2 << all
                                 << true << true;
        // One key that must give the same as an administrator has, without the role.
        QTest::newRow("full") << QJsonObject(testsupport::grantedKeys({"plaka-full"})) << true
                              << both << 2 << all << true << true;
        // Lacks three rights, each seen in its own column: no plaka_ekle route or entry without
        // plakaEkleGuncelle, no body without homeContent, no deletion without plakaSil.
        QTest::newRow("home and plates only")
            << QJsonObject(testsupport::grantedKeys({"plaka-home", "plaka-plakalar"})) << true
            << QStringList{"plaka_raporu"} << 1 << QStringList{"plaka_sorgula", "plaka_raporu"}
            << false << false;
        // Differs from the full rows in the last column only, so the right to delete depends on
        // plakaSil and not on the right to add.
        QTest::newRow("without the delete")
            << QJsonObject(testsupport::grantedKeys({"plaka-home", "plaka-homeContent",
                                                     "plaka-plakalar", "plaka-plakaEkleGuncelle"}))
            << true << both << 2 << all << true << false;
        // The report's route and its button follow plakalar and stay open, while the navigation
        // button and the home page need the home right.
        QTest::newRow("plates without home")
            << QJsonObject(testsupport::grantedKeys({"plaka-plakalar"})) << false
            << QStringList{"plaka_raporu"} << 1 << QStringList() << false << false;
    }
    void whoSeesWhat()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, routes);
        QFETCH(int, buttons);
        QFETCH(QStringList, entries);
        QFETCH(bool, body);
        QFETCH(bool, deletes);
        // Declared before the signed-in application, so it is destroyed after it.
        ThemeFixture theme;
        auto app = SignedInApp::local(Staff(staff));
        // The local variable named app does not get in the way: a name in front of :: is looked up
        // among namespaces and types, not variables.
        app::installShell();
        const PlakaModule module;
        QCOMPARE(!module.mainNavButonlari().first().isHide(), nav);
        QStringList open;
        for (const core::CoreNamedRouter &route : module.namedRouterList()) {
            // namedRouterList() returns the hidden routes too; each one tells through isHide()
            // whether the signed-in person may open it.
            if (!route.isHide())
                open << route.name;
        }
        QCOMPARE(open, routes);
        int shown = 0;
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari())
            shown += button.isHide() ? 0 : 1;
        QCOMPARE(shown, buttons);
        // Static, so the right is read from the current sign-in without building a report.
        QCOMPARE(PlakaRaporu::mayDelete(), deletes);
        PlakaHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // A denied page has no entries or body to compare, so the row ends here. Denial is
        // accepted only where the navigation button is hidden as well; the entries and body
        // columns of such a row are not read.
        if (frame->permissionDenied()) {
            QVERIFY(!nav);
            return;
        }
        QCOMPARE(testsupport::shownEntries(frame), entries);
        // The notice is looked for inside the page, because a person may open the home page and
        // still lack the right to its body. The row with home and plates only is that case: its
        // entries are shown and the notice is there.
        QCOMPARE(page.findChild<shell::NoAuthContent *>() == nullptr, body);
    }

    // Two taps store one plate: trimmed, lower case, for the chosen member; the page closes true.
    void aDoubleTapStoresOne()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // An empty page lies underneath, so that the add page is pushed on top of something and
        // can close with an answer.
        m_desk.show(new QWidget);
        auto answer = std::make_shared<QVariant>();
        auto closed = std::make_shared<bool>(false);
        PlakaEklemePage *page = pushAddPage(answer, closed);
        // Waits out the page's own loading, so that what follows is the work of save().
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        page->setMember(member("musteri005", "Deniz Aydın", ""));
        page->plateField()->setText(QStringLiteral("  34abc12  "));
        page->save();
        // Called again without a return to the event loop, so no answer to the first save can have
        // been handled yet. The page has to turn the second one away by its own state, not by what
        // the server replied.
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(*closed, kLimit);
        QCOMPARE(answer->toBool(), true);
        // Searched in trimmed lower case, although the field was given "  34abc12  " with blanks
        // around it.
        const QList<standin::Record> stored = platesNamed(m_app->standin().store(), "34abc12");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fields.value("userId"), QJsonValue("musteri005"));
        // The store alone would not tell one request from two of which the server refused the
        // second; the request count does.
        QCOMPARE(
            m_app->standin().requestCount(QStringLiteral("plakatakip/ekle/musteri005"), "POST"), 1);
    }

    // An empty fieldError means that the plate field shows no message. In the last row the plate
    // is valid and the missing member alone must stop the save.
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withMember");
        QTest::addColumn<QString>("fieldError");
        QTest::newRow("blank, no member") << "   " << false << "plaka_no_bos_olamaz";
        QTest::newRow("six") << "34abc1" << true << "gecersiz_plaka_formati";
        QTest::newRow("ten") << "34abc12345" << true << "gecersiz_plaka_formati";
        QTest::newRow("valid, no member") << "34abc12" << false << "";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withMember);
        QFETCH(QString, fieldError);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *page = new PlakaEklemePage;
        m_desk.show(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        // The two length rows have a member, so the plate is the only thing left that can stop
        // them.
        if (withMember)
            page->setMember(member("musteri005", "Deniz Aydın", "5551112233"));
        page->plateField()->setText(typed);
        page->save();
        QTest::qWait(50); // the save's first steps run at once; nothing may follow them
        // isVisible() is true only when the parents are shown too, which is why the page is put on
        // the desk before the check.
        QCOMPARE(page->plateError()->isVisible(), !fieldError.isEmpty());
        if (!fieldError.isEmpty())
            QCOMPARE(page->plateError()->text(), core::Lang::txt(fieldError));
        // Counts cannot be negative, so a sum of 0 means that neither the path without a member
        // nor the one with the member was posted to.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("plakatakip/ekle"), "POST") +
                     m_app->standin().requestCount(QStringLiteral("ekle/musteri005"), "POST"),
                 0);
        // A refused save leaves the field as typed, blanks included: "   " stays "   " and is not
        // replaced by its trimmed form.
        QCOMPARE(page->plateField()->text(), typed);
    }

    // Without a phone the text is the name alone and the phone label is hidden; with one, the
    // phone follows in brackets. The second setMember replaces the first, so the id read at the
    // end is m2.
    void memberSummary()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        auto *page = new PlakaEklemePage;
        m_desk.show(page);
        page->setMember(member("m1", "Ali Veli", ""));
        QCOMPARE(page->findChild<QLabel *>("secilenKullaniciMetni")->text(),
                 QStringLiteral("Ali Veli"));
        QVERIFY(!page->findChild<QLabel *>("secilenKullaniciTelefon")->isVisible());
        page->setMember(member("m2", "Ayşe Kaya", "5551112233"));
        QCOMPARE(page->findChild<QLabel *>("secilenKullaniciMetni")->text(),
                 QStringLiteral("Ayşe Kaya (5551112233)"));
        QVERIFY(page->findChild<QLabel *>("secilenKullaniciTelefon")->isVisible());
        QCOMPARE(page->member()->objectId(), QStringLiteral("m2"));
    }

    void aFailedReloadKeepsTheSuccess()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_desk.show(new QWidget);
        auto answer = std::make_shared<QVariant>();
        auto closed = std::make_shared<bool>(false);
        PlakaEklemePage *page = pushAddPage(answer, closed);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        // Injected only after the page's first loading has ended, since a failure set earlier
        // could hit that one. It covers GET on the list path alone, so the POST of the addition
        // still reaches the store.
        standin::Injection failing;
        failing.method = "GET";
        failing.path = QStringLiteral("/api/") + kAccount + QStringLiteral("/plakatakip/liste");
        failing.status = 500;
        m_app->standin().server().inject(failing);
        page->setMember(member("musteri007", "Selin Koç", ""));
        // Nine characters with the two inner spaces, the longest plate allowed; the store must
        // hold it with the spaces.
        page->plateField()->setText(QStringLiteral("34 sk 777"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(*closed, kLimit);
        QCOMPARE(answer->toBool(), true);
        // The closing answer says the plate was stored; this checks that it really was, and once.
        QCOMPARE(platesNamed(m_app->standin().store(), "34 sk 777").size(), 1);
    }

    void queryDialogCards()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_desk.show(new QWidget);
        // Not awaited: the test has to go on and work the dialog while it is open.
        core::fireAndForget(PlakaSorgulamaDialog::show(m_desk.window()), "query");
        PlakaSorgulamaDialog *dialog = nullptr;
        // The assignment is part of the condition: each try looks again for a visible dialog, and
        // a null pointer counts as not yet.
        QTRY_VERIFY_WITH_TIMEOUT(dialog = testsupport::visible<PlakaSorgulamaDialog>(), kLimit);
        const auto ask = [dialog](const QString &plate) {
            dialog->plateField()->setText(plate);
            dialog->query();
        };
        // Trimmed, this is nine characters. The card further down shows "34 de 456", the
        // lower-case form, and not what was typed.
        ask(QStringLiteral("  34 DE 456 "));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->result().has_value(), kLimit);
        QVERIFY(dialog->resultCard()->isVisible());
        QCOMPARE(dialog->findChild<QLabel *>("sonucDurum")->text(), core::Lang::txt("aktif"));
        QVERIFY(dialog->findChild<QLabel *>("sonucMusteri")->text().contains("Emre Şahin"));
        QCOMPARE(dialog->findChild<QLabel *>("sonucPlaka")->text(),
                 core::Lang::txt("plaka_no") + QStringLiteral(": 34 de 456"));

        ask(QStringLiteral("16mn2020"));
        // The first plate's result may still be held at this point, so has_value() could be true
        // at once. Waiting for a removed row tells the new answer from the old one, which was
        // active.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->result() && isRemovedRow(*dialog->result()), kLimit);
        QCOMPARE(dialog->findChild<QLabel *>("sonucDurum")->text(), core::Lang::txt("silinmis"));

        // A plate without member shows no member line; an unknown one takes the card away.
        ask(QStringLiteral("35KL0101"));
        // Waits for this very plate for the same reason: the deleted plate's result would also
        // count as a value.
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->result() && dialog->result()->value("plaka") == QJsonValue("35kl0101"), kLimit);
        QVERIFY(!dialog->findChild<QLabel *>("sonucMusteri")->isVisible());
        const int asked = m_app->standin().requestCount(QStringLiteral("35kl0101"), "GET");
        ask(QStringLiteral("99ZZ999"));
        // A hidden card alone could be a passing state while the question is still under way; the
        // count makes sure that the unknown plate was really asked for.
        QTRY_VERIFY_WITH_TIMEOUT(
            !dialog->resultCard()->isVisible() &&
                m_app->standin().requestCount(QStringLiteral("99zz999"), "GET") == 1,
            kLimit);
        QVERIFY(!dialog->result());
        // A blank plate sends nothing.
        const int before = int(m_app->standin().requestLog().size());
        ask(QStringLiteral("   "));
        QCOMPARE(int(m_app->standin().requestLog().size()), before);
        // asked was taken before the later queries, so it covers the one lookup of 35kl0101.
        QCOMPARE(asked, 1);
    }

    void reportDeletesAPlate()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        testsupport::ReportWindow window;
        auto *report = window.show(new PlakaRaporu);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
        // Six columns for an administrator, who may delete. Status is the fifth, read below as
        // cell 4.
        QCOMPARE(testsupport::reportHeaders(report).size(), 6);
        QJsonObject zeynep;
        for (const QJsonObject &row : testsupport::engineOf(report).items) {
            if (row.value("objectId") == QJsonValue("plakaZeynep1"))
                zeynep = row;
        }
        // Checked before the deletion, so that the later change to silinmis is known to come from
        // it.
        QCOMPARE(report->cellsOf(zeynep).at(4).text, core::Lang::txt("aktif"));
        // The second argument is a coroutine that yields true at once, so the deletion goes ahead
        // without anyone answering a question.
        QCoro::Task<> deleting =
            report->deletePlate(zeynep, []() -> QCoro::Task<bool> { co_return true; });
        core::fireAndForget(std::move(deleting), "delete");
        // Polls the store because the deletion runs on its own. The record is expected to stay and
        // carry remove = true; get() has to go on finding it.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_app->standin()
                .store()
                .get(kAccount, QStringLiteral("Plaka"), QStringLiteral("plakaZeynep1"))
                ->fields.value("remove")
                .toBool(),
            kLimit);
        // The report is asked again: the row shows its new status.
        const auto shownDeleted = [report] {
            // Reads the engine's rows anew on each try. zeynep is a copy from before the deletion
            // and would keep showing the old status. A row that has vanished gives false, so the
            // deleted plate must still be listed.
            for (const QJsonObject &row : testsupport::engineOf(report).items) {
                if (row.value("objectId") == QJsonValue("plakaZeynep1"))
                    return report->cellsOf(row).at(4).text == core::Lang::txt("silinmis");
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report) && shownDeleted(), kLimit);
    }

    // "Print all records" fetches every plate of the filter in one answer, past the page shown.
    void printsEveryPlate()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        // Makes 41yz000 to 41yz039: the number is padded to three digits, which gives each plate
        // seven characters. Forty are added so that the plates no longer fit on one page of the
        // report.
        for (int i = 0; i < 40; ++i)
            store.create(kAccount, QStringLiteral("Plaka"),
                         {{"plaka", QStringLiteral("41yz%1").arg(i, 3, 10, QChar(u'0'))},
                          {"remove", false}});
        // Counted from the store after the additions, so plates that were there before are
        // included.
        const int plates =
            int(store.list(kAccount, QStringLiteral("Plaka"), {.limit = 100000}).size());
        testsupport::ReportWindow window;
        auto *report = window.show(new PlakaRaporu);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
        report::ReportNotifier &engine = testsupport::engineOf(report);
        // Without this the test would prove nothing: if the page already held every plate,
        // printing the page would look the same as printing all.
        QVERIFY(engine.items.size() < plates);
        // Runs the event loop until the task is done, so the items can be read right after it.
        QCoro::waitFor(engine.printPage());
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        QCOMPARE(engine.printItems.size(), plates);
        // The table on screen keeps its page.
        QVERIFY(engine.items.size() < plates);
    }

    void homeCountsOfTheBranch()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_desk.installHomeShell();
        auto *page = new PlakaHomePage;
        m_desk.show(page);
        PlakaContentPage *content = nullptr;
        // The page may create its content later than itself, and the body later still, so both are
        // looked for on each try. The && keeps the second search from running on a null pointer.
        QTRY_VERIFY_WITH_TIMEOUT((content = page->findChild<PlakaContentPage *>()) &&
                                     content->findChild<QWidget *>("plakaHomeBody"),
                                 kLimit);
        QCOMPARE(content->stats().aktifPlaka, 4);
        QCOMPARE(content->stats().beklemePlaka, 1);
        QCOMPARE(content->stats().silinmisPlaka, 1);
    }

    // With STRAVON_RENDER_DIR set: the home page, the add page, the query dialog and the report
    // at two sizes and in Arabic.
    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Returns nothing, because a failing QVERIFY or QTRY inside it does a bare return, and
        // that leaves the lambda only. The name becomes the end of each picture's file name.
        const auto shoot = [&](QSize size, const QString &name) {
            // Installed anew in each round, since the desk is reset at the end of the previous
            // one.
            m_desk.installHomeShell();
            auto *home = new PlakaHomePage;
            m_desk.show(home, size);
            QTRY_VERIFY_WITH_TIMEOUT(home->findChild<QWidget *>("plakaHomeBody"), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("plaka-home-") + name));
            auto *page = new PlakaEklemePage;
            m_desk.show(page, size);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
            page->setMember(member("musteri001", "Zeynep Kaya", "5321234567"));
            page->plateField()->setText(QStringLiteral("34 ABC 12"));
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("plaka-ekle-") + name));
            m_desk.show(new QWidget, size);
            core::fireAndForget(PlakaSorgulamaDialog::show(m_desk.window()), "query");
            PlakaSorgulamaDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(dialog = testsupport::visible<PlakaSorgulamaDialog>(), kLimit);
            // This plate is a deleted one, so the picture shows the card with that status.
            dialog->plateField()->setText(QStringLiteral("16mn2020"));
            dialog->query();
            QTRY_VERIFY_WITH_TIMEOUT(dialog->result().has_value(), kLimit);
            QTest::qWait(300); // the dialog's opening animation
            QVERIFY(
                testsupport::saveLaidOut(dialog->window(), QStringLiteral("plaka-sorgu-") + name));
            auto *report = new PlakaRaporu;
            m_desk.show(report, size);
            QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(report), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(m_desk.window(), QStringLiteral("plaka-rapor-") + name));
            m_desk.reset();
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        // The direction belongs to the whole application and is set apart from the language, so it
        // is put back by hand after the last picture.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    // A row without the key gives false, as toBool() does for a missing value, and so counts as
    // active.
    static bool isRemovedRow(const QJsonObject &row) { return row.value("remove").toBool(); }
};

// The tests create widgets, so the main function made here has to set up a QApplication before
// they run.
QTEST_MAIN(TestPlakaPages)
#include "tst_plaka_pages.moc"
