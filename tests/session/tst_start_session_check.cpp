// The session check of the saved login a start signs in with, sent while the window is being
// built: which starts send it, that the sign-in it was sent for takes its answer instead of asking
// again (the modules' requests having gone beside it once), and that any other sign-in, and any
// later one, asks for itself.

#include "core/api/api_request.h"
#include "core/module/app_module.h"
#include "core/session/account_model.h"
#include "core/session/saved_login_list.h"
#include "core/session/start_session_check.h"
#include "session_test_context.h"
#include "support/raw_http_peer.h"

#include <QJsonDocument>
#include <QTest>

using namespace core;

namespace {

AccountModel savedLogin(const QString &userId, const QString &token)
{
    AccountModel account(
        QStringLiteral("100200"), QDateTime(QDate(2024, 5, 17), QTime(9, 30)), token,
        ServerRecord(QStringLiteral("_User"), QJsonObject{{QStringLiteral("objectId"), userId},
                                                          {QStringLiteral("username"), userId}}));
    account.accountName = QStringLiteral("Kulüp");
    return account;
}

//! Counts the start-up hook that runs as the session check goes out.
class HookCounter final : public AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("hookCounter"); }
    void sessionCheckSent() override { ++sent; }
    int sent = 0;
};

QByteArray sessionAnswer(const QString &companyName)
{
    const QJsonObject result{{QStringLiteral("companyName"), companyName},
                             {QStringLiteral("staff"),
                              QJsonObject{{QStringLiteral("__className"), QStringLiteral("_User")},
                                          {QStringLiteral("objectId"), QStringLiteral("u1")}}}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}})
        .toJson(QJsonDocument::Compact);
}

//! The confirmation as the shell runs it for the signed-in account; true when it got ready.
bool confirmed()
{
    bool ready = false;
    SessionCallbacks callbacks;
    callbacks.onReady = [&ready] { ready = true; };
    const AccountModel account = *AppContext::instance().currentAccount;
    await(account.setParseCurrentUser(std::move(callbacks)));
    return ready;
}

//! Signs in as the saved-logins page does: the saved entry, read back, becomes the account.
void signInWithSavedLogin()
{
    const QList<AccountModel> saved = await(SavedLoginList::accounts());
    QCOMPARE(saved.size(), 1);
    AppContext::instance().currentAccount = saved.first();
}

int becomeRequests(const testsupport::RawHttpPeer &peer)
{
    int count = 0;
    for (const testsupport::RawRequest &request : peer.requests())
        count += request.target.contains("/100200/session/become") ? 1 : 0;
    return count;
}

} // namespace

class TestStartSessionCheck : public QObject
{
    Q_OBJECT

    std::optional<SessionTestContext> m_context;
    testsupport::RawHttpPeer *m_peer = nullptr;
    HookCounter *m_hooks = nullptr;

private slots:
    void init()
    {
        m_context.emplace();
        m_peer = new testsupport::RawHttpPeer(this);
        QVERIFY(m_peer->listen());
        m_peer->setAnswer(200, sessionAnswer(QStringLiteral("Kulüp A.Ş.")));
        auto &c = AppContext::instance();
        c.primaryApiUrl = m_peer->baseUrl().toString() + QStringLiteral("/api");
        c.backupApiUrl = c.primaryApiUrl;
        auto hooks = std::make_unique<HookCounter>();
        m_hooks = hooks.get();
        c.extraModule.push_back(std::move(hooks));
    }
    void cleanup()
    {
        m_context.reset(); // the modules go with the context
        delete m_peer;
        m_peer = nullptr;
    }

    void theSignInItWasSentForTakesItsAnswer()
    {
        await(SavedLoginList::replaceWithLogin(
            savedLogin(QStringLiteral("u1"), QStringLiteral("tok-1"))));
        await(sendStartSessionCheck());
        // Sent with the saved token, the hooks beside it; nobody is signed in by it.
        QTRY_COMPARE_WITH_TIMEOUT(becomeRequests(*m_peer), 1, 5000);
        QCOMPARE(m_peer->requests().first().header("x-parse-session-token"), QByteArray("tok-1"));
        QCOMPARE(m_hooks->sent, 1);
        QVERIFY(!AppContext::instance().currentAccount);

        signInWithSavedLogin();
        QVERIFY(confirmed());
        QCOMPARE(AppContext::instance().currentAccount->accountName, QStringLiteral("Kulüp A.Ş."));
        QCOMPARE(becomeRequests(*m_peer), 1);
        QCOMPARE(m_hooks->sent, 1);

        // Taken once: the next confirmation of the same login asks again.
        QVERIFY(confirmed());
        QCOMPARE(becomeRequests(*m_peer), 2);
        QCOMPARE(m_hooks->sent, 2);
    }

    void anotherSignInAsksForItself_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another login") << QStringLiteral("token");
        QTest::newRow("another language") << QStringLiteral("language");
        QTest::newRow("another server") << QStringLiteral("server");
        QTest::newRow("signed out between") << QStringLiteral("logout");
    }

    void anotherSignInAsksForItself()
    {
        QFETCH(QString, change);
        await(SavedLoginList::replaceWithLogin(
            savedLogin(QStringLiteral("u1"), QStringLiteral("tok-1"))));
        await(sendStartSessionCheck());
        QTRY_COMPARE_WITH_TIMEOUT(becomeRequests(*m_peer), 1, 5000);

        auto &c = AppContext::instance();
        if (change == QStringLiteral("logout"))
            await(AccountService::logout());
        signInWithSavedLogin();
        if (change == QStringLiteral("token"))
            c.currentAccount = savedLogin(QStringLiteral("u2"), QStringLiteral("tok-2"));
        else if (change == QStringLiteral("language"))
            c.appLangCode = QStringLiteral("en");
        else if (change == QStringLiteral("server"))
            c.primaryApiUrl = m_peer->baseUrl().toString() + QStringLiteral("/api/");

        QVERIFY(confirmed());
        QCOMPARE(becomeRequests(*m_peer), 2);
        QCOMPARE(m_hooks->sent, 2);
        const testsupport::RawRequest &own = m_peer->requests().last();
        QCOMPARE(own.header("x-parse-session-token"), c.currentAccount->sessionToken.toUtf8());
        QCOMPARE(own.header("x-app-lang-code"), c.appLangCode.toUtf8());
    }

    // Only a start the saved-logins page signs straight in sends one.
    void startsThatSendNothing_data()
    {
        QTest::addColumn<int>("logins");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("webView");
        QTest::newRow("nothing saved") << 0 << false << false << false;
        QTest::newRow("two saved logins to choose from") << 2 << false << false << false;
        QTest::newRow("a lock code to type first") << 1 << true << false << false;
        QTest::newRow("a sign-in under way") << 1 << false << true << false;
        QTest::newRow("web view start") << 1 << false << false << true;
    }

    void startsThatSendNothing()
    {
        QFETCH(int, logins);
        QFETCH(bool, locked);
        QFETCH(bool, signedIn);
        QFETCH(bool, webView);
        for (int i = 1; i <= logins; ++i) {
            AccountModel account =
                savedLogin(QStringLiteral("u%1").arg(i), QStringLiteral("tok-%1").arg(i));
            account.lockPasswordEnable = locked;
            await(SavedLoginList::save(account));
        }
        auto &c = AppContext::instance();
        if (signedIn)
            c.currentAccount = savedLogin(QStringLiteral("u9"), QStringLiteral("tok-9"));
        c.webViewMode = webView;
        await(sendStartSessionCheck());
        // A request goes out within the call that sends it, with its hooks.
        QVERIFY(!c.sessionRuntime().startSessionCheck);
        QCOMPARE(m_hooks->sent, 0);
        QCOMPARE(c.currentAccount.has_value(), signedIn);
    }
};

QTEST_GUILESS_MAIN(TestStartSessionCheck)
#include "tst_start_session_check.moc"
