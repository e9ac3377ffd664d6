#pragma once

// The signed-in application of a test: a fresh application context, optionally the in-process
// stand-in server, and a staff user signed in with the permissions the test chooses.
//
// What it sets up
//   - Context: `core::AppContext` reset, preferences and the session key file in a temporary
//     folder, the system keychain off (CI has no secret service), the delivered saved-login list
//     key and panel names, a fixed device id. Reset again when the fixture goes.
//   - Server (withServer): a StandinFixture started on loopback, or one the test case started
//     once; the context's primary and backup addresses, server and media addresses point at it.
//   - Session: `AppContext::currentAccount` holds the staff record built from the given fields
//     (isAdmin, isManager, "authorities", "branchId", ...) and the WebSocket tenant is set, as a
//     successful login leaves them. With a server the token is a real session of that user on the
//     stand-in, so its calls are accepted; without one it is a dummy and nothing is sent.
//     The stand-in checks its own record of the user: the fields given here are what the client
//     believes (its permission checks), not what the server grants.
//
// In a module test (tests/module/<name>/tst_x.cpp, which links test_support):
//
//     #include "support/signed_in_app.h"
//     using testsupport::SignedInApp;
//     using testsupport::Staff;
//
//     std::unique_ptr<SignedInApp> m_app;
//     void init() { m_app = SignedInApp::local(Staff::admin()); }   // client side only
//     void cleanup() { m_app.reset(); }
//
//     // or against the stand-in, as a staff user with one grant:
//     m_app = SignedInApp::withServer(Staff().grant(QStringLiteral("stok-full")),
//                                     {.userId = StandinFixture::kStaffUserId});
//     QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
//     m_app->standin().server().inject(...);
//
//     // another user in the same test (a fresh session on the server):
//     m_app->signIn(Staff::manager().branch(QStringLiteral("b1")));
//
//     // through the program's own login instead (the saved-login list, the server's record):
//     SignedInApp app({.signedIn = false, .startServer = true});
//     QVERIFY(app.logIn(StandinFixture::kStaffEmail));
//
// Widget tests that need the theme create their ThemeFixture (which makes its own fresh
// context) first and then the app on that context: Options{..., .freshContext = false}.
// Where another fixture owns the context and only the signed-in user changes (a table of
// permission cases), call signInLocally() directly.

#include "core/session/account_model.h"
#include "support/standin_fixture.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

//! Fields of the signed-in staff record ("_User"), written for reading:
//! `Staff::admin()`, `Staff().grant(QStringLiteral("rapor-ozel"))`,
//! `Staff::manager().branch(QStringLiteral("C"))`. Converts to the QJsonObject that the sign-in
//! functions take, so literal field lists work there as well.
class Staff
{
public:
    Staff() = default;
    explicit Staff(QJsonObject fields)
        : m_fields(std::move(fields))
    {}

    static Staff admin() { return Staff().flag(QStringLiteral("isAdmin")); }
    static Staff manager() { return Staff().flag(QStringLiteral("isManager")); }

    //! A boolean field of the record: "isAdmin", "isManager", "isCashier", ...
    Staff &flag(const QString &name, bool on = true) { return set(name, on); }
    //! One entry of the "authorities" map: "<module>-<key>" or "<module>-full".
    Staff &grant(const QString &authority, bool granted = true);
    //! The user's home branch ("branchId").
    Staff &branch(const QString &branchId) { return set(QStringLiteral("branchId"), branchId); }
    Staff &set(const QString &key, const QJsonValue &value)
    {
        m_fields.insert(key, value);
        return *this;
    }

    const QJsonObject &fields() const { return m_fields; }
    operator QJsonObject() const { return m_fields; }

private:
    QJsonObject m_fields;
};

//! Who signs in, beside the staff fields.
struct SignInAs
{
    //! The record's "objectId"; empty: "u1" without a server, the demo administrator
    //! (StandinFixture::kAdminUserId) on one. An "objectId" among the staff fields wins.
    QString userId = {};
    QString accountNo = StandinFixture::kDemoAccountNo;
    //! Used as it is when set (an unknown or expired token, say); empty: "token" without a server,
    //! a fresh session of the user on one.
    QString token = {};
};

//! Makes `staff` the signed-in user of the current context, client side only: no server is asked
//! and the token is a dummy unless `as.token` is set. Sets the WebSocket tenant as a login does.
core::AccountModel &signInLocally(const QJsonObject &staff = {}, const SignInAs &as = {});
//! Nobody signed in: the account and the WebSocket tenant are cleared.
void signOutLocally();

//! See the top of this file.
class SignedInApp
{
public:
    struct Options
    {
        QJsonObject staff = {};
        SignInAs as = {};
        //! False: the app starts signed out (a test of the login itself).
        bool signedIn = true;
        //! Start an own stand-in for this fixture.
        bool startServer = false;
        //! Or use this one, started once for the test case (it is not stopped or reset here).
        StandinFixture *sharedServer = nullptr;
        //! False: keep the context another fixture has just made (ThemeFixture), set only the
        //! addresses and the account on it, and leave its reset to that fixture.
        bool freshContext = true;
    };

    explicit SignedInApp(Options options);
    ~SignedInApp();
    SignedInApp(const SignedInApp &) = delete;
    SignedInApp &operator=(const SignedInApp &) = delete;

    //! A fresh context with `staff` signed in; no server.
    static std::unique_ptr<SignedInApp> local(const QJsonObject &staff = {},
                                              const SignInAs &as = {});
    //! A fresh context, an own stand-in, and `staff` signed in on a real session of the user.
    static std::unique_ptr<SignedInApp> withServer(const QJsonObject &staff = {},
                                                   const SignInAs &as = {});
    //! The same on a stand-in the test case started once (seeding a server takes a while).
    static std::unique_ptr<SignedInApp>
    withServer(StandinFixture &shared, const QJsonObject &staff = {}, const SignInAs &as = {});

    //! False when the stand-in could not be started; errorString() tells why.
    bool isReady() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    //! Signs in anew as `staff`; with a server on a fresh session of the user unless `as.token`
    //! is set. The new account is current at once.
    core::AccountModel &signIn(const QJsonObject &staff = {}, const SignInAs &as = {});
    void signOut() { signOutLocally(); }
    //! Signs in through the program's own login (e-mail and password; the login is saved to the
    //! list) on the stand-in. False, with the refusal logged as a warning, when it is refused.
    bool logIn(const QString &email, const QString &password = StandinFixture::kDemoPassword,
               const QString &accountNo = StandinFixture::kDemoAccountNo);

    bool hasServer() const { return m_server != nullptr; }
    //! The stand-in; only with a server.
    StandinFixture &standin() { return *m_server; }
    //! The signed-in session token; empty when signed out.
    QString token() const;

    //! Where this fixture's context keeps its preferences and session key (fresh contexts only).
    QString preferencesPath() const;
    QString keyFilePath() const;

private:
    void setUpContext();
    void pointAtServer();

    Options m_options;
    QTemporaryDir m_dir;
    std::unique_ptr<StandinFixture> m_ownServer;
    StandinFixture *m_server = nullptr;
    QString m_error;
};

} // namespace testsupport
