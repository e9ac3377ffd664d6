#include "core/app/init_app.h"

#include "core/app/start_query.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/session/start_session_check.h"
#include "core/settings/setting_controller.h"

#include <QSettings>
#include <QUuid>

namespace core {

QCoro::Task<> initHelperApps()
{
    // Pictures are cached in memory only (widget::NetworkImage), so there is no disk cache whose
    // old entries would need clearing; the catalogues load with the language below.
    co_return;
}

QCoro::Task<> initApp(std::vector<std::shared_ptr<AppTemplate>> templates,
                      std::function<QCoro::Task<>()> beforeStart, QStringList locales)
{
    Q_UNUSED(locales); // the registry already recorded them as the language list
    AppContext &c = AppContext::instance();
    co_await initHelperApps();

    c.templates = std::move(templates);
    if (c.registerTemplates)
        co_await c.registerTemplates(c.templates);
    co_await SettingController::initFirstRun();

    QSettings &prefs = c.preferences();
    QString device = prefs.value(QStringLiteral("deviceUUID")).toString();
    const QVariant customerMode = prefs.value(QStringLiteral("isCustomerMode"));
    ModuleManager::setIsCustomerMode(customerMode.isValid() ? std::optional(customerMode.toBool())
                                                            : std::nullopt);
    if (device.isEmpty()) {
        device = c.createDeviceUuid ? c.createDeviceUuid()
                                    : QUuid::createUuid().toString(QUuid::WithoutBraces);
        prefs.setValue(QStringLiteral("deviceUUID"), device);
        prefs.sync();
        if (prefs.status() != QSettings::NoError)
            throw std::runtime_error("the preferences could not be written");
    }
    c.deviceUuid = device;

    const QString language = co_await LanguageService::getSavedLanguage();
    LanguageService::apply(language);

    if (beforeStart)
        co_await beforeStart();

    applyStartQuery(parseStartQuery(c.startQuery));

    ModuleNavManager::initMainNav();
    ModuleNavManager::initProfileButtons();

    // A saved login's check goes out now and travels while the window is built and shown; the
    // sign-in the saved-logins page then starts takes its answer.
    fireAndForget(sendStartSessionCheck(), "start session check");

    // The app-wide notifiers belong to the window (the template layer owns two of them), so the
    // window start gathers them.
    if (c.startWindow)
        c.startWindow();
}

} // namespace core
