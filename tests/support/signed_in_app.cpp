#include "support/signed_in_app.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/secure/secret_vault.h"
#include "core/session/session_runtime.h"
#include "support/await_within.h"

#include <QDateTime>
#include <QtDebug>
#include <optional>

namespace testsupport {

namespace {

const QString kLocalUserId = QStringLiteral("u1");
const QString kLocalToken = QStringLiteral("token");

//! The refusal of a login, or none when it signed in; exceptions stay inside the coroutine
//! (a throwing task would leave awaitWithin waiting for its whole limit).
QCoro::Task<std::optional<QString>> loginRefusal(QString accountNo, QString email, QString password)
{
    const QString accountName = QStringLiteral("Demo");
    try {
        const bool signedIn =
            co_await core::AccountService::login(accountName, accountNo, email, password);
        if (!signedIn)
            co_return QStringLiteral("the login answered false");
    } catch (const core::ApiException &error) {
        co_return error.message();
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    // The empty inner optional means signed in. logIn() gets it wrapped in the outer optional of
    // awaitWithin(), where emptiness means that the time ran out.
    co_return std::nullopt;
}

} // namespace

Staff &Staff::grant(const QString &authority, bool granted)
{
    // toObject() returns a copy, so the map is changed and written back whole. Earlier grants
    // survive: granting "a" and then "b" leaves both, and a grant with false keeps its key with
    // the value false.
    QJsonObject authorities = m_fields.value(QLatin1String("authorities")).toObject();
    authorities.insert(authority, granted);
    return set(QStringLiteral("authorities"), authorities);
}

core::AccountModel &signInLocally(const QJsonObject &staff, const SignInAs &as)
{
    QJsonObject fields = staff;
    // Only a missing key is filled in; an "objectId" that is present stays as given.
    if (!fields.contains(QLatin1String("objectId")))
        fields.insert(QStringLiteral("objectId"), as.userId.isEmpty() ? kLocalUserId : as.userId);
    auto &context = core::AppContext::instance();
    context.currentAccount.emplace(as.accountNo, QDateTime::currentDateTimeUtc(),
                                   as.token.isEmpty() ? kLocalToken : as.token,
                                   core::ServerRecord(QStringLiteral("_User"), fields));
    context.wsTenantId = as.accountNo;
    // The reference points into the optional of the context, so the next sign-in, sign-out or
    // context reset ends its use.
    return *context.currentAccount;
}

void signOutLocally()
{
    auto &context = core::AppContext::instance();
    context.currentAccount.reset();
    context.wsTenantId.clear();
}

SignedInApp::SignedInApp(Options options)
    : m_options(std::move(options))
{
    if (m_options.freshContext)
        setUpContext();
    // A shared server wins when both options are set, and no own one is started then.
    if (m_options.sharedServer) {
        m_server = m_options.sharedServer;
    } else if (m_options.startServer) {
        m_ownServer = std::make_unique<StandinFixture>();
        // On failure m_server stays null and neither addresses nor account are set, so a test must
        // check isReady() before it uses standin(), which dereferences that pointer.
        if (!m_ownServer->start()) {
            m_error = QStringLiteral("the stand-in did not start: ") + m_ownServer->errorString();
            return;
        }
        m_server = m_ownServer.get();
    }
    if (m_server)
        pointAtServer();
    if (m_options.signedIn)
        signIn(m_options.staff, m_options.as);
}

// The body runs before the members are destroyed, so the context is let go while an own server and
// the temporary folder still exist.
SignedInApp::~SignedInApp()
{
    // Only a context this fixture made: a successor built before this one went has its own.
    auto &context = core::AppContext::instance();
    // The preferences path lies in this fixture's own temporary folder and so marks whose context
    // it is. When a test assigns a new app over an old one, the new constructor runs first; the
    // old destructor then finds another path and leaves the context alone. A borrowed context is
    // signed out but not reset.
    if (m_options.freshContext && context.preferencesPath == preferencesPath())
        core::AppContext::reset();
    else if (!m_options.freshContext)
        signOutLocally();
}

std::unique_ptr<SignedInApp> SignedInApp::local(const QJsonObject &staff, const SignInAs &as)
{
    return std::make_unique<SignedInApp>(Options{.staff = staff, .as = as});
}

std::unique_ptr<SignedInApp> SignedInApp::withServer(const QJsonObject &staff, const SignInAs &as)
{
    return std::make_unique<SignedInApp>(Options{.staff = staff, .as = as, .startServer = true});
}

std::unique_ptr<SignedInApp> SignedInApp::withServer(StandinFixture &shared,
                                                     const QJsonObject &staff, const SignInAs &as)
{
    // Just the address of the shared server is kept, so it must outlive the app.
    return std::make_unique<SignedInApp>(
        Options{.staff = staff, .as = as, .sharedServer = &shared});
}

core::AccountModel &SignedInApp::signIn(const QJsonObject &staff, const SignInAs &as)
{
    if (!m_server)
        return signInLocally(staff, as);
    SignInAs onServer = as;
    // The user of the session is chosen in the order `as.userId`, the staff record's "objectId",
    // the demo administrator. The choice is passed on in `onServer`, so a record without an id
    // gets the one its session was made for.
    if (onServer.userId.isEmpty()) {
        onServer.userId = staff.value(QLatin1String("objectId")).toString();
        if (onServer.userId.isEmpty())
            onServer.userId = StandinFixture::kAdminUserId;
    }
    // A given token is passed on untouched and no session is created for it, which lets a test
    // sign in with a token the server does not know.
    if (onServer.token.isEmpty())
        onServer.token = m_server->createSession(onServer.accountNo, onServer.userId);
    return signInLocally(staff, onServer);
}

bool SignedInApp::logIn(const QString &email, const QString &password, const QString &accountNo)
{
    const auto refusal = awaitWithin(loginRefusal(accountNo, email, password));
    if (!refusal) {
        qWarning().noquote() << "[SignedInApp] the login of" << email << "did not end in time";
        return false;
    }
    // The first star removes the time limit's optional, the second one the login's own, which
    // leaves the refusal text.
    if (*refusal) {
        qWarning().noquote() << "[SignedInApp] the login of" << email
                             << "was refused:" << **refusal;
        return false;
    }
    return true;
}

QString SignedInApp::token() const
{
    const auto &account = core::AppContext::instance().currentAccount;
    return account ? account->sessionToken : QString();
}

QString SignedInApp::preferencesPath() const
{
    return m_dir.filePath(QStringLiteral("prefs.ini"));
}

QString SignedInApp::keyFilePath() const
{
    return m_dir.filePath(QStringLiteral("data/session.key"));
}

void SignedInApp::setUpContext()
{
    core::AppContext::reset();
    // Fetched after the reset, so that the reference belongs to the new context.
    auto &context = core::AppContext::instance();
    context.preferencesPath = preferencesPath();
    // The delivered program's names: the saved-login list is found under them.
    context.accountListKey = QStringLiteral("stravon_vexa_accountList");
    context.panelName = QStringLiteral("Stravon");
    context.sessionPanelName = QStringLiteral("stravonvexa");
    context.appTitle = QStringLiteral("Stravon");
    context.deviceUuid = QStringLiteral("device-test-1");
    auto &vault = context.sessionRuntime().vault;
    vault.useSystemKeychain = false;
    vault.keyFilePath = keyFilePath();
}

void SignedInApp::pointAtServer()
{
    auto &context = core::AppContext::instance();
    // The addresses are copied as text, so the server must already have its port here. If a shared
    // server later restarts on another port, the context keeps the old addresses.
    context.primaryApiUrl = m_server->apiUrl().toString();
    // The backup on the same server: an empty one would read the deployment's address.
    context.backupApiUrl = context.primaryApiUrl;
    context.serverUrl = m_server->baseUrl().toString();
    context.mediaServerUrl = context.serverUrl + QStringLiteral("/storage");
}

} // namespace testsupport
