// Login, session confirmation and logout against the stand-in server on loopback,
// with the mended faults: the tenant of the WebSocket is set only after a successful sign-in,
// and the session addresses never carry the current club in front of the one asked for.
#include "core/api/api_request.h"
#include "core/session/account_model.h"
#include "core/session/account_provider.h"
#include "core/session/micro_cloud_function.h"
#include "core/session/saved_login_list.h"
#include "session_test_context.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace core;
using testsupport::SignedInApp;
using testsupport::StandinFixture;

namespace {
// Flattens the server's request log into texts such as "POST /api/100200/session/login", in log
// order. Comparing the whole list with QCOMPARE fails on an extra or missing request as well as on
// a wrong address.
QStringList sessionPaths(const StandinFixture &standin)
{
    QStringList paths;
    for (const auto &entry : standin.requestLog())
        paths.append(QString::fromLatin1(entry.method) + u' ' + entry.path);
    return paths;
}

// Gives the account number as a QString, ready for QCOMPARE and for the login calls. The expected
// paths in the tests spell the same number out as 100200, so both have to change together.
QString demoNo()
{
    return StandinFixture::kDemoAccountNo;
}

//! The login's refusal message, or a note that it did not refuse.
QString refusal(const QString &accountNo, const QString &email, const QString &password,
                bool relogin = false)
{
    // Only ApiException counts as a refusal. Any other exception leaves the helper and is not
    // turned into a text.
    try {
        if (relogin)
            await(AccountService::relogin(QStringLiteral("X"), accountNo, email, password));
        else
            await(AccountService::login(QStringLiteral("X"), accountNo, email, password));
    } catch (const ApiException &error) {
        return error.message();
    }
    // Reached only when nothing was thrown. The angle brackets keep the marker apart from a real
    // message, so a login that wrongly succeeds fails the caller's comparison.
    return QStringLiteral("<signed in>");
}

// The session result callback has to return a task, hence a coroutine for a single append. The
// text is taken by value so that the coroutine frame owns it; the list is only pointed at and must
// outlive the task.
QCoro::Task<> appendAsync(QStringList *calls, QString text)
{
    calls->append(text);
    co_return;
}

//! Runs the confirmation and records which callbacks ran, in order.
QStringList confirm()
{
    QStringList calls;
    SessionCallbacks callbacks;
    callbacks.onStart = [&calls] { calls.append(QStringLiteral("start")); };
    callbacks.onSessionError = [&calls](std::optional<RestResult> result) {
        // Two different texts, so that a test can tell an error that came with a server answer
        // from one without.
        calls.append(result ? QStringLiteral("sessionError:result")
                            : QStringLiteral("sessionError"));
    };
    callbacks.onSessionResult = [&calls](RestResult) {
        return appendAsync(&calls, QStringLiteral("result"));
    };
    callbacks.onFirstStart = [&calls] { calls.append(QStringLiteral("firstStart")); };
    callbacks.onAdminValidate = [&calls] { calls.append(QStringLiteral("adminValidate")); };
    callbacks.onAnnouncement = [&calls] { calls.append(QStringLiteral("announcement")); };
    callbacks.onReady = [&calls] { calls.append(QStringLiteral("ready")); };
    // Needs a signed-in account, since the current one is dereferenced. It is copied, so the
    // confirmation runs on an object of its own even if the current account is replaced meanwhile.
    const AccountModel account = *AppContext::instance().currentAccount;
    // The callbacks refer to the local list, so the confirmation has to be over before the list is
    // returned.
    await(account.setParseCurrentUser(std::move(callbacks)));
    return calls;
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// gets its own context and app, begins signed out and does its own login.
class TestSessionServer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The context comes first: with freshContext off, the app below uses this one instead of
        // making its own.
        m_context.emplace();
        // The login is what these tests are about: the app on that context starts signed out.
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.signedIn = false, .startServer = true, .freshContext = false});
        // A failure here makes Qt Test skip the test function, so no test runs against an app that
        // did not start.
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        // The app goes before the context it runs on.
        m_app.reset();
        m_context.reset();
    }

    void loginSignsInAndKeepsOneEntryPerLogin()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        const AppContext &context = AppContext::instance();
        QVERIFY(context.currentAccount);
        QCOMPARE(context.currentAccount->accountNo, demoNo());
        QCOMPARE(context.currentAccount->userData.objectId(), StandinFixture::kAdminUserId);
        QCOMPARE(context.currentAccount->accountName,
                 std::optional<QString>(QStringLiteral("Demo")));
        QCOMPARE(context.wsTenantId, demoNo());
        // A copy, because the logins below replace the current account while the context reference
        // keeps showing the newest state.
        const QString firstToken = context.currentAccount->sessionToken;
        QVERIFY(!firstToken.isEmpty());
        QVERIFY(sessionPaths(m_app->standin())
                    .contains(QStringLiteral("POST /api/100200/session/login")));

        // The order is admin, staff, admin. The second admin login replaces the first entry and
        // moves to the end, which leaves two entries: staff, then admin.
        QVERIFY(m_app->logIn(StandinFixture::kStaffEmail));
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        const QList<AccountModel> saved = await(SavedLoginList::accounts());
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(0).userData.objectId(), StandinFixture::kStaffUserId);
        QCOMPARE(saved.at(1).userData.objectId(), StandinFixture::kAdminUserId);
        // The entry must hold the token of the latest login, not the one from the first.
        QCOMPARE(saved.at(1).sessionToken, context.currentAccount->sessionToken);

        const QByteArray file = m_context->preferencesBytes();
        // The stored preferences are searched as raw bytes for all three tokens, including the one
        // that was already replaced.
        QVERIFY(!file.contains(firstToken.toUtf8()));
        QVERIFY(!file.contains(context.currentAccount->sessionToken.toUtf8()));
        QVERIFY(!file.contains(saved.at(0).sessionToken.toUtf8()));
    }

    void refusedLoginChangesNothing()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        // Copied before the refused login, so that the comparison is with the old state and not
        // with the live object.
        const AccountModel before = *AppContext::instance().currentAccount;
        const QStringList savedBefore = SessionTestContext::savedTexts();

        QCOMPARE(refusal(demoNo(), StandinFixture::kStaffEmail, QStringLiteral("wrong")),
                 QStringLiteral("E-posta veya şifre hatalı."));
        QCOMPARE(AppContext::instance().currentAccount->sessionToken, before.sessionToken);
        QCOMPARE(AppContext::instance().wsTenantId, demoNo());
        QCOMPARE(SessionTestContext::savedTexts(), savedBefore);
    }

    void loginToAnotherClubGoesToThatClubOnly()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        // Drops the admin's own login from the log, because the list below is compared as a whole.
        m_app->standin().server().clearRequestLog();

        // Club 999999 does not exist on the stand-in: the point is the address and the state.
        const QString message = refusal(QStringLiteral("999999"), StandinFixture::kAdminEmail,
                                        StandinFixture::kDemoPassword);
        QVERIFY(message != QStringLiteral("<signed in>"));
        // Exactly one request, with 999999 as the only club in the address. A path that also
        // carried 100200 would fail here.
        QCOMPARE(sessionPaths(m_app->standin()),
                 QStringList{QStringLiteral("POST /api/999999/session/login")});
        QCOMPARE(AppContext::instance().wsTenantId, demoNo()); // not moved before success
        QCOMPARE(AppContext::instance().currentAccount->accountNo, demoNo());

        // The re-login goes to the given club's own session path as well.
        m_app->standin().server().clearRequestLog();
        // Staff signs in again while the admin is current. Using a different user makes the change
        // of account visible in the object id.
        QVERIFY(await(AccountService::relogin(QStringLiteral("Demo"), demoNo(),
                                              StandinFixture::kStaffEmail,
                                              StandinFixture::kDemoPassword)));
        QCOMPARE(sessionPaths(m_app->standin()),
                 QStringList{QStringLiteral("POST /api/100200/session/login")});
        QCOMPARE(AppContext::instance().currentAccount->userData.objectId(),
                 StandinFixture::kStaffUserId);
    }

    // The rows fix the order of precedence: first start, then a pending admin check, then the
    // announcement, otherwise ready. A check is pending only if needAdminValidate is set and
    // adminValidated is not, so with both set and duyuruVar true the result is "announcement".
    void confirmationChoosesExactlyOneScreen_data()
    {
        QTest::addColumn<bool>("ilkKullanimIste");
        QTest::addColumn<bool>("needAdminValidate");
        QTest::addColumn<bool>("adminValidated");
        QTest::addColumn<bool>("duyuruVar");
        QTest::addColumn<QString>("screen");

        QTest::newRow("nothing pending")
            << false << false << false << false << QStringLiteral("ready");
        QTest::newRow("first start wins over all")
            << true << true << false << true << QStringLiteral("firstStart");
        QTest::newRow("admin check before announcement")
            << false << true << false << true << QStringLiteral("adminValidate");
        QTest::newRow("admin check done in this run")
            << false << true << true << true << QStringLiteral("announcement");
        QTest::newRow("admin check done, nothing else")
            << false << true << true << false << QStringLiteral("ready");
        QTest::newRow("announcement")
            << false << false << false << true << QStringLiteral("announcement");
        QTest::newRow("adminValidated alone changes nothing")
            << false << false << true << false << QStringLiteral("ready");
    }
    void confirmationChoosesExactlyOneScreen()
    {
        QFETCH(bool, ilkKullanimIste);
        QFETCH(bool, needAdminValidate);
        QFETCH(bool, adminValidated);
        QFETCH(bool, duyuruVar);
        QFETCH(QString, screen);

        QString problem;
        // The flags are set on the server before the login, so every later answer can already
        // carry them. The last two are the same in all rows and are checked again at the end of
        // the test.
        QVERIFY2(m_app->standin().server().setClubFlags(
                     demoNo(),
                     QJsonObject{{QStringLiteral("ilkKullanimIste"), ilkKullanimIste},
                                 {QStringLiteral("needAdminValidate"), needAdminValidate},
                                 {QStringLiteral("duyuruVar"), duyuruVar},
                                 {QStringLiteral("noBanner"), true},
                                 {QStringLiteral("hideProfileConfig"), false}},
                     &problem),
                 qPrintable(problem));
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        // This flag is local state, not a server field. It is set after the login so that the
        // row's value is the one the confirmation sees.
        AppContext::instance().adminValidated = adminValidated;

        // Comparing the full list proves that one screen callback ran and no second one followed.
        // The outer parentheses keep the commas in the braces from splitting the macro arguments.
        QCOMPARE(confirm(),
                 (QStringList{QStringLiteral("start"), QStringLiteral("result"), screen}));
        QVERIFY(sessionPaths(m_app->standin())
                    .contains(QStringLiteral("GET /api/100200/session/become")));

        // The server-given fields reach the signed-in account and its saved entry.
        const AccountModel &account = *AppContext::instance().currentAccount;
        // confirm() works on a copy of the account, so a value changed only on that copy would not
        // show up here.
        QVERIFY(account.noBanner);
        QVERIFY(!account.hideProfileConfig);
        QVERIFY(account.vexaHomeButtons.has_value());
        QVERIFY(account.accountName.has_value() && !account.accountName->isEmpty());
        const QList<AccountModel> saved = await(SavedLoginList::accounts());
        // One login, one entry: the confirmation must update the saved entry, not append another.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().accountName, account.accountName);
    }

    void refusedSessionEndsInSessionError()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        // Changed before confirm() takes its copy, so the confirmation goes out with a token the
        // server does not know. No "result" and no screen may follow the error.
        AppContext::instance().currentAccount->sessionToken = QStringLiteral("no-such-token");
        QCOMPARE(confirm(),
                 (QStringList{QStringLiteral("start"), QStringLiteral("sessionError:result")}));
    }

    void logoutKeepsSavedLoginsAndServerLogoutEndsTheSession()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        // Kept as a copy because the logout below clears the current account, while the server
        // logout further down still needs this session.
        const AccountModel account = *AppContext::instance().currentAccount;
        const QStringList saved = SessionTestContext::savedTexts();

        await(AccountService::logout());
        QVERIFY(!AppContext::instance().currentAccount);
        QCOMPARE(SessionTestContext::savedTexts(), saved);

        // Signed in elsewhere meanwhile: the saved login's logout still goes to its own club.
        QVERIFY(m_app->logIn(StandinFixture::kStaffEmail));
        m_app->standin().server().clearRequestLog();
        AccountProvider provider;
        // The admin's account is passed while staff is signed in. Success also shows that the
        // earlier AccountService::logout() had left this session alive on the server.
        const RestResult result = await(provider.logout(account));
        QVERIFY(result.success);
        QCOMPARE(result.statusCode, 200);
        QCOMPARE(sessionPaths(m_app->standin()),
                 QStringList{QStringLiteral("POST /api/100200/session/logout")});

        // That session is gone on the server: its logout is now refused with a message.
        const RestResult again = await(provider.logout(account));
        QVERIFY(!again.success);
        QVERIFY(again.message.has_value() && !again.message->isEmpty());
        // The server did answer, so a refusal must not be reported as a connection error, unlike
        // in the next test.
        QVERIFY(!again.isConnectionError);
    }

    void logoutOfUnreachableServerIsAConnectionError()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        const AccountModel account = *AppContext::instance().currentAccount;
        // Stopped only after the login, which needs the server. The failure is then expected as a
        // returned result with a message, not as an exception.
        m_app->standin().stop();
        AccountProvider provider;
        const RestResult result = await(provider.logout(account));
        QVERIFY(!result.success);
        QVERIFY(result.isConnectionError);
        QVERIFY(result.message.has_value());
    }

    void noTokenInTheLog()
    {
        // Capturing starts before the login, so the lines written while password and token are
        // exchanged are covered too.
        testsupport::LogCapture log;
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        const QString token = AppContext::instance().currentAccount->sessionToken;
        const QStringList calls = confirm();
        // Reaching "ready" shows that the confirmation ran through to its end and not into an
        // early error.
        QCOMPARE(calls.last(), QStringLiteral("ready"));

        // A call that fails on purpose, so that whatever is logged on the error path is searched
        // as well.
        MicroCloudFunction failing(QStringLiteral("fail"));
        const CloudFunctionResponse response =
            await(failing.execute({{QStringLiteral("a"), QStringLiteral("b")}}));
        QVERIFY(!response.success);

        const AccountModel account = *AppContext::instance().currentAccount;
        AccountProvider provider;
        QVERIFY(await(provider.logout(account)).success);
        await(AccountService::logout());

        // Every string contains the empty string, so an empty token would make the search below
        // fail for the wrong reason.
        QVERIFY(!token.isEmpty());
        const QStringList lines = log.lines();
        for (const QString &line : lines)
            QVERIFY2(!line.contains(token),
                     qPrintable(QStringLiteral("token in: ") + line.left(80)));
        QVERIFY(!log.contains(StandinFixture::kDemoPassword));
    }

    void serverFunctionResponse()
    {
        QVERIFY(m_app->logIn(StandinFixture::kAdminEmail));
        MicroCloudFunction ping(QStringLiteral("ping"));
        const CloudFunctionResponse ok = await(ping.execute({}));
        QVERIFY(ok.success);
        QCOMPARE(ok.count, 0);
        QVERIFY(!ok.error);
        QCOMPARE(ok.result.toObject().value(QStringLiteral("pong")), QJsonValue(true));

        MicroCloudFunction failing(QStringLiteral("fail"));
        const CloudFunctionResponse failed = await(failing.execute({}));
        // A refusing function comes back as a response with its error filled in; nothing is
        // thrown. On success the error stays unset and the result holds the returned JSON.
        QVERIFY(!failed.success);
        QVERIFY(failed.error);
        QCOMPARE(failed.error->code, -1);
        QCOMPARE(failed.error->type, QStringLiteral("OtherCause"));
        // Searched for rather than compared, so the message may hold more than this sentence.
        QVERIFY(failed.error->message.contains(QStringLiteral("Fonksiyon isteği reddetti.")));
    }

private:
    // Declared before the app: members are destroyed in reverse order, so the app goes first even
    // without cleanup().
    std::optional<SessionTestContext> m_context;
    std::unique_ptr<SignedInApp> m_app;
};

// Runs with a QCoreApplication, which gives an event loop for the network calls without needing a
// display.
QTEST_GUILESS_MAIN(TestSessionServer)
#include "tst_session_server.moc"
