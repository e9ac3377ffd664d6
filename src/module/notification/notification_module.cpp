/*
 * Connects notifications to the application shell: the constructor registers the workflow actions,
 * the list methods offer the bulk page and the bell, and startUpFunctionAsync subscribes to pushes
 * and loads the unread count. The count is held by AppContext's account notifier, which the
 * start-up sets from the server's reply, handlePush raises by one and the bell is built on. The
 * bulk page's three entries share one permission test, cannotSendBulk.
 */
#include "module/notification/notification_module.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/workflow_manager.h"
#include "core/websocket/websocket_notifier.h"
#include "module/notification/notification_constants.h"
#include "module/notification/notification_overlay_service.h"
#include "module/notification/view/page/toplu_bildirim.h"
#include "module/notification/view/widget/notification_bell.h"

namespace notification {

using core::TriggerValue;
using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

NotificationModule::NotificationModule()
{
    // Registration happens on construction, so the actions are known before startUpFunctionAsync
    // runs. This action requires a "userId" to address its member; the administrators' action
    // below has no such value and takes the list "ignoreAdminIsList" instead.
    WorkflowManager::addAction(kModuleName, kActionSendNotification,
                               {
                                   TriggerValue{.required = true,
                                                .userValue = true,
                                                .key = QStringLiteral("userId"),
                                                .type = T::string,
                                                .eventOnly = true},
                                   tv(kFieldTitle, T::string, true),
                                   tv(kFieldMessage, T::string, true),
                               });
    WorkflowManager::addAction(kModuleName, kActionSendAdminNotification,
                               {
                                   tv(kFieldTitle, T::string, true),
                                   tv(kFieldMessage, T::string, true),
                                   TriggerValue{.userValue = true,
                                                .key = QStringLiteral("ignoreAdminIsList"),
                                                .type = T::stringList},
                               });
}

QString NotificationModule::moduleName() const
{
    return kModuleName;
}

bool NotificationModule::cannotSendBulk() const
{
    return isNotAuthorized(kTopluBildirimGonder);
}

QList<core::CoreAuthModel> NotificationModule::authorizations() const
{
    // The first code is the one cannotSendBulk tests; a code renamed in the constants changes both
    // places together.
    return {core::CoreAuthModel(kTopluBildirimGonder), core::CoreAuthModel(kProfilBildirimGonder)};
}

QList<core::AppModuleTumGroupModel> NotificationModule::tumIslemButtonGrubu() const
{
    return {{.title = QStringLiteral("bildirim"), .key = kTumIslemGroup}};
}

QList<core::AppModuleTumIslemButonModel> NotificationModule::tumIslemButtonlari() const
{
    // isHide asks cannotSendBulk anew each time it is called, not when the list is built. It
    // captures this, so an entry must not be asked after the module is destroyed.
    return {
        {.groupKey = kTumIslemGroup,
         .title = QStringLiteral("toplu_bildirim"),
         .noAppBar = false,
         .icon = std::nullopt,
         .builder = [](core::Context) { return createTopluBildirimPage(nullptr); },
         .isHide = [this] { return cannotSendBulk(); }},
    };
}

QList<core::CoreNamedRouter> NotificationModule::namedRouterList() const
{
    return {
        {.name = kTopluBildirimPage,
         .title = core::Lang::txt(QStringLiteral("toplu_bilgirim")),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) { return createTopluBildirimPage(nullptr); },
         .isHide = [this] { return cannotSendBulk(); }},
    };
}

QList<core::WebViewRouter> NotificationModule::webViewRouters() const
{
    // The web view's context is handed on to the page here, where the two other entries pass null,
    // and the page's parameters are ignored.
    return {
        {.page = kTopluBildirimPage,
         .isHide = [this] { return cannotSendBulk(); },
         .builder = [](core::Context context,
                       const QVariantMap &) { return createTopluBildirimPage(context); }},
    };
}

QList<core::AppModuleAppBarButonModel> NotificationModule::appBarItems() const
{
    return {
        {.key = QString(),
         .builder = [](core::Context context) -> QWidget * {
             // The bell gets the same notifier that handlePush raises, so the module needs no
             // pointer to the bell.
             return new NotificationBell(core::AppContext::instance().accountNotifier, context);
         }},
    };
}

void NotificationModule::handlePush(const QJsonValue &value)
{
    core::AppContext &app = core::AppContext::instance();
    // The subscription is not tied to a sign-in, so a push can arrive while nobody is signed in;
    // it then neither counts nor shows.
    if (!app.currentAccount)
        return;
    const PushedNotification pushed = PushedNotification::fromValue(value);
    // The count does not depend on the toast: show returns null when there is no window to draw
    // on, and the push still counts as unread.
    app.accountNotifier.incrementNotifiy();
    NotificationOverlayService::show(pushed.title, pushed.message, pushed.type, pushed.durationMs);
}

namespace {

// Outside the coroutine: the logging macro's local types must not end up in its frame.
void logCountFailure(const std::exception &error)
{
    qCWarning(lcNotification).noquote()
        << QStringLiteral("Bildirim sayısı getirme hatası: ") + QString::fromUtf8(error.what());
}

} // namespace

int NotificationModule::unreadCountOf(const core::RestResult &result)
{
    // A result that is no object reads as an empty one, so the value is undefined, the text stays
    // empty and the count is 0.
    const QJsonValue count = result.result.toObject().value(QLatin1String("unreadCount"));
    // Numbers and texts meet in one text so that the same whole-number test applies to both. 5.0
    // becomes "5" and gives 5; 2.5 stays "2.5", fails toInt and gives 0, as does 3000000000, which
    // exceeds an int.
    QString text;
    if (count.isDouble())
        text = QString::number(count.toDouble(), 'g', 17);
    else if (count.isString())
        text = count.toString();
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok);
    return ok ? parsed : 0;
}

QCoro::Task<> NotificationModule::startUpFunctionAsync(core::Context)
{
    core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
    // Replaces the listener of an earlier run: one push is counted once however often the
    // shell became ready.
    socket.unsubscribeWithId(kWebSocketListenerId);
    // The listener captures nothing and calls a static method, so it stays valid when this module
    // object is destroyed.
    socket.subscribeWithId(kWebSocketListenerId, kWebSocketKey,
                           [](const QJsonValue &value) { handlePush(value); });

    // This comes after the subscription: in web-view mode pushes are still handled, and just the
    // initial count is skipped.
    if (core::AppContext::instance().webViewMode)
        co_return;
    const std::optional<core::AccountModel> &account = core::AppContext::instance().currentAccount;
    // The identity is copied into a text before the request, because the account may be replaced
    // while the coroutine waits. Account number and user id are joined by a slash, as in "12/ab";
    // with nobody signed in it stays empty, which matches no later user.
    const QString who =
        account ? account->accountNo + u'/' + account->userData.objectId() : QString();
    try {
        QCoro::Task<core::RestResult> request = m_api.getOkunmayanBildirimSayisi();
        const core::RestResult result = co_await std::move(request);
        // The program may have moved on meanwhile: another context (this module is gone) or
        // another user, whose count this is not.
        core::AppContext &app = core::AppContext::instance();
        // The module test comes first and merely compares pointers, so it reads no member of an
        // object that may be gone. The account is tested before it is dereferenced.
        if (core::ModuleManager::getModule<NotificationModule>() != this || !app.currentAccount ||
            app.currentAccount->accountNo + u'/' + app.currentAccount->userData.objectId() != who)
            co_return;
        // This call hands a failed result back instead of throwing, so it needs its own test; the
        // count shown so far stays.
        if (!result.success)
            co_return;
        // This replaces the count rather than adding to it.
        app.accountNotifier.setNewNotify(unreadCountOf(result));
    } catch (const std::exception &error) {
        // A failed request ends here with a log line, so the start-up goes on and the push
        // subscription stays in place.
        logCountFailure(error);
    }
}

} // namespace notification
