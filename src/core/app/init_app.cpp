#include "core/app/init_app.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/settings/setting_controller.h"

#include <QGuiApplication>
#include <QSettings>
#include <QUuid>

namespace core {

QCoro::Task<> initApp(std::vector<std::shared_ptr<AppTemplate>> templates,
                      std::function<QCoro::Task<>()> beforeStart, QStringList locales)
{
    Q_UNUSED(locales); // the registry already recorded them as the language list
    AppContext &c = AppContext::instance();
    c.templates = std::move(templates);
    if (c.registerTemplates)
        co_await c.registerTemplates(c.templates);
    co_await SettingController::initFirstRun();

    QSettings &prefs = c.preferences();
    QString device = prefs.value(QStringLiteral("deviceUUID")).toString();
    if (device.isEmpty()) {
        device = QUuid::createUuid().toString(QUuid::WithoutBraces);
        prefs.setValue(QStringLiteral("deviceUUID"), device);
    }
    c.deviceUuid = device;
    ModuleManager::setIsCustomerMode(prefs.value(QStringLiteral("isCustomerMode"), false).toBool());

    const QString language = co_await LanguageService::getSavedLanguage();
    Lang::load(language);
    QGuiApplication::setLayoutDirection(LanguageService::isRTLLanguage(language)
                                            ? Qt::RightToLeft
                                            : Qt::LeftToRight);

    if (beforeStart)
        co_await beforeStart();

    ModuleNavManager::initMainNav();
    ModuleNavManager::initProfileButtons();

    if (c.startWindow)
        c.startWindow();
}

} // namespace core
