#pragma once

#include "core/app/first_screen.h"
#include "core/app/start_login.h"
#include "core/module/app_module.h"
#include "core/module/banner_cache.h"
#include "core/module/workflow_manager.h"
#include "core/notifier/change_notifier.h"
#include "core/page/navigator.h"
#include "core/page/page_types.h"
#include "core/session/account_model.h"
#include "core/session/account_notifier.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace core {

class AppTemplate;
class ApiFailoverManager;
class InternetChecker;
class WebSocketNotifier;
struct SessionRuntime;

//! A map that iterates in insertion order; re-inserting a removed key places it last.
template <typename V> class OrderedMap
{
public:
    void clear()
    {
        m_keys.clear();
        m_values.clear();
    }
    bool contains(const QString &key) const { return m_values.contains(key); }
    void insert(const QString &key, V value)
    {
        if (!m_values.contains(key))
            m_keys.append(key);
        m_values.insert(key, std::move(value));
    }
    void remove(const QString &key)
    {
        if (m_values.remove(key))
            m_keys.removeOne(key);
    }
    const QStringList &keys() const { return m_keys; }
    const V &value(const QString &key) const { return m_values.find(key).value(); }
    qsizetype size() const { return m_keys.size(); }

private:
    QStringList m_keys;
    QHash<QString, V> m_values;
};

struct NavShortItem
{
    QString key;
    bool toEnd = false;
};

//! Everything the program holds once per run: the module list and its indexes, the navigation
//! orders, the page factories, the workflow registry, the settings and the signed-in account.
//! The entry point fills it; tests reset it between cases.
class AppContext
{
public:
    static AppContext &instance();
    //! Drops every module and value and starts from an empty context.
    static void reset();

    AppContext();
    ~AppContext();

private:
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<SessionRuntime> m_sessionRuntime;

public:
    // Module registry
    std::vector<std::unique_ptr<AppModule>> extraModule;
    QHash<QString, CoreNamedRouter> namedRoutesIndex;
    // The routes carry their titles in the language in use, so the index is built when a route
    // is first asked for after the modules were assembled or the language changed, not before
    // the saved language is applied.
    bool namedRoutesStale = false;
    QHash<QString, DynamicFunction> functionIndex;
    std::optional<bool> isCustomerMode;
    OptionalBoolNotifier isCustomerModeNotifier;
    std::vector<std::shared_ptr<AppTemplate>> templates;
    //! The banner feed's answers by account and placement (`ModuleManager::bannerItems`).
    QHash<QString, BannerCache> bannerItems;
    //! The clock of the banner cache; empty reads the system clock.
    BannerClock bannerClock;

    // Start values fixed by the registry's run
    QString panelName;
    QString sessionPanelName;
    double appVersion = 0;
    QString primaryApiUrl;
    //! The backup REST base address; empty reads the deployment setting on use.
    QString backupApiUrl;
    QString accountListKey;
    QString appTitle;
    QString logoLight;
    QString logoDark;

    // Navigation ordering
    QList<NavShortItem> navReShort;
    OrderedMap<AppModuleNavButonModel> mainNavButtonMap;
    QStringList profileShort;
    QStringList profileToEnd;
    QStringList profileToHide;
    OrderedMap<AppModuleAboneProfileButonModel> profileButtonMap;
    QStringList appBarItemList;
    QStringList rightBarItemList;

    // Replaceable page factories
    std::function<QWidget *()> getLoginPage;
    std::function<QWidget *(const ServerRecord &)> getUserProfileHomePage;
    std::function<QWidget *()> getUserProfilePageNavPage;
    std::function<QWidget *(const QString &)> getUserPage;
    std::function<QWidget *()> getTumIslemlerPage;

    // Workflow registry
    struct Workflows
    {
        QList<FlowEvent> events;
        QList<WorkflowActionManager> actions;
        QList<FlowCrone> crons;
        QList<Workflow> workflows;
    } workflow;

    // Settings
    QString serverUrl;
    QString serverPath;
    QString appId;
    QString clubName;
    QString mediaServerUrl;
    QStringList langList;
    QString deviceUuid;
    QString appLangCode = QStringLiteral("tr");

    // Translations of the active language
    QHash<QString, QString> translations;
    QString translationsLanguage;
    QSet<QString> reportedMissingKeys;

    //! The preferences store; a file in the user's data folder unless `preferencesPath` was set.
    QSettings &preferences();
    QString preferencesPath;

    //! Shows the first window once initialisation is done; set by the program's shell layer.
    std::function<void()> startWindow;
    //! Registers the visual templates and applies the stored one before the window starts; set
    //! by the entry point to `tmpl::registerTemplates` (the core cannot reach the template layer).
    std::function<QCoro::Task<>(std::vector<std::shared_ptr<AppTemplate>>)> registerTemplates;

    //! Creates a new device identifier; set by the entry point to `tmpl::Template::getUUID`
    //! (a random UUID when unset).
    std::function<QString()> createDeviceUuid;
    //! The query of the start address ("mode=webview&page=..."); empty for a desktop start.
    QString startQuery;
    //! The login handed in for this start (`takeStartLogin`); the login page takes it out when
    //! it decides on the automatic sign-in.
    std::optional<StartLogin> startLogin;
    //! Reports the signed-in first screen and failed sign-ins of this run.
    FirstScreenNotifier firstScreen;

    // Page framework
    //! The window-level context the shell records on every build; pages opened on narrow
    //! windows are pushed from it so that they cover the whole window.
    QPointer<QWidget> mainContext;
    //! The window's root navigator (`Navigator::setRoot`).
    QPointer<Navigator> rootNavigator;
    //! Height of the page app bar, written by every page opening: 60 or 50.
    int pageAppBarHeight = 60;
    //! Builders of the shell's module page and of the branch selector (set by those layers).
    PageFactories pageFactories;

    // Web-view mode of the start address
    bool webViewMode = false;
    bool webViewDark = false;
    QString webViewPage;
    std::optional<QJsonValue> webViewArgs;

    //! The update check has passed in this run; read by the first screen.
    bool updateChecked = false;

    // Request layer: program-wide, but replaced with the context
    std::unique_ptr<ApiFailoverManager> apiFailoverManager;
    std::unique_ptr<InternetChecker> internetChecker;
    //! The server WebSocket; declared after the failover manager, whose listener it leaves when
    //! it goes.
    std::unique_ptr<WebSocketNotifier> webSocketNotifier;

    // Session
    std::optional<AccountModel> currentAccount;
    QString wsTenantId;
    //! The administrator verification was completed in this run.
    bool adminValidated = false;
    AccountNotifier accountNotifier;
    //! The saved-login list's rewrite lock and token keys.
    SessionRuntime &sessionRuntime();
};

} // namespace core
