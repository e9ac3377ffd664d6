// The sign-in screens against the stand-in: saved logins and their lock codes, the password
// login, the request error views, the two code wizards and the announcements.

#include "core/app/first_screen.h"
#include "core/app/start_login.h"
#include "core/secure/lock_code.h"
#include "core/session/async_mutex.h"
#include "core/session/session_runtime.h"
#include "shell/admin_validate.h"
#include "shell/api_error_widget.h"
#include "shell/custom_login_page.h"
#include "shell/sifremi_unuttum_page.h"
#include "shell/simple_pages.h"
#include "shell/sistem_duyuru_page.h"
#include "signin_fixture.h"
#include "standin/routes/duyuru_routes.h"
#include "standin/users.h"
#include "support/event_waits.h"
#include "support/every_turn.h"
#include "support/log_capture.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace core;
using shell::MainScreen;
using testsupport::StandinFixture;
using testsupport::waitVisible;
using namespace std::chrono_literals;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// The older form of a stored lock code: the plain MD5 digest in lowercase hex, without salt. Tests
// use it both to plant such a code and to look for it in the file afterwards.
QString md5Of(const QString &code)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex());
}

// sync() comes first because QSettings writes with a delay; without it the bytes on disk could lag
// behind the values. A file that cannot be opened gives an empty array.
QByteArray preferencesFile()
{
    AppContext::instance().preferences().sync();
    QFile file(AppContext::instance().preferencesPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Waits for a child that is also visible, because an old widget of the same name can linger,
// hidden, until its deletion is carried out. Returns null when the limit passes, so the caller has
// to expect that.
template <typename T> T *waitForChild(QWidget *parent, const QString &name)
{
    T *found = nullptr;
    const bool appeared = QTest::qWaitFor(
        [&] {
            // Searched anew on every poll; a list kept from an earlier turn could hold widgets
            // deleted since.
            const auto all = parent->findChildren<T *>(name);
            for (T *child : all) {
                if (child->isVisible())
                    found = child;
            }
            return found != nullptr;
        },
        kSigninLimit);
    return appeared ? found : nullptr;
}

//! What a card named `cardName` in `page` shows cut: pairs of its widgets that overlap and
//! wrapped labels drawn shorter than their text needs. A card given less height than its
//! content squeezes what can shrink and runs the rest into each other.
QStringList cutInCards(QWidget *page, const QString &cardName)
{
    QStringList faults;
    const auto cards = page->findChildren<QFrame *>(cardName);
    for (QFrame *card : cards) {
        QList<QWidget *> shown;
        // Direct children only: their geometry is in the card's coordinates and can be compared. A
        // deeper widget's position is relative to its own parent.
        const auto children = card->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // A hidden child keeps its last geometry and would be reported as an overlap.
            // isVisibleTo(page) ignores whether the page itself is on screen.
            if (child->isVisibleTo(page))
                shown.append(child);
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 visits each pair once and spares a widget the comparison with
            // itself: three widgets give three pairs.
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                // Neighbours that merely touch do not count: a widget with rows 0 to 9 and one
                // that starts at row 10 share no pixel.
                if (shown.at(i)->geometry().intersects(shown.at(j)->geometry())) {
                    faults.append(QString::fromLatin1(shown.at(i)->metaObject()->className()) +
                                  u'/' +
                                  QString::fromLatin1(shown.at(j)->metaObject()->className()));
                }
            }
            // A wrapped label needs more height the narrower it is, so the height is asked for at
            // its present width. If the text needs 48 pixels there and the label has 32, its last
            // line is cut and its text is reported.
            auto *label = qobject_cast<QLabel *>(shown.at(i));
            if (label && label->wordWrap() &&
                label->height() < label->heightForWidth(label->width()))
                faults.append(label->text());
        }
    }
    return faults;
}

} // namespace

// Every slot, and every data row of one, gets its own fixture world from init(). Many slots store
// logins or set currentAccount and then show the first screen; others build a single page
// directly, without a navigator. Things that must happen are awaited with a limit, and things that
// must not happen are watched for a short while with expectNothingFor().
class TestSignin : public QObject
{
    Q_OBJECT

    SigninFixture f;

    // Null whenever the main screen shows something else or is not there at all.
    shell::CustomHesaplarPage *loginPage() const { return f.content<shell::CustomHesaplarPage>(); }

    // The list as shown after the first read, with the page no longer busy.
    shell::CustomHesaplarPage *waitForList()
    {
        // Two waits in a row: the state tells that the login page is the content, the busy flag
        // that its list has been read. Null on either timeout, which the callers turn into a
        // failure.
        if (!f.waitForState(MainScreen::State::loggedOut))
            return nullptr;
        shell::CustomHesaplarPage *page = loginPage();
        if (!page || !QTest::qWaitFor([page] { return !page->isBusy(); }, kSigninLimit))
            return nullptr;
        return page;
    }

private slots:
    // Set once before the first init(), so that code reading the variable later in the process
    // finds a loopback probe.
    void initTestCase() { qputenv("STRAVON_INTERNET_PROBES", "127.0.0.1:9:closed"); }

    void init() { QVERIFY2(f.start(), qPrintable(f.standin->errorString())); }
    void cleanup()
    {
        // A handler may hold references to locals of the test that has just ended, so it goes
        // before the rest is taken down.
        widget::UrlLauncher::reset();
        f.stop();
    }

    void savedLoginsDecideOnAutomaticSignIn_data()
    {
        // A sign-in without a click needs exactly one saved login, and that one unlocked. The
        // three rows that expect none each break the rule in a different way: no login, a locked
        // one, two of them.
        QTest::addColumn<int>("logins");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("autoSignIn");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("one unlocked") << 1 << false << true;
        QTest::newRow("one locked") << 1 << true << false;
        QTest::newRow("two") << 2 << false << false;
    }

    void savedLoginsDecideOnAutomaticSignIn()
    {
        QFETCH(int, logins);
        QFETCH(bool, locked);
        QFETCH(bool, autoSignIn);
        if (logins >= 1) {
            AccountModel admin = f.adminLogin();
            if (locked) {
                admin.lockPasswordEnable = true;
                admin.lockPassword = secure::LockCode::makeVerifier(QStringLiteral("1234"));
            }
            f.save(admin);
        }
        if (logins >= 2)
            f.save(f.staffLogin());
        f.showFirstScreen();
        // Staying logged out is proved twice: by the list the page shows and by the absence of any
        // request to open a session.
        if (!autoSignIn) {
            shell::CustomHesaplarPage *page = waitForList();
            QVERIFY(page);
            QCOMPARE(page->accounts().size(), logins);
            QCOMPARE(page->findChild<QLabel *>(QStringLiteral("noSavedLogins"))->isVisibleTo(page),
                     logins == 0);
            QCOMPARE(page->findChildren<QLabel *>(QStringLiteral("lockIcon")).size(),
                     locked ? 1 : 0);
            QCOMPARE(f.requestsTo(QStringLiteral("/session/become")), 0);
            return;
        }
        QVERIFY(f.waitForState(MainScreen::State::ready));
        // The saved token is presented once; a second request would mean that the sign-in ran
        // twice.
        QCOMPARE(f.requestsTo(QStringLiteral("/session/become")), 1);
        QCOMPARE(AppContext::instance().wsTenantId, kDemo);

        // Once per run: back at the login page, the single login waits for the user.
        AppContext::instance().currentAccount.reset();
        // The account was cleared just above, so the restart has none to resume and ends at the
        // list. The login is the same single unlocked one as before; what has changed is that the
        // run has used up its automatic sign-in.
        shell::restartSignedIn();
        shell::CustomHesaplarPage *page = waitForList();
        QVERIFY(page);
        QCOMPARE(page->accounts().size(), 1);
        // That nothing comes cannot be awaited, so the condition is watched for 100 ms and the
        // count is checked again afterwards.
        QVERIFY(testsupport::expectNothingFor(
            100ms, [this] { return f.requestsTo(QStringLiteral("/session/become")) != 1; }));
        QCOMPARE(f.requestsTo(QStringLiteral("/session/become")), 1);
        QVERIFY(f.screen()->state() == MainScreen::State::loggedOut);
    }

    // The run's first look at the saved logins decides on the automatic sign-in before the
    // page is built: a single login reaches the shell without the page's busy line ever
    // showing when the look is quick (over a few turns of the event loop, as a key store
    // answers), while a longer one (here the list held by a rewrite, as a slow key store would
    // hold it) shows the busy line until the sign-in goes on.
    void firstLookShowsThePageOnlyWhileItLasts_data()
    {
        // How long the list stays locked, in milliseconds. The delay before the busy line appears
        // lies between the two values, so neither row should be moved close to it.
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("busyShown");
        QTest::newRow("quick") << 20 << false;
        QTest::newRow("slow") << 600 << true;
    }

    void firstLookShowsThePageOnlyWhileItLasts()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, busyShown);
        f.save(f.adminLogin());
        // Wraps the lock in a Task, which waitFor() takes, and passes it out as the result so that
        // it is still held after the coroutine has ended.
        auto take = [](AsyncMutex &mutex) -> QCoro::Task<AsyncMutex::Lock> {
            co_return co_await mutex.lock();
        };
        // Taken after save() has finished, because a rewrite of the list uses this same lock. The
        // optional allows the lock to be given up at a chosen moment instead of at the end of the
        // scope.
        std::optional<AsyncMutex::Lock> held =
            QCoro::waitFor(take(AppContext::instance().sessionRuntime().savedLoginLock));
        // The time runs from here, just before the screen is shown, and the timer fires inside the
        // event loop of waitForState() below.
        QTimer::singleShot(heldMs, this, [&held] { held.reset(); });
        bool busySeen = false;
        {
            // Looks on every turn of the event loop and remembers a sighting, so a busy line that
            // shows for a single turn is still noticed. Until the page is built loginPage() is
            // null, hence the guard. The block ends the watch before the result is compared.
            const testsupport::EveryTurn watch([this, &busySeen] {
                shell::CustomHesaplarPage *page = loginPage();
                const auto *busy =
                    page ? page->findChild<QWidget *>(QStringLiteral("busyBox")) : nullptr;
                busySeen = busySeen || (busy && busy->isVisible());
            });
            f.showFirstScreen();
            QVERIFY(f.waitForState(MainScreen::State::ready));
        }
        QCOMPARE(busySeen, busyShown);
        QCOMPARE(f.requestsTo(QStringLiteral("/session/become")), 1);
    }

    // scripts/run hands the demo login to the client at start: it signs in with it through the
    // password login only while nothing is saved, once per run, and Hesap Değiştir still leads
    // to the saved logins.
    void startLoginSignsInOnlyWhileNothingIsSaved_data()
    {
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<QString>("password");
        QTest::newRow("nothing saved") << false << StandinFixture::kDemoPassword;
        QTest::newRow("nothing saved, wrong password") << false << QStringLiteral("Yanlis1!");
        QTest::newRow("a login saved already") << true << StandinFixture::kDemoPassword;
    }

    void startLoginSignsInOnlyWhileNothingIsSaved()
    {
        QFETCH(bool, savedBefore);
        QFETCH(QString, password);
        // Follows from the password alone; the row with a saved login uses the right one, so only
        // the second row counts as refused.
        const bool refused = password != StandinFixture::kDemoPassword;
        if (savedBefore)
            f.save(f.staffLogin());
        auto &c = AppContext::instance();
        // Put in place after the save and before the first screen, whose start decides whether to
        // use it. It names the administrator while the saved login is the staff user, so the user
        // signed in at the end tells which of the two was taken.
        c.startLogin = StartLogin{kDemo, StandinFixture::kAdminEmail, password};
        // The spy and the log capture have to exist before the screen is shown, as neither would
        // pick up what happened earlier.
        QSignalSpy failures(&c.firstScreen, &FirstScreenNotifier::signInFailed);
        testsupport::LogCapture log;
        // Filters the log again on each call, which lets the retrying comparisons below see new
        // lines.
        const auto firstScreenLines = [&log] {
            return log.lines().filter(QString::fromLatin1(kFirstScreenLine)).size();
        };

        f.showFirstScreen();
        if (refused) {
            // The form keeps what was handed in and shows the server's words.
            QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, kSigninLimit);
            QCOMPARE(failures.first().first().toString(),
                     QStringLiteral("E-posta veya şifre hatalı."));
            // The form is a page of its own on top of the navigator, so it is found through
            // topPage(); f.content() would give null here.
            auto *form = qobject_cast<shell::CustomLoginPage *>(f.root->topPage());
            QVERIFY(form);
            QTRY_VERIFY(!form->isBusy());
            QCOMPARE(form->facilityInput()->text(), kDemo);
            QCOMPARE(form->usernameInput()->text(), StandinFixture::kAdminEmail);
            // A refused login leaves nothing behind: no saved entry, no current account, no
            // first-screen line and no handed-in login to try again.
            QVERIFY(f.saved().isEmpty());
            QVERIFY(!c.currentAccount);
            QCOMPARE(firstScreenLines(), 0);
            QVERIFY(!c.startLogin);
            return;
        }
        QVERIFY(f.waitForState(MainScreen::State::ready));
        // A saved login opens its session with its token, so the password login is not called at
        // all in that row.
        QCOMPARE(f.requestsTo(QStringLiteral("/session/login")), savedBefore ? 0 : 1);
        QCOMPARE(c.currentAccount->userData.objectId(),
                 savedBefore ? StandinFixture::kStaffUserId : StandinFixture::kAdminUserId);
        // One entry in both rows: the handed-in login has been saved, or the staff login is still
        // the only one.
        QCOMPARE(f.saved().size(), 1);
        if (!savedBefore) {
            // Signed in without a screen lock: no verifier of an empty code is stored (its
            // rounds once held the first screen back).
            QVERIFY(!f.saved().first().lockPasswordEnable.value_or(false));
            QVERIFY(!f.saved().first().lockPassword);
        }
        QVERIFY(!c.startLogin); // dropped either way: no password lingers in the run
        // Retried because the line may be written a little after the state becomes ready.
        QTRY_COMPARE_WITH_TIMEOUT(firstScreenLines(), 1, kSigninLimit);
        QCOMPARE(failures.size(), 0);

        // Hesap Değiştir: the saved login waits on its card; nothing signs in by itself.
        shell::switchAccount();
        shell::CustomHesaplarPage *page = waitForList();
        QVERIFY(page);
        QCOMPARE(page->accounts().size(), 1);
        // The one saved login has no lock and would qualify for an automatic sign-in at the start
        // of a run, so the state is watched to stay logged out.
        QVERIFY(testsupport::expectNothingFor(
            100ms, [this] { return f.screen()->state() != MainScreen::State::loggedOut; }));
        QCOMPARE(f.requestsTo(QStringLiteral("/session/login")), savedBefore ? 0 : 1);
        QCOMPARE(firstScreenLines(), 1);

        // Each arrival at the shell writes the line once more.
        page->loginAt(0);
        // Signing in from the card is a second arrival at the shell, so the count goes from 1 to
        // 2.
        QVERIFY(f.waitForState(MainScreen::State::ready));
        QTRY_COMPARE_WITH_TIMEOUT(firstScreenLines(), 2, kSigninLimit);
        f.screen()->rebuild(); // a language change rebuilds the shell: no new line
        QVERIFY(testsupport::expectNothingFor(100ms, [&] { return firstScreenLines() != 2; }));
    }

    void lockCodeGuardsTheLogin_data()
    {
        QTest::addColumn<QString>("stored"); // "pbkdf2", "md5" or "none"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closeInstead");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("right code") << "pbkdf2"
                                    << "1234" << false << true;
        // Blanks at both ends are dropped before the check, so " 1234 " counts as "1234".
        QTest::newRow("blanks around the code") << "pbkdf2"
                                                << " 1234 " << false << true;
        QTest::newRow("wrong code") << "pbkdf2"
                                    << "1235" << false << false;
        // The right code is typed but not submitted: closing the dialog counts as a refusal,
        // whatever the field holds.
        QTest::newRow("closed with the right code typed") << "pbkdf2"
                                                          << "1234" << true << false;
        // The older form is still accepted, and a success replaces it in the store, as checked at
        // the end of the test.
        QTest::newRow("legacy md5, right code") << "md5"
                                                << "1234" << false << true;
        QTest::newRow("legacy md5, wrong code") << "md5"
                                                << "9999" << false << false;
        // A lock that is switched on with no code to compare against stays shut: empty input must
        // not pass as a match for an absent code.
        QTest::newRow("lock without a stored code") << "none"
                                                    << "" << false << false;
    }

    void lockCodeGuardsTheLogin()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, closeInstead);
        QFETCH(bool, signsIn);
        AccountModel admin = f.adminLogin();
        admin.lockPasswordEnable = true;
        // For "none" neither branch applies, which leaves the lock on and its code unset.
        if (stored == QLatin1String("pbkdf2"))
            admin.lockPassword = secure::LockCode::makeVerifier(QStringLiteral("1234"));
        else if (stored == QLatin1String("md5"))
            admin.lockPassword = md5Of(QStringLiteral("1234"));
        f.save(admin);
        const QByteArray before = preferencesFile();

        f.showFirstScreen();
        shell::CustomHesaplarPage *page = waitForList();
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("loginButton_0")),
                          Qt::LeftButton);
        shell::LockCodeDialog *dialog = waitVisible<shell::LockCodeDialog>({}, kSigninLimit);
        QVERIFY(dialog);
        QVERIFY(dialog->input()->text().isEmpty());
        QTest::keyClicks(dialog->input(), typed);
        // Enter in the code field does nothing.
        QTest::keyClick(dialog->input(), Qt::Key_Return);
        // The dialog is still open even in the rows where the right code has been typed, so Enter
        // has not submitted it.
        QVERIFY(dialog->isVisible());
        if (closeInstead)
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("lockCodeClose")),
                              Qt::LeftButton);
        else
            dialog->submit();

        if (signsIn) {
            QVERIFY(f.waitForState(MainScreen::State::ready));
            // Whichever form the code was stored in, a successful check leaves a PBKDF2 verifier
            // in the saved entry. For the MD5 rows this is the upgrade from the old digest.
            const QList<AccountModel> saved = f.saved();
            QCOMPARE(saved.size(), 1);
            QVERIFY(saved.first().lockPassword);
            QVERIFY(saved.first().lockPassword->startsWith(QLatin1String("pbkdf2-sha256$")));
            // Read from the file itself: the old digest has to be gone from disk, not only from
            // the list in memory.
            QVERIFY(!preferencesFile().contains(md5Of(QStringLiteral("1234")).toLatin1()));
            return;
        }
        // Watches both signs of a sign-in, since the request goes out before an account is set.
        QVERIFY(testsupport::expectNothingFor(200ms, [this] {
            return AppContext::instance().currentAccount.has_value() ||
                   f.requestsTo(QStringLiteral("/session/become")) > 0;
        }));
        QCOMPARE(f.screen()->state(), MainScreen::State::loggedOut);
        QVERIFY(!AppContext::instance().currentAccount);
        QCOMPARE(f.requestsTo(QStringLiteral("/session/become")), 0);
        const QList<AccountModel> saved = f.saved();
        QCOMPARE(saved.size(), 1);
        // A refused attempt changes nothing in the store: an MD5 code is not upgraded by a wrong
        // guess, and an unset one stays unset.
        QCOMPARE(saved.first().lockPassword, admin.lockPassword);
        Q_UNUSED(before);
    }

    void secretsNeverStandInClearInTheSettingsFile()
    {
        // An entry written before tokens were protected: the token stands in clear.
        const QString token = f.standin->createAdminSession();
        // Built by hand and written past SavedLoginList::save(), which would protect the token.
        // The lock is on so that this single login does not sign in by itself and the list stays
        // on screen.
        QJsonObject legacy{
            {QStringLiteral("accountNo"), kDemo},
            {QStringLiteral("sessionToken"), token},
            {QStringLiteral("userData"),
             QJsonObject{{QStringLiteral("objectId"), StandinFixture::kAdminUserId}}},
            {QStringLiteral("lockPasswordEnable"), true},
            {QStringLiteral("lockPassword"), md5Of(QStringLiteral("2468"))},
            {QStringLiteral("createdAt"),
             QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
        QSettings &prefs = AppContext::instance().preferences();
        prefs.setValue(
            core::SavedLoginList::preferenceKey(),
            QStringList{QString::fromUtf8(QJsonDocument(legacy).toJson(QJsonDocument::Compact))});
        prefs.sync();
        // Confirms the starting point; without it the later check for the token's absence would
        // prove nothing.
        QVERIFY(preferencesFile().contains(token.toLatin1()));

        f.showFirstScreen();
        shell::CustomHesaplarPage *page = waitForList();
        QVERIFY(page);
        // Showing the list is enough to have the old entry rewritten. The write may end after the
        // list appears, hence the retry.
        QTRY_VERIFY_WITH_TIMEOUT(!preferencesFile().contains(token.toLatin1()), kSigninLimit);
        // The token is protected, not lost: reading the list still gives the original.
        QCOMPARE(f.saved().first().sessionToken, token);

        // A new login with a screen-lock code: neither the token nor the code in clear.
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("addLoginButton")),
                          Qt::LeftButton);
        shell::CustomLoginPage *form = nullptr;
        // The assignment inside the condition is intended: each retry looks at the top page again,
        // and `form` is set once the login page is there.
        QTRY_VERIFY_WITH_TIMEOUT((form = qobject_cast<shell::CustomLoginPage *>(f.root->topPage())),
                                 kSigninLimit);
        QTest::keyClicks(form->facilityInput(), kDemo);
        QTest::keyClicks(form->usernameInput(), StandinFixture::kStaffEmail);
        QTest::keyClicks(form->passwordInput(), StandinFixture::kDemoPassword);
        form->lockOption()->setChecked(true);
        // Typed with blanks around it but searched for and checked without them, as the code is
        // trimmed before it is stored.
        QTest::keyClicks(form->lockCodeInput(), QStringLiteral(" 97531 "));
        form->onSubmit();
        QVERIFY(f.waitForState(MainScreen::State::ready));
        const QList<AccountModel> saved = f.saved();
        QCOMPARE(saved.size(), 2);
        const QByteArray file = preferencesFile();
        QVERIFY(!file.contains("97531"));
        QVERIFY(!file.contains(token.toLatin1()));
        // The new login is the last in the list, and its session token is a different one from the
        // planted token, so it is checked separately.
        QVERIFY(!file.contains(saved.last().sessionToken.toLatin1()));
        QVERIFY(saved.last().lockPasswordEnable.value_or(false));
        QVERIFY(
            secure::LockCode::check(QStringLiteral("97531"), *saved.last().lockPassword).matches);
    }

    void facilityCodeCannotChangeTheRequestPath()
    {
        shell::CustomLoginPage form;
        // The field drops what could alter a path: from "../100200/x?y#z 1" the dots, slashes,
        // question mark, hash and blank go, and "100200xyz1" remains.
        QTest::keyClicks(form.facilityInput(), QStringLiteral("../100200/x?y#z 1"));
        QCOMPARE(form.facilityInput()->text(), QStringLiteral("100200xyz1"));
        // The check stands apart from the field's filter, for codes that were not typed into it. A
        // hyphen is allowed; a slash, a percent-encoded pair of dots and an empty code are
        // refused.
        QVERIFY(shell::CustomLoginPage::isValidFacilityCode(QStringLiteral("club-7")));
        QVERIFY(!shell::CustomLoginPage::isValidFacilityCode(QStringLiteral("a/b")));
        QVERIFY(!shell::CustomLoginPage::isValidFacilityCode(QStringLiteral("%2e%2e")));
        QVERIFY(!shell::CustomLoginPage::isValidFacilityCode(QString()));
    }

    void removingALoginAlwaysEndsAndClearsTheBusyLine()
    {
        // Two logins and one unreadable entry; the server cannot be reached.
        f.save(f.adminLogin());
        f.save(f.staffLogin());
        QSettings &prefs = AppContext::instance().preferences();
        QStringList texts = prefs.value(core::SavedLoginList::preferenceKey()).toStringList();
        // The unreadable text sits between the two logins, so positions on the page and in the
        // store differ: the staff login is second on the page and third in the store.
        texts.insert(1, QStringLiteral("{not json"));
        prefs.setValue(core::SavedLoginList::preferenceKey(), texts);
        prefs.sync();
        f.showFirstScreen();
        shell::CustomHesaplarPage *page = waitForList();
        QVERIFY(page);
        QCOMPARE(page->accounts().size(), 2);
        AppContext::instance().primaryApiUrl = QStringLiteral("http://127.0.0.1:9/api");
        AppContext::instance().backupApiUrl = AppContext::instance().primaryApiUrl;

        // Created after the first load, so its count covers the reload after the removal alone.
        QSignalSpy reloaded(page, &shell::CustomHesaplarPage::accountsLoaded);
        page->removeAt(0);
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = page->window()->findChild<widget::ConfirmDialog *>()),
                                 kSigninLimit);
        confirm->confirmButton()->click();
        // Longer than the usual limit, to leave room for the request to the unreachable server to
        // give up.
        QTRY_COMPARE_WITH_TIMEOUT(reloaded.size(), 1, 60000);
        QVERIFY(!page->isBusy());
        QCOMPARE(page->accounts().size(), 1);
        // The entry is gone although the server could not be told, and the one that remains is the
        // right one.
        QCOMPARE(page->accounts().first().get(QStringLiteral("objectId")).toString(),
                 StandinFixture::kStaffUserId);
    }

    // A token the server no longer knows (expired, logged out elsewhere) leads to the re-login,
    // not to a general error page.
    void unknownTokenLeadsToTheRelogin()
    {
        AccountModel admin = f.adminLogin();
        // The account is saved and current at once, as after a normal sign-in; only its token is
        // unknown to the server.
        admin.sessionToken = QStringLiteral("r:no-such-session");
        f.save(admin);
        AppContext::instance().currentAccount = admin;
        f.showFirstScreen();
        QVERIFY(f.waitForState(MainScreen::State::sessionError));
        // The state alone does not settle it: a refused connection ends in sessionError too. The
        // widget shows that the re-login was chosen.
        QVERIFY(f.screen()->content()->findChild<shell::SessionErrorWidget *>());
    }

    void sessionErrorShowsTheReloginThatKeepsTheLock()
    {
        AccountModel admin = f.adminLogin();
        admin.lockPasswordEnable = true;
        admin.lockPassword = secure::LockCode::makeVerifier(QStringLiteral("1357"));
        admin.sessionToken = QStringLiteral("expired-token");
        f.save(admin);
        AppContext::instance().currentAccount = admin;
        f.standin->server().inject(
            {.method = "GET",
             .path = QStringLiteral("/api/100200/session/become"),
             .status = 400,
             .body = QJsonObject{{QStringLiteral("success"), false},
                                 {QStringLiteral("error"), QStringLiteral("session_error")}},
             .times = 1});
        f.showFirstScreen();
        QVERIFY(f.waitForState(MainScreen::State::sessionError));
        auto *relogin = f.screen()->content()->findChild<shell::SessionErrorWidget *>();
        QVERIFY(relogin);
        // The re-login stands alone: the error view's retry and logout row is not shown with it.
        auto *retry =
            f.screen()->content()->findChild<QPushButton *>(QStringLiteral("retryButton"));
        // Either is accepted: the button was not created, or it exists and is hidden.
        QVERIFY(!retry || !retry->isVisibleTo(f.screen()->content()));
        // The account number is filled in and fixed, so the user can renew this session but not
        // move to another club from here.
        QVERIFY(relogin->facilityInput()->isReadOnly());
        QCOMPARE(relogin->facilityInput()->text(), kDemo);
        relogin->passwordInput()->setText(StandinFixture::kDemoPassword);
        relogin->usernameInput()->setText(QStringLiteral("   "));
        relogin->onSubmit();
        QVERIFY(!relogin->isBusy()); // blanks only: refused before anything is sent
        relogin->usernameInput()->setText(StandinFixture::kAdminEmail);
        relogin->onSubmit();
        QVERIFY(f.waitForState(MainScreen::State::ready));
        const QList<AccountModel> saved = f.saved();
        // The re-login updates the saved entry in place. A second entry would make the count 2,
        // and a new one would have lost the lock checked below.
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved.first().lockPasswordEnable.value_or(false));
        QVERIFY(
            secure::LockCode::check(QStringLiteral("1357"), *saved.first().lockPassword).matches);
        // Shows that the entry was really renewed, as the lock alone would also be there on an
        // untouched one.
        QVERIFY(saved.first().sessionToken != QLatin1String("expired-token"));
    }

    void refusedConnectionShowsTheConnectionView()
    {
        AppContext::instance().primaryApiUrl = QStringLiteral("http://127.0.0.1:9/api");
        AppContext::instance().backupApiUrl = AppContext::instance().primaryApiUrl;
        AppContext::instance().currentAccount = f.adminLogin();
        f.showFirstScreen();
        QVERIFY(f.waitForState(MainScreen::State::sessionError));
        QWidget *content = f.screen()->content();
        QVERIFY(content->findChild<QWidget *>(QStringLiteral("connectionErrorView")));
        QVERIFY(content->findChild<QPushButton *>(QStringLiteral("retryButton")));
        QWidget *button = content->findChild<QWidget *>(QStringLiteral("systemTestButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The test opens inside the error view and takes the place of its button. Both are
        // retried, as the old button may still exist for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(
            content->findChild<QWidget *>(QStringLiteral("embeddedSystemTest")), kSigninLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!content->findChild<QWidget *>(QStringLiteral("systemTestButton")),
                                 kSigninLimit);
    }

    void adminCodeCountsDownAndCanBeRequestedAgain()
    {
        // The clock is read through a reference, so the test moves time by assigning to `now`
        // instead of waiting. The page is declared later and destroyed first, so its countdown
        // does not outlive this variable.
        QDateTime now = QDateTime::currentDateTime();
        shell::CodeCountdown::setClock([&now] { return now; });
        // The server's code lasts 90 seconds in this test.
        f.standin->server().inject(
            {.method = "POST",
             .path = QStringLiteral("/api/100200/admin/dogrula-hazirla"),
             .status = 200,
             .body =
                 QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("result"),
                              QJsonObject{{QStringLiteral("uuid"), QStringLiteral("old")},
                                          {QStringLiteral("expiryDate"), QStringLiteral("90")}}}},
             .times = 1});
        // Set before the page is built, as the page needs a signed-in administrator.
        AppContext::instance().currentAccount = f.adminLogin();
        shell::AdminValidate page;
        page.resize(900, 800);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kSigninLimit);
        QCOMPARE(page.currentStep(), 1);
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("phoneInput")),
                         QStringLiteral("5325550001"));
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("requestButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.currentStep(), 2, kSigninLimit);
        // 90 seconds are one minute and 30 seconds. The clock stands still, so the value can be
        // compared exactly.
        QCOMPARE(page.countdown().text(), QStringLiteral("01:30"));
        now = now.addSecs(1);
        // The label follows at its next refresh, which runs in real time, hence the retry.
        QTRY_COMPARE_WITH_TIMEOUT(page.countdown().text(), QStringLiteral("01:29"), 3000);
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("verifyButton")));
        // 1 + 89 = 90 seconds: the code expires exactly at its deadline, not a second after it.
        now = now.addSecs(89);
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QPushButton *>(QStringLiteral("resendButton")),
                                 3000);
        QVERIFY(page.countdown().isExpired());
        QCOMPARE(page.countdown().text(), QStringLiteral("00:00"));
        // Unlike the password recovery, the administrator's expired step keeps its code field.
        QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("codeInput")));

        // Asking again forgets the old deadline: the new code verifies.
        const qsizetype codesBefore = f.standin->server().issuedCodes().size();
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("resendButton")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QPushButton *>(QStringLiteral("verifyButton")),
                                 kSigninLimit);
        // The new deadline is reckoned from the moved clock; the old one would still count as
        // expired.
        QVERIFY(!page.countdown().isExpired());
        // Wait for the new code itself: the first one is still in the list.
        QTRY_VERIFY_WITH_TIMEOUT(f.standin->server().issuedCodes().size() > codesBefore,
                                 kSigninLimit);
        const QString code = f.standin->server().issuedCodes().last().code;
        // The stand-in's worker holds the code before its answer reaches the page, and the
        // field takes no typing until then: typed any sooner, the code went nowhere.
        QLineEdit *field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (field = page.findChild<QLineEdit *>(QStringLiteral("codeInput"))) &&
                field->isEnabled(),
            kSigninLimit);
        QTest::keyClicks(field, code);
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("verifyButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.currentStep(), 3, kSigninLimit);
    }

    void recoveryChoosesTheAccountOnlyWhenSeveralMatch_data()
    {
        // Accounts added to the administrator's own, which has the same phone number: 2 more make
        // three. Step 3 is the choice of an account and step 4 what follows it, so a single match
        // skips the choice.
        QTest::addColumn<int>("extraAccounts");
        QTest::addColumn<int>("stepAfterCode");
        QTest::newRow("one account") << 0 << 4;
        QTest::newRow("three accounts") << 2 << 3;
    }

    void recoveryChoosesTheAccountOnlyWhenSeveralMatch()
    {
        QFETCH(int, extraAccounts);
        QFETCH(int, stepAfterCode);
        QDateTime now = QDateTime::currentDateTime();
        // A clock that stands still keeps the code from expiring during the waits below.
        shell::CodeCountdown::setClock([&now] { return now; });
        // The stored number has a country code and blanks while the one typed below has neither,
        // so these accounts are found only if the two spellings are treated as equal.
        for (int i = 0; i < extraAccounts; ++i) {
            f.standin->store().create(
                kDemo, QStringLiteral("_User"),
                {{QStringLiteral("isStaff"), true},
                 {QStringLiteral("username"), QStringLiteral("yedek%1").arg(i)},
                 {QStringLiteral("nameSurname"), QStringLiteral("Yedek %1").arg(i)},
                 {QStringLiteral("gsm"), QStringLiteral("+90 532 555 00 01")}});
        }
        shell::SifremiUnuttumPage page;
        page.resize(900, 800);
        page.show();
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("phoneInput")),
                         QStringLiteral("5325550001"));
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("requestButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.step(), 2, kSigninLimit);
        QVERIFY(page.countdown().hasDeadline());
        // Regression: a centred card was measured at the whole row's width, so the wrapped
        // line naming the address got one line too few and the countdown ran under the field.
        QTRY_COMPARE(cutInCards(&page, QStringLiteral("wizardCard")), QStringList());
        // This is the first code of the test, so waiting for a list that is not empty is enough
        // here.
        QTRY_VERIFY_WITH_TIMEOUT(!f.standin->server().issuedCodes().isEmpty(), kSigninLimit);
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("codeInput")),
                         f.standin->server().issuedCodes().last().code);
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("verifyButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.step(), stepAfterCode, kSigninLimit);
        if (stepAfterCode == 4) {
            // With one match the account and the user name are filled in from it, without a
            // question to the user.
            QCOMPARE(page.chosenAccountNo(), std::optional<QString>(kDemo));
            QCOMPARE(page.username(), StandinFixture::kAdminEmail);
            return;
        }
        QCOMPARE(page.accounts().size(), 1 + extraAccounts);
        QPushButton *next = page.findChild<QPushButton *>(QStringLiteral("chooseButton"));
        // Nothing is preselected: the user has to pick an account before going on.
        QVERIFY(!next->isEnabled());
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("account_2")),
                          Qt::LeftButton);
        // The button is looked up again because choosing an account may rebuild the step, and the
        // earlier pointer could then be stale.
        QTRY_VERIFY(page.findChild<QPushButton *>(QStringLiteral("chooseButton"))->isEnabled());
        // The positions count from 0: the administrator, "yedek0", then "yedek1" at account_2.
        QCOMPARE(page.username(), QStringLiteral("yedek1"));
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("chooseButton")),
                          Qt::LeftButton);
        // Compared without a retry: this step needs no answer from the server and changes within
        // the click.
        QCOMPARE(page.step(), 4);
    }

    void countdownTextAndExpiryReading_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("ninety") << 90 << "01:30";
        // 299 = 4 * 60 + 59, the last second before five minutes; each part is padded to two
        // digits.
        QTest::newRow("299") << 299 << "04:59";
        // Minutes are not carried over into hours: 3600 / 60 stays 60.
        QTest::newRow("an hour") << 3600 << "60:00";
        // The minutes grow to three digits when needed: 6000 / 60 = 100. Two digits are a minimum,
        // not a limit.
        QTest::newRow("above 99 minutes") << 6000 << "100:00";
    }

    void countdownTextAndExpiryReading()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(shell::countdownText(seconds), text);
        QCOMPARE(shell::readExpirySeconds(QJsonValue(seconds)), std::optional<int>(seconds));
        // The server may send the seconds as a number or as decimal text, and both read the same.
        QCOMPARE(shell::readExpirySeconds(QJsonValue(QString::number(seconds))),
                 std::optional<int>(seconds));
        // A fraction is refused, not rounded, and text has to be a whole number: even "300.0"
        // gives no value.
        QVERIFY(!shell::readExpirySeconds(QJsonValue(seconds + 0.5)));
        QVERIFY(!shell::readExpirySeconds(QJsonValue(QStringLiteral("300.0"))));
    }

    void announcementsAreAcknowledgedInTurn()
    {
        // With this flag on the club, the start stops at the announcements instead of going to the
        // shell.
        QVERIFY(f.standin->server().setClubFlags(kDemo, {{"duyuruVar", true}}));
        AppContext::instance().currentAccount = f.adminLogin();
        f.showFirstScreen();
        QVERIFY(f.waitForState(MainScreen::State::duyuruVar));
        auto *page = f.content<shell::SistemDuyuruPage>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->currentAnnouncement(), kSigninLimit);
        QCOMPARE(page->unreadCount(), 2);
        // Kept to show after the confirmation that a different record has moved up, not just that
        // the count fell.
        const QString first =
            page->currentAnnouncement()->value(QStringLiteral("objectId")).toString();
        QCOMPARE(page->shownTitle(),
                 page->currentAnnouncement()->value(QStringLiteral("title")).toString());
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("countPill"))->isVisible());
        // Regression: the card was measured at the whole row's width and drawn narrower, so
        // its wrapped text lost its last lines.
        QTRY_COMPARE(cutInCards(page, QStringLiteral("announcementCard")), QStringList());

        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("confirmButton")),
                          Qt::LeftButton);
        // All three have to hold together: between the click and the reload the page may still
        // show the old record or have none.
        QTRY_VERIFY_WITH_TIMEOUT(page->currentAnnouncement() && !page->isLoading() &&
                                     page->unreadCount() == 1,
                                 kSigninLimit);
        QVERIFY(page->currentAnnouncement()->value(QStringLiteral("objectId")).toString() != first);
        QCOMPARE(f.requestsTo(QStringLiteral("/sistem/duyuru-okundu")), 1);
        // The number is shown only while more than one announcement waits.
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("countPill"))->isVisible());
        // The acknowledge button carries the record's label, "Anladım" when it has none.
        const QJsonObject shown = *page->currentAnnouncement();
        const QString label = shown.contains(QStringLiteral("buttonLabel"))
                                  ? shown.value(QStringLiteral("buttonLabel")).toString()
                                  : QStringLiteral("Anladım");
        // The button of the previous announcement may still exist beside the new one, so the
        // visible one is awaited instead of taking the first of that name.
        QPushButton *confirm = waitForChild<QPushButton>(page, QStringLiteral("confirmButton"));
        QCOMPARE(confirm->text(), QStringLiteral("✔  ") + label);

        // After the last one the program starts again and goes on to the shell.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(f.waitForState(MainScreen::State::ready));
        QCOMPARE(f.requestsTo(QStringLiteral("/sistem/duyuru-okundu")), 2);
        // Read marks are per user: the staff user still has both.
        QVERIFY(
            standin::duyuru::hasUnread(f.standin->store(), kDemo, StandinFixture::kStaffUserId));
    }

    void failedFirstLoadOffersARetry()
    {
        // Fails once only, so the retry below is answered normally.
        f.standin->server().inject(
            {.method = "GET",
             .path = QStringLiteral("/api/100200/sistem/okunmayan-duyurular"),
             .status = 500,
             .times = 1});
        AppContext::instance().currentAccount = f.adminLogin();
        // Set by hand because this page is shown without the start that otherwise fills it in.
        AppContext::instance().wsTenantId = kDemo;
        shell::SistemDuyuruPage page;
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.loadFailed(), kSigninLimit);
        QVERIFY(page.findChild<QLabel *>(QStringLiteral("loadError")));
        QWidget *retry = page.findChild<QWidget *>(QStringLiteral("retryButton"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(page.currentAnnouncement(), kSigninLimit);
        // A successful retry also clears the failure, so the error view does not stay beside the
        // content.
        QVERIFY(!page.loadFailed());
    }

    void announcementLinksOpenOnlyOnTheWeb()
    {
        QList<QUrl> opened;
        // Takes the place of the real launcher: addresses are recorded and no browser opens.
        // Returning true reports them as opened.
        widget::UrlLauncher::setHandler([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        standin::duyuru::clear(f.standin->store(), kDemo);
        const QStringList links{QStringLiteral("javascript:alert(1)"),
                                QStringLiteral("file:///etc/passwd"),
                                QStringLiteral("https://example.org/haber")};
        for (const QString &link : links) {
            standin::duyuru::add(
                f.standin->store(), kDemo,
                {{QStringLiteral("title"), link},
                 {QStringLiteral("parametreler"),
                  QJsonObject{{QStringLiteral("gallery"),
                               QJsonArray{QJsonObject{{QStringLiteral("link"), link}}}}}}});
        }
        AppContext::instance().currentAccount = f.adminLogin();
        shell::SistemDuyuruPage page;
        page.show();
        for (int i = 0; i < links.size(); ++i) {
            // The unread count tells which announcement is on screen: 3, 2 and then 1 for i = 0,
            // 1, 2. Without this wait a click could land on the previous one.
            QTRY_VERIFY_WITH_TIMEOUT(page.currentAnnouncement() && !page.isLoading() &&
                                         page.unreadCount() == links.size() - i,
                                     kSigninLimit);
            QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("itemAction")),
                              Qt::LeftButton);
            // The last one is not confirmed, as there is no further announcement to wait for.
            if (i + 1 < links.size())
                page.confirm();
        }
        // Compares the whole list, so a script or file address that got through would show, and so
        // would a web address opened twice.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/haber"))});
    }

    void embeddedPagesGetTheClubAndUser()
    {
        AppContext::instance().currentAccount = f.adminLogin();
        AppContext::instance().wsTenantId = kDemo;
        // The address already carries both keys with other values, so this checks that the club
        // and the user replace them while the unrelated "x" stays.
        const QUrl url(shell::SistemDuyuruPage::buildUrl(
            QStringLiteral("https://example.org/p?ac=eski&x=1&ui=baska")));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("ac")), kDemo);
        QCOMPARE(query.queryItemValue(QStringLiteral("ui")), StandinFixture::kAdminUserId);
        QCOMPARE(query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
        // Replaced and not appended: with two values the receiving page could pick the old one.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("ac")).size(), 1);
        // An empty address stays empty and does not become a bare query.
        QCOMPARE(shell::SistemDuyuruPage::buildUrl(QString()), QString());
        // A carriage return with its line feed is one line break and gives one tag, not two.
        QCOMPARE(shell::SistemDuyuruPage::htmlText(QStringLiteral("a\r\nb")),
                 QStringLiteral("a<br>b"));
    }

    void firstStartPreparesAndGoesOn()
    {
        // This flag makes the start stop at the preparation page before the shell.
        QVERIFY(f.standin->server().setClubFlags(kDemo, {{"ilkKullanimIste", true}}));
        AppContext::instance().currentAccount = f.adminLogin();
        f.showFirstScreen();
        QVERIFY(f.waitForState(MainScreen::State::firstStart));
        auto *button =
            f.screen()->content()->findChild<QPushButton *>(QStringLiteral("prepareButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // One click is enough: once the preparation has been answered, the start goes on by
        // itself.
        QVERIFY(f.waitForState(MainScreen::State::ready));
        QCOMPARE(f.requestsTo(QStringLiteral("/sistem/ilk-kullanim-hazirla")), 1);
    }
};

// Supplies main() with the application object that widgets need and runs the slots in the order of
// their declaration.
QTEST_MAIN(TestSignin)
#include "tst_signin.moc"
