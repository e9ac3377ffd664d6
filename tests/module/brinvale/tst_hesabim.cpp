// The own account page: the password checks before anything is asked (length after trimming,
// check order, trimmed match), a change against the stand-in that restarts at AppStart and signs
// in with the new password, a refused change that keeps the entries, and the summary's title,
// chips and dates from the account reply.
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "kart_test_helpers.h"
#include "module/brinvale/notifier/hesabim_notifier.h"
#include "module/brinvale/view/page/hesabim_page.h"
#include "module/brinvale/view/report/log_reports.h"
#include "shell/app_start.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"

#include <QTest>
#include <cstdlib>
#include <ctime>

using namespace std::chrono_literals;

using brinvale::HesabimRefusal;
using brinvale::HesabimSifreGuncelle;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

// Lets the refusal be a test data column: addColumn and QFETCH in checks() store and fetch it
// through the meta-type system.
Q_DECLARE_METATYPE(HesabimRefusal)

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Starts from the top-level window and not from root, because a toast may hang on the window
// beside the navigator. findChildren goes through the whole tree, so several toasts can come back;
// callers look for theirs with contains().
QStringList toastsUnder(QWidget *root)
{
    QStringList texts;
    for (const widget::Toast *toast : root->window()->findChildren<widget::Toast *>())
        texts << toast->text();
    return texts;
}

} // namespace

// Two lifetimes meet here: m_shared is started once and serves each row of checks(), while m_app
// is made by each test and dropped in cleanup(). Tests that change the stored user start a server
// of their own, so the shared one keeps its initial data.
class TestHesabim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    //! For the checks: the form loads the account after its first frame.
    std::unique_ptr<StandinFixture> m_shared;

    // Sets the texts untrimmed, so padding in a test value reaches the form and its trimming is
    // part of what is tested.
    void fill(HesabimSifreGuncelle &form, const QString &username, const QString &current,
              const QString &password, const QString &repetition)
    {
        form.usernameField()->setText(username);
        form.currentField()->setText(current);
        form.passwordField()->setText(password);
        form.repetitionField()->setText(repetition);
    }

private slots:
    void initTestCase()
    {
        // The POSIX sign is inverted: "Etc/GMT-3" lies three hours ahead of UTC. The zone is fixed
        // for the whole run, because the birthday in summary() falls on a different day in UTC;
        // tzset() makes the C library read the variable again.
        qputenv("TZ", "Etc/GMT-3");
        tzset();
        m_shared = std::make_unique<StandinFixture>();
        QVERIFY2(m_shared->start(), qPrintable(m_shared->errorString()));
    }
    // Runs after the last cleanup(), so the m_app that was signed in against this fixture is
    // already gone.
    void cleanupTestCase() { m_shared.reset(); }
    void cleanup()
    {
        // Also runs after a test that returned early from a failed check. Two tests set a root
        // navigator that belongs to a window on their own stack, so the global root has to be
        // cleared here and not only at the end of those tests.
        core::Navigator::setRoot(nullptr);
        m_app.reset();
    }

    // The rows fix both the limits and the order of the checks: user name, current password,
    // length, match. A row with several faults names the one that must be reported first.
    void checks_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<HesabimRefusal>("refusal");
        // Four characters is the shortest password that passes; the next row, with three, is the
        // longest that does not.
        QTest::newRow("4 characters") << "kapi"
                                      << "eski"
                                      << "abcd"
                                      << "abcd" << HesabimRefusal::None;
        QTest::newRow("3 characters") << "kapi"
                                      << "eski"
                                      << "abc"
                                      << "abc" << HesabimRefusal::TooShort;
        // Six characters as typed but three after trimming. If the raw length were counted, this
        // row would pass.
        QTest::newRow("3 characters padded to 6") << "kapi"
                                                  << "eski"
                                                  << "  abc "
                                                  << "  abc " << HesabimRefusal::TooShort;
        // Has all four faults at once: no user name, no current password, two characters, and a
        // repetition that differs. Only the user name may be reported.
        QTest::newRow("user name first") << ""
                                         << ""
                                         << "ab"
                                         << "cd" << HesabimRefusal::EmptyUsername;
        // Two spaces count as empty, so the current password is trimmed before it is tested.
        QTest::newRow("current before length") << "kapi"
                                               << "  "
                                               << "ab"
                                               << "cd" << HesabimRefusal::EmptyCurrent;
        // "ab" is too short and also differs from "xyzw"; the length must win.
        QTest::newRow("length before match") << "kapi"
                                             << "eski"
                                             << "ab"
                                             << "xyzw" << HesabimRefusal::TooShort;
        // Only the password is padded, so the two are equal only when both are compared trimmed.
        QTest::newRow("trimmed match") << "kapi"
                                       << "eski"
                                       << " abcd "
                                       << "abcd" << HesabimRefusal::None;
        // Both have four characters and differ in the last one, so nothing but the match check can
        // refuse them.
        QTest::newRow("mismatch") << "kapi"
                                  << "eski"
                                  << "abcd"
                                  << "abce" << HesabimRefusal::Mismatch;
    }
    void checks()
    {
        QFETCH(QString, username);
        QFETCH(QString, current);
        QFETCH(QString, password);
        QFETCH(QString, repetition);
        QFETCH(HesabimRefusal, refusal);
        // Signs in against the shared server, which saves starting one for each row.
        m_app =
            SignedInApp::withServer(*m_shared, Staff(), {.userId = StandinFixture::kStaffUserId});
        // The bare function is tested first, so that a wrong rule shows up here and not as a
        // missing toast further down.
        QCOMPARE(brinvale::checkOwnCredentials(username, current, password, repetition), refusal);

        // The form shows the refusal as its toast and asks nothing.
        brinvale::HesabimNotifier notifier;
        bool filled = true;
        // The form keeps pointers to the notifier and the flag, so both are declared before it and
        // outlive it.
        HesabimSifreGuncelle form(&notifier, &filled);
        form.show();
        fill(form, username, current, password, repetition);
        form.save();
        if (refusal == HesabimRefusal::None) {
            // An accepted row gets as far as the confirmation. Answering no must leave the form on
            // screen, and no password is changed on the shared server.
            QVERIFY(karttest::answerConfirmation(false));
            QVERIFY(form.showsForm());
        } else {
            // Compares the whole list, so a second toast would fail as well as a wrong one.
            QCOMPARE(testsupport::toastTexts(&form),
                     QStringList{core::Lang::txt(brinvale::hesabimRefusalKey(refusal))});
            QVERIFY(!karttest::openConfirmDialog(50));
        }
    }

    // A change sent trimmed: the window starts again at AppStart, and the new login works.
    void changeRestartsAndSignsIn()
    {
        // Uses a server of its own, because this test changes the user's name and password in the
        // store.
        m_app = SignedInApp::withServer(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        QWidget window;
        auto *root = new core::Navigator(nullptr, &window);
        core::Navigator::setRoot(root);
        auto *page = new brinvale::HesabimPage;
        root->replaceAll(page);
        window.resize(1200, 700);
        window.show();
        // Waits for the profile and for the end of loading before the section is opened, since the
        // form takes its user name from the profile.
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier()->profile().has_value() &&
                                     !page->notifier()->isLoading(),
                                 karttest::kWait);
        page->selectSection(QStringLiteral("sifre"));
        auto *form = page->sectionWidget()->findChild<HesabimSifreGuncelle *>();
        QVERIFY(form);
        // Filled once with the profile's user name.
        QCOMPARE(form->usernameField()->text(), StandinFixture::kStaffEmail);
        // The user name and the new password are padded on both sides, the current password in
        // front, and the repetition not at all. The store check and the login below use the bare
        // texts, so they hold only if the form sends trimmed values.
        fill(*form, QStringLiteral(" mehmet.demir "),
             QStringLiteral(" ") + StandinFixture::kDemoPassword, QStringLiteral(" Yeni-Sifre-7 "),
             QStringLiteral("Yeni-Sifre-7"));
        form->save();
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<shell::AppStart *>(root->topPage()), karttest::kWait);
        QVERIFY(toastsUnder(root).contains(core::Lang::txt(QStringLiteral("sifre_guncellendi"))));
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId)
                     ->fields.value(QStringLiteral("username"))
                     .toString(),
                 QStringLiteral("mehmet.demir"));
        core::Navigator::setRoot(nullptr);
        // The old session is ended first, so the login rests on the new name and password alone.
        m_app->signOut();
        QVERIFY(m_app->logIn(QStringLiteral("mehmet.demir"), QStringLiteral("Yeni-Sifre-7")));
    }

    // A refused change (wrong current password) shows the server's text and keeps every entry.
    void refusalKeepsEntries()
    {
        m_app = SignedInApp::withServer(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        QWidget window;
        auto *root = new core::Navigator(nullptr, &window);
        core::Navigator::setRoot(root);
        brinvale::HesabimNotifier notifier;
        bool filled = false;
        auto *form = new HesabimSifreGuncelle(&notifier, &filled);
        root->replaceAll(form);
        window.show();
        // These entries pass each local check: nothing is empty, "abcd1" has five characters and
        // the repetition is equal. Only the server can refuse them, because of the wrong current
        // password.
        fill(*form, QStringLiteral("mehmet.demir"), QStringLiteral("yanlis"),
             QStringLiteral("abcd1"), QStringLiteral("abcd1"));
        form->save();
        QVERIFY(karttest::answerConfirmation(true));
        // The request count alone would be reached before the reply is handled. Waiting also for
        // the notifier to be idle and the form to be back makes the field checks below look at the
        // state after the refusal.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("sifremi-guncelle")) == 1 &&
                !notifier.isLoading() && form->showsForm(),
            karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(toastsUnder(root).contains(QStringLiteral("Mevcut şifre hatalı.")),
                                 karttest::kWait);
        // The same form is still on top, so a refusal does not lead to AppStart.
        QCOMPARE(root->topPage(), form);
        QCOMPARE(form->usernameField()->text(), QStringLiteral("mehmet.demir"));
        QCOMPARE(form->currentField()->text(), QStringLiteral("yanlis"));
        QCOMPARE(form->passwordField()->text(), QStringLiteral("abcd1"));
        QCOMPARE(form->repetitionField()->text(), QStringLiteral("abcd1"));
    }

    // The summary from the account reply: title fallbacks, one role chip, the branch, dates.
    void summary()
    {
        m_app = SignedInApp::withServer(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        standin::RecordStore &store = m_app->standin().store();
        // The record is changed before the notifier first loads. Both role flags are set to see
        // that only one chip comes out, and the name is emptied to force the title's fallback.
        store.update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                     {{QStringLiteral("isAdmin"), true},
                      {QStringLiteral("isManager"), true},
                      {QStringLiteral("nameSurname"), QString()},
                      {QStringLiteral("birthday"), QStringLiteral("1990-05-14T22:00:00.000Z")}});
        brinvale::HesabimNotifier notifier;
        brinvale::HesabimHome home(&notifier);
        home.show();
        QTRY_VERIFY_WITH_TIMEOUT(notifier.profile().has_value() && !notifier.isLoading(),
                                 karttest::kWait);
        QCOMPARE(home.titleText(), StandinFixture::kStaffEmail);
        // Exactly two chips: "admin" wins over the manager flag, and the branch follows.
        QCOMPARE(home.chipTexts(), (QStringList{core::Lang::txt(QStringLiteral("admin")),
                                                QStringLiteral("Ataşehir Şube")}));
        // The empty name is shown as a dash here, while the title above falls back to the e-mail
        // address.
        QCOMPARE(home.detailValue(QStringLiteral("ad_soyad")), QStringLiteral("-"));
        // 22:00 UTC on 14 May is 01:00 on 15 May in the zone set by initTestCase(), so the local
        // date must be shown.
        QCOMPARE(home.detailValue(QStringLiteral("dogum_tarih")), QStringLiteral("15.05.1990"));
        QCOMPARE(home.detailValue(QStringLiteral("gsm_no")), QStringLiteral("+90 533 555 00 02"));

        // A failed reload keeps what was shown and says so in red.
        QStringList told;
        notifier.messageCallback = [&told](const QString &text, const QColor &) { told << text; };
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId,
                                .token = QStringLiteral("r:00000000000000000000000000000000")});
        // Runs the event loop until the coroutine has ended, so the checks below need no polling.
        QCoro::waitFor(notifier.loadHesapBilgileri());
        QCOMPARE(told.size(), 1);
        // Only the start of the message is fixed; what follows the colon depends on the error.
        QVERIFY(told.first().startsWith(
            core::Lang::txt(QStringLiteral("hesap_bilgileri_yuklenirken_hata")) +
            QStringLiteral(": ")));
        QCOMPARE(home.titleText(), StandinFixture::kStaffEmail);
        // The failing path has to end the loading state too, or the page would stay busy.
        QVERIFY(!notifier.isLoading());
    }

    // The sections: the own sessions are a report inside the page; switching back and forth
    // keeps the account without asking again.
    void sections()
    {
        m_app = SignedInApp::withServer(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        brinvale::HesabimPage page;
        page.resize(1200, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.notifier()->profile().has_value(), karttest::kWait);
        // Taken once the profile has arrived, so the first load is already counted and any later
        // difference is a new request.
        const int asked = m_app->standin().requestCount(QStringLiteral("sistem/hesabim"));
        page.selectSection(QStringLiteral("oturum"));
        QVERIFY(qobject_cast<brinvale::OturumLoglarim *>(page.sectionWidget()));
        page.selectSection(QStringLiteral("home"));
        // A reload that must not be sent.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            // Ends the wait as soon as the count moves; a reload would be sent asynchronously, so
            // one look right after the switch could miss it.
            return m_app->standin().requestCount(QStringLiteral("sistem/hesabim")) != asked;
        }));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("sistem/hesabim")), asked);
    }
};

// Supplies main() for the class above. The moc include is needed because a Q_OBJECT class defined
// in a .cpp file has no header from which its meta-object code could be built.
QTEST_MAIN(TestHesabim)
#include "tst_hesabim.moc"
