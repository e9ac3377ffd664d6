#pragma once

#include "core/i18n/value_keys.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace core {

//! The widget a builder is called for: its pages and dialogs open relative to it.
using Context = QWidget *;
//! Returns true to hide a contribution at this moment; evaluated on every build.
using Predicate = std::function<bool()>;
using PageBuilder = std::function<QWidget *(Context)>;
using MemberPageBuilder = std::function<QWidget *(Context, const ServerRecord &)>;
using MemberPredicate = std::function<bool(const ServerRecord &)>;

//! A Material icon by the name stored data uses ("people", "account_balance", ...).
using IconName = QString;

//! A predicate that never hides.
inline bool neverHidden()
{
    return false;
}

struct AppModuleNavButonModel
{
    QString title;
    IconName icon;
    QString key;
    Predicate isHide = neverHidden;
    bool isTitle = false;
    PageBuilder getNavPage = {};
    std::optional<bool> isSubParent = {};
};

struct AppModuleTumGroupModel
{
    QString title;
    QString key;
    Predicate isHide = neverHidden;
};

struct AppModuleTumIslemButonModel
{
    QString groupKey;
    QString title;
    bool noAppBar = false;
    std::optional<IconName> icon{};
    PageBuilder builder;
    Predicate isHide = neverHidden;
};

struct AppModuleAboneProfileButonModel
{
    QString key;
    QString title;
    IconName icon;
    MemberPageBuilder builder;
    MemberPredicate isHide = [](const ServerRecord &) { return false; };
};

struct AppModuleAppBarButonModel
{
    QString key;
    PageBuilder builder;
    Predicate isHide = neverHidden;
};

struct RightBarItem
{
    QString key;
    PageBuilder tabBuilder;
    PageBuilder builder;
    Predicate isHide = neverHidden;
};

struct PageHookButton
{
    QString moduleName;
    QString page;
    QString title;
    IconName icon;
    PageBuilder builder;
    Predicate isHide = neverHidden;
};

struct CoreNamedRouter
{
    QString name;
    QString title;
    IconName icon;
    PageBuilder builder;
    Predicate isHide = neverHidden;
    std::optional<bool> noAppBar = {};

    //! Whether the page opens without the framework's app bar; the route's own flag wins.
    bool opensWithoutAppBar(std::optional<bool> callerNoAppBar) const
    {
        return noAppBar.value_or(callerNoAppBar.value_or(false));
    }
};

using DynamicFunction = std::function<QCoro::Task<QVariant>(Context, QVariantMap)>;

struct DynamicFunctionModel
{
    QString name;
    DynamicFunction handler;
};

using HookCallback = std::function<void(const QVariant &)>;

struct HookWidgetModel
{
    QString key;
    Predicate isHide = neverHidden;
    std::function<QWidget *(Context, const QVariantMap &, const HookCallback &)> builder;
};

struct HookItemModel
{
    QString key;
    Predicate isHide = neverHidden;
    std::function<QVariant(Context, const QVariant &)> builder;
};

struct WebViewRouter
{
    QString page;
    Predicate isHide = neverHidden;
    std::function<QWidget *(Context, const QVariantMap &)> builder;
};

//! The callbacks the system-settings page hands to each of its sections.
struct SystemConfigCallbacks
{
    std::function<bool(const QString &)> hasSetting;
    std::function<QVariant(const QString &)> readSetting;
    std::function<void(const QString &key, const QString &text, const QVariant &value)>
        updateSetting;
    std::function<QWidget *(const QString &title, QWidget *row)> wrapRow;
};

struct SystemConfigPageModel
{
    QString key;
    std::function<QWidget *(Context, const SystemConfigCallbacks &)> builder;
};

enum class CoreAuthModelGroup { tumu, temel, gelismis };
enum class CoreAuthIconType { standart, danger, info, success, warning };

//! The optional values of a permission entry.
struct CoreAuthOptions
{
    std::optional<QString> name = {};
    std::optional<IconName> icon = {};
    CoreAuthModelGroup authGroup = CoreAuthModelGroup::tumu;
    CoreAuthIconType iconType = CoreAuthIconType::standart;
    std::optional<QString> extraModuleCode = {};
    std::function<QWidget *(Context, const ServerRecord &, bool)> getUserAuthPage = {};
};

//! One permission entry of a module.
struct CoreAuthModel
{
    using Options = CoreAuthOptions;

    explicit CoreAuthModel(QString code, Options options = {});

    QString code;
    QString name;
    std::optional<IconName> icon;
    CoreAuthModelGroup authGroup;
    CoreAuthIconType iconType;
    std::optional<QString> extraModuleCode;
    std::function<QWidget *(Context, const ServerRecord &, bool)> getUserAuthPage;

    //! "rl_" and the code in snake case with Turkish letters folded: "PanelShow" → "rl_panel_show".
    static QString defaultLabel(const QString &code);
};

class ChangeNotifier;

//! Base of every business module: the lists it contributes to the shell and its start-up hooks.
//! Accessors build their list afresh on each call; consumers compare records by key.
class AppModule
{
public:
    AppModule() = default;
    virtual ~AppModule();
    AppModule(const AppModule &) = delete;
    AppModule &operator=(const AppModule &) = delete;

    virtual QString moduleName() const = 0;

    virtual QList<AppModuleTumGroupModel> tumIslemButtonGrubu() const { return {}; }
    virtual QList<AppModuleTumIslemButonModel> tumIslemButtonlari() const { return {}; }
    virtual QList<AppModuleNavButonModel> mainNavButonlari() const { return {}; }
    virtual QList<RightBarItem> rightBarItems() const { return {}; }
    virtual QList<AppModuleAppBarButonModel> appBarItems() const { return {}; }
    virtual QList<AppModuleAboneProfileButonModel> aboneProfilButtonlari() const { return {}; }
    virtual QList<PageHookButton> menuKancalari() const { return {}; }
    virtual QList<CoreAuthModel> authorizations() const { return {}; }
    virtual QList<CoreAuthModel> staffAuthorizations() const { return {}; }
    virtual QList<CoreAuthModel> otherAuthorizations() const { return {}; }
    virtual QList<CoreNamedRouter> namedRouterList() const { return {}; }
    virtual QList<HookWidgetModel> hookWidgets() const { return {}; }
    virtual QList<HookItemModel> hookItems() const { return {}; }
    virtual QList<DynamicFunctionModel> dynamicFunctions() const { return {}; }
    virtual QList<WebViewRouter> webViewRouters() const { return {}; }
    virtual QList<SystemConfigPageModel> sistemAyarSayfasi() const { return {}; }
    //! The tables through which the module shows stored values (a type, a status, a level);
    //! the catalogue check asks every language for each of their keys.
    virtual QList<ValueKeys> valueKeyTables() const { return {}; }

    //! The module's rank, set by the registry from its priority map; none counts as 99.
    std::optional<int> priority;
    //! True leaves the module out of the staff permission editor's panel tab.
    bool hiddenFromPermissionPanel = false;

    virtual QWidget *getAuthDescription(Context) const { return nullptr; }
    //! Whether the module supplies the shell's home page; only such a module's `getHomePage`
    //! is asked.
    virtual bool hasHomePage() const { return false; }
    //! The shell's home page; null leaves the content area empty.
    virtual QWidget *getHomePage(Context) const { return nullptr; }
    //! App-wide state objects the module wants for the window's life; the caller owns them.
    virtual QList<ChangeNotifier *> getProviders() const { return {}; }

    //! Runs as the start-up session check goes out, before its answer. A module may send here
    //! (`ApiRequest::sendEarly`) the request its `startUpFunctionSync` awaits, so that both
    //! travel at once; nothing it starts may change what the user sees before that hook runs,
    //! which never comes when the check fails.
    virtual void sessionCheckSent() {}
    //! Runs after the server answered the session check, before the shell opens.
    virtual QCoro::Task<> startUpFunctionSync(Context context, RestResult session);
    //! Runs, not awaited, each time the shell becomes ready.
    virtual QCoro::Task<> startUpFunctionAsync(Context context);
    //! Runs when the signed-in user signs out (`AccountService::logout`, `clearAccount`): the
    //! module drops what it loaded for that user. Nothing is sent.
    virtual void signedOut() {}

    //! True when the signed-in user may not use this module's permission `key`: the rule of
    //! `AccountService::yetkiHatasi`.
    bool isNotAuthorized(const QString &key) const;
};

} // namespace core
