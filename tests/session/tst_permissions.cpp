// Permission checks and account counters.
#include "core/app_context.h"
#include "core/session/account_model.h"
#include "core/session/account_notifier.h"
#include "session_test_context.h"
#include "support/signed_in_app.h"

#include <QSignalSpy>
#include <QTest>

using namespace core;
using testsupport::signInLocally;

namespace {
// Checks what a staff record allows, and how the unread and reminder counters signal their
// changes. Most permission tests hand a record to signInLocally, which makes it the current
// account in AppContext; the static AccountService queries and isPanelShow then read that shared
// state. The remote role checks differ: they judge a ServerRecord passed to them and need no
// sign-in. Because the account and the notifier both live in AppContext, every test function and
// every data row gets its own SessionTestContext.
QJsonObject withAuthorities(const QJsonObject &authorities)
{
    return QJsonObject{{QStringLiteral("authorities"), authorities}};
}
} // namespace

class TestPermissions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as each plain test, so a row without a
    // sign-in really starts with no account.
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void yetkiHatasi_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("authKey"); // empty: no key
        QTest::addColumn<bool>("refused");

        const QString gk = QStringLiteral("geciskontrol");
        const QString key = QStringLiteral("turnikeGecisleri");
        QTest::newRow("nobody signed in") << false << QJsonObject() << gk << key << true;
        // Leaving out the key drops the demand for a right, not the demand for a signed-in user.
        QTest::newRow("nobody signed in, no key")
            << false << QJsonObject() << gk << QString() << true;
        QTest::newRow("module full grants the key")
            << true << withAuthorities({{QStringLiteral("geciskontrol-full"), true}}) << gk << key
            << false;
        QTest::newRow("key false refuses")
            << true << withAuthorities({{QStringLiteral("geciskontrol-turnikeGecisleri"), false}})
            << gk << key << true;
        QTest::newRow("key true grants")
            << true << withAuthorities({{QStringLiteral("geciskontrol-turnikeGecisleri"), true}})
            << gk << key << false;
        // With no key the authorities are not consulted: even an empty record passes.
        QTest::newRow("no key passes everyone")
            << true << QJsonObject() << gk << QString() << false;
        // Only a JSON boolean counts. The text "true" must not be converted, neither here, nor for
        // the full right, nor for isAdmin below.
        QTest::newRow("text true grants nothing")
            << true
            << withAuthorities(
                   {{QStringLiteral("geciskontrol-turnikeGecisleri"), QStringLiteral("true")}})
            << gk << key << true;
        QTest::newRow("full as text grants nothing")
            << true
            << withAuthorities({{QStringLiteral("geciskontrol-full"), QStringLiteral("true")}})
            << gk << key << true;
        // The full right is bound to its module prefix, so "stok-full" says nothing about
        // "geciskontrol".
        QTest::newRow("other module's full")
            << true << withAuthorities({{QStringLiteral("stok-full"), true}}) << gk << key << true;
        QTest::newRow("no authorities") << true << QJsonObject() << gk << key << true;
        QTest::newRow("administrator")
            << true << QJsonObject{{QStringLiteral("isAdmin"), true}} << gk << key << false;
        QTest::newRow("manager") << true << QJsonObject{{QStringLiteral("isManager"), true}} << gk
                                 << key << false;
        QTest::newRow("isAdmin as text is no administrator")
            << true << QJsonObject{{QStringLiteral("isAdmin"), QStringLiteral("true")}} << gk << key
            << true;
    }
    void yetkiHatasi()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(QString, module);
        QFETCH(QString, authKey);
        QFETCH(bool, refused);
        if (signedIn)
            signInLocally(staff);
        // A table cell holds a plain QString, so an empty one is turned into nullopt here. That
        // asks the question without a key, not for a key with an empty name.
        const std::optional<QString> key =
            authKey.isEmpty() ? std::nullopt : std::optional<QString>(authKey);
        QCOMPARE(AccountService::yetkiHatasi(module, key), refused);
    }

    void isPanelShow_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        // Either right is enough: Admin opens the panel although PanelShow is explicitly false.
        QTest::newRow("Admin true, PanelShow false")
            << withAuthorities(
                   {{QStringLiteral("Admin"), true}, {QStringLiteral("PanelShow"), false}})
            << true;
        QTest::newRow("PanelShow true")
            << withAuthorities({{QStringLiteral("PanelShow"), true}}) << true;
        QTest::newRow("PanelShow text")
            << withAuthorities({{QStringLiteral("PanelShow"), QStringLiteral("true")}}) << false;
        QTest::newRow("neither") << withAuthorities({{QStringLiteral("x"), true}}) << false;
        QTest::newRow("no authorities") << QJsonObject() << false;
        // A manager needs no authorities map at all to see the panel.
        QTest::newRow("manager") << QJsonObject{{QStringLiteral("isManager"), true}} << true;
    }
    void isPanelShow()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        signInLocally(staff);
        // currentAccount is an optional, so the sign-in above has to come first; without it there
        // is nothing to dereference.
        QCOMPARE(AppContext::instance().currentAccount->isPanelShow(), shown);
    }

    void remoteRoles_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("granted");
        // One right is a real boolean and the other only text, so the same record serves the
        // granting and the refusing rows.
        const QJsonObject user =
            withAuthorities({{QStringLiteral("rapor-satis"), true},
                             {QStringLiteral("rapor-kasa"), QStringLiteral("true")}});
        // Keys are trimmed before the look-up: "rapor-satis " finds "rapor-satis".
        QTest::newRow("trailing blank")
            << user << QStringList{QStringLiteral("rapor-satis ")} << true;
        // One held key in the list is enough. The record has no "x", but the second key, stripped
        // of its blanks and tab, matches.
        QTest::newRow("blanks both sides")
            << user << QStringList{QStringLiteral("x"), QStringLiteral("  rapor-satis\t")} << true;
        QTest::newRow("text true") << user << QStringList{QStringLiteral("rapor-kasa")} << false;
        QTest::newRow("empty list") << user << QStringList() << false;
        // isAdmin alone does not help here, unlike in yetkiHatasi: the remote role checks look for
        // the key itself.
        QTest::newRow("no authorities") << QJsonObject{{QStringLiteral("isAdmin"), true}}
                                        << QStringList{QStringLiteral("rapor-satis")} << false;
    }
    void remoteRoles()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, keys);
        QFETCH(bool, granted);
        const ServerRecord user(QStringLiteral("_User"), staff);
        QCOMPARE(AccountService::issetRemoteUserRoleMultiple(user, keys), granted);
        // The single-key form is compared only for one key without outer blanks, so the
        // "rapor-satis " row says nothing about it. The size is tested first because first() on an
        // empty list is not allowed.
        if (keys.size() == 1 && keys.first() == keys.first().trimmed())
            QCOMPARE(AccountService::issetRemoteUserRole(user, keys.first()), granted);
    }

    // The same queries are asked before and after a sign-in. Without an account they must give
    // empty or default answers instead of failing.
    void queriesOnTheSignedInAccount()
    {
        QVERIFY(!AccountService::isAdmin());
        QCOMPARE(AccountService::getId(), QString());
        QCOMPARE(AccountService::getAvatarUrl(), std::optional<QString>());
        QCOMPARE(AccountService::getStaffBranch(), std::optional<ServerRecord>());
        QCOMPARE(AccountService::getContryCode(), QStringLiteral("TR"));
        QVERIFY(!AccountService::issetRole(QStringLiteral("st_user_remove")));

        signInLocally(
            QJsonObject{{QStringLiteral("isCashier"), true},
                        {QStringLiteral("username"), QStringLiteral("ayse")},
                        {QStringLiteral("branchId"), QStringLiteral("b1")},
                        {QStringLiteral("avatarUrl"), QStringLiteral("a.png")},
                        {QStringLiteral("branch"),
                         QJsonObject{{QStringLiteral("__className"), QStringLiteral("Sube")},
                                     {QStringLiteral("objectId"), QStringLiteral("b1")}}},
                        {QStringLiteral("authorities"),
                         QJsonObject{{QStringLiteral("st_user_remove"), true}}}});
        QVERIFY(AccountService::isCashier());
        QVERIFY(!AccountService::isManager());
        // The record above carries no objectId; "u1" is supplied by the sign-in helper.
        QCOMPARE(AccountService::getId(), QStringLiteral("u1"));
        QCOMPARE(AccountService::getUsername(), QStringLiteral("ayse"));
        QCOMPARE(AccountService::getBranchId(), QStringLiteral("b1"));
        QCOMPARE(AccountService::getAvatarUrl(), std::optional<QString>(QStringLiteral("a.png")));
        QCOMPARE(AccountService::getStaffBranch()->objectId(), QStringLiteral("b1"));
        QVERIFY(AccountService::issetRole(QStringLiteral("st_user_remove")));
        QVERIFY(!AccountService::issetRole(QStringLiteral("Admin")));
    }

    void accountNotifierCounters()
    {
        AccountNotifier &notifier = AppContext::instance().accountNotifier;
        QSignalSpy changed(&notifier, &ChangeNotifier::changed);
        // A fresh notifier already stands at 0, and setting an equal value emits nothing.
        notifier.setNewNotify(0);
        QCOMPARE(changed.count(), 0); // unchanged value
        // The unread count goes 3, 4, 3, 2, and each of the four steps changes it, so four signals
        // are expected.
        notifier.setNewNotify(3);
        notifier.incrementNotifiy();
        notifier.decreaseNotify();
        notifier.decreaseNotify();
        QCOMPARE(notifier.unreadCount, 2);
        QCOMPARE(changed.count(), 4);
        // Only the first call changes the value, which takes the signal count from 4 to 5; the
        // repeat is silent.
        notifier.setHaritlatmaSayisi(5);
        notifier.setHaritlatmaSayisi(5);
        QCOMPARE(notifier.hatirlatmaSayisi, 5);
        QCOMPARE(changed.count(), 5);
        // Both counters drop to 0 without a signal, so the spy stays at 5.
        notifier.resetSilently();
        QCOMPARE(notifier.unreadCount, 0);
        QCOMPARE(notifier.hatirlatmaSayisi, 0);
        QCOMPARE(changed.count(), 5);
    }

    void adminValidatedStartsFalse() { QVERIFY(!AppContext::instance().adminValidated); }

private:
    std::optional<SessionTestContext> m_context;
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
