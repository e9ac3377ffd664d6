// The session operations of AccountModel and AccountService.
#include "core/api/api_request.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/secure/lock_code.h"
#include "core/session/account_model.h"
#include "core/session/account_provider.h"
#include "core/session/saved_login_list.h"
#include "core/session/session_runtime.h"
#include "core/session/start_session_check.h"

#include <QScopeGuard>

namespace core {

namespace {
bool flag(const QJsonObject &object, const char *key, bool fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : fallback;
}

void call(const std::function<void()> &callback)
{
    if (callback)
        callback();
}

// The session confirmation's request.
constexpr const char *kSessionCheckModule = "session";
constexpr const char *kSessionCheckPath = "become";

QJsonObject sessionCheckQuery()
{
    return QJsonObject{{QStringLiteral("panel"), AppContext::instance().sessionPanelName},
                       {QStringLiteral("fbToken"), QJsonValue(QJsonValue::Null)}};
}

struct Switches
{
    bool needAdminValidate = false;
    bool duyuruVar = false;
    bool ilkKullanimIste = false;
};

//! Step 3 of the confirmation; throws when the answer lacks the staff record.
Switches applyConfirmation(AccountModel &account, const RestResult &result)
{
    const QJsonObject answer = result.result.toObject();
    const QJsonValue staff = answer.value(QLatin1String("staff"));
    if (!staff.isObject())
        throw std::runtime_error("session answer without \"staff\"");

    account.oldHomePage = flag(answer, "oldHomePage", false);
    const QJsonValue companyName = answer.value(QLatin1String("companyName"));
    account.accountName = companyName.isString() ? companyName.toString() : QString();
    const QJsonValue buttons = answer.value(QLatin1String("vexaHomeButtons"));
    account.vexaHomeButtons = buttons.isArray() ? buttons.toArray() : QJsonArray();
    account.userData = ServerRecord(QStringLiteral("_User")).fill(staff.toObject());
    account.noBanner = flag(answer, "noBanner", false);
    account.hideProfileConfig = flag(answer, "hideProfileConfig", true);

    const Switches switches{flag(answer, "needAdminValidate", false),
                            flag(answer, "duyuruVar", false),
                            flag(answer, "ilkKullanimIste", false)};

    // The refreshed account becomes the signed-in one only if nobody changed sign-in meanwhile.
    AppContext &context = AppContext::instance();
    if (context.currentAccount && context.currentAccount->isSameLogin(account) &&
        context.currentAccount->sessionToken == account.sessionToken)
        context.currentAccount = account;
    return switches;
}
} // namespace

QCoro::Task<> AccountModel::setParseCurrentUser(SessionCallbacks callbacks) const
{
    // Copied before the first suspension: the caller's object may be replaced while we wait.
    AccountModel account = *this;
    call(callbacks.onStart);

    RestResult result;
    Switches switches;
    try {
        // Literals stay out of the co_await expression: GCC 12 rejects them there.
        const QString module = QString::fromLatin1(kSessionCheckModule);
        const QString path = QString::fromLatin1(kSessionCheckPath);
        const QJsonObject query = sessionCheckQuery();
        // The check sent at start, if any, is this one's answer only when it went out as this
        // one would now; either way it is taken, so no later sign-in finds it.
        std::optional<EarlyGet> early =
            std::exchange(AppContext::instance().sessionRuntime().startSessionCheck, std::nullopt);
        if (early && early->sentAsNow()) {
            // The modules' requests went out beside it then.
            result = co_await early->result();
        } else {
            ApiRequest request;
            QCoro::Task<RestResult> answer = request.get(module, path, query);
            // The modules' own start-up requests go out beside the check: they need its token
            // only, which is the saved one.
            runSessionCheckSentHooks();
            result = co_await std::move(answer);
        }
        if (!result.success) {
            if (callbacks.onSessionError)
                callbacks.onSessionError(result);
            co_return;
        }
        switches = applyConfirmation(account, result);
        if (!account.isRemote)
            co_await account.saveConfig();
    } catch (const std::exception &error) {
        qCWarning(lcSession) << "[Session] session confirmation failed:" << error.what();
        if (callbacks.onSessionError)
            callbacks.onSessionError(std::nullopt);
        co_return;
    }

    if (callbacks.onSessionResult) {
        try {
            co_await callbacks.onSessionResult(result);
        } catch (const std::exception &error) {
            qCWarning(lcSession) << "[Session] onSessionResult failed:" << error.what();
        } catch (...) {
            qCWarning(lcSession) << "[Session] onSessionResult failed";
        }
    }

    if (switches.ilkKullanimIste)
        call(callbacks.onFirstStart);
    else if (switches.needAdminValidate && !AppContext::instance().adminValidated)
        call(callbacks.onAdminValidate);
    else if (switches.duyuruVar)
        call(callbacks.onAnnouncement);
    else
        call(callbacks.onReady);
}

QCoro::Task<> sendStartSessionCheck()
{
    AppContext &context = AppContext::instance();
    // A web-view start signs in with the account it was handed, without the saved-logins page.
    if (context.webViewMode)
        co_return;
    QList<AccountModel> accounts;
    try {
        accounts = co_await SavedLoginList::accounts();
    } catch (const std::exception &) {
        co_return; // the saved-logins page reads the list again and reports it
    }
    // The saved-logins page signs in at once only with a single login that has no lock code.
    if (accounts.size() != 1 || accounts.first().lockPasswordEnable.value_or(false))
        co_return;
    // A sign-in already under way sends its own.
    if (context.currentAccount)
        co_return;
    // Composed as the confirmation composes it, with the login as the signed-in account, which
    // it becomes only when the saved-logins page picks it.
    context.currentAccount = accounts.first();
    const auto signedOutAgain = qScopeGuard([&context] { context.currentAccount.reset(); });
    context.sessionRuntime().startSessionCheck =
        ApiRequest::sendEarly(QString::fromLatin1(kSessionCheckModule),
                              QString::fromLatin1(kSessionCheckPath), sessionCheckQuery());
    runSessionCheckSentHooks();
}

QCoro::Task<bool> AccountService::login(QString accountName, QString accountNo, QString email,
                                        QString password)
{
    AccountProvider provider;
    co_await provider.login(std::move(accountName), std::move(accountNo), std::move(email),
                            std::move(password));
    co_return true;
}

QCoro::Task<bool> AccountService::relogin(QString accountName, QString accountNo, QString email,
                                          QString password)
{
    AccountProvider provider;
    co_await provider.relogin(std::move(accountName), std::move(accountNo), std::move(email),
                              std::move(password));
    co_return true;
}

void AccountService::remoteLogin(const QJsonObject &map)
{
    AccountModel account(map.value(QLatin1String("accountNo")).toString(),
                         QDateTime::currentDateTime(),
                         map.value(QLatin1String("sessionToken")).toString(),
                         ServerRecord(QStringLiteral("_User")).fill(map));
    const QJsonValue accountName = map.value(QLatin1String("accountName"));
    if (accountName.isString())
        account.accountName = accountName.toString();
    account.isRemote = true;
    AppContext::instance().currentAccount = account;
}

namespace {
//! Lets every module drop what it loaded for the user who just signed out.
void tellModulesSignedOut()
{
    // The start's session check is for the sign-in at start only.
    AppContext::instance().sessionRuntime().startSessionCheck.reset();
    for (const auto &module : AppContext::instance().extraModule)
        module->signedOut();
}
} // namespace

QCoro::Task<> AccountService::logout()
{
    // The client keeps no local user of the object model, so only step 2 of the Part applies.
    AppContext::instance().currentAccount.reset();
    tellModulesSignedOut();
    co_await destroyUserListener();
}

QCoro::Task<> AccountService::clearAccount(AccountModel account)
{
    co_await SavedLoginList::remove(std::move(account));
    AppContext::instance().currentAccount.reset();
    tellModulesSignedOut();
}

QCoro::Task<> AccountService::destroyUserListener()
{
    co_return;
}

QCoro::Task<bool> AccountService::unlockSavedLogin(AccountModel account, QString code)
{
    if (!account.lockPassword)
        co_return false;
    const secure::LockCode::Check check = secure::LockCode::check(code, *account.lockPassword);
    if (!check.matches)
        co_return false;
    if (check.upgradedVerifier) {
        account.lockPassword = check.upgradedVerifier;
        co_await account.saveConfig();
    }
    co_return true;
}

} // namespace core
