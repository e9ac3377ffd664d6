/*
 * Applies a language and redraws the signed-in shell in it. switchLanguage applies the code first
 * and starts the save only if that succeeded, without waiting for its result. rebuildShell finds
 * the screen from any widget and queues the rebuild.
 */
#include "shell/language_switch.h"

#include "core/async/fire_and_forget.h"
#include "core/settings/setting_controller.h"
#include "shell/main_screen.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcLanguage, "stravon.shell.language", QtInfoMsg)

namespace shell {

bool switchLanguage(const QString &code)
{
    if (!core::LanguageService::apply(code)) {
        qCWarning(lcLanguage).noquote() << "Dil değiştirme hatası: " << code;
        return false;
    }
    core::fireAndForget(core::LanguageService::saveLanguage(code), "save language");
    return true;
}

void rebuildShell(QWidget *context)
{
    MainScreen *screen = nullptr;
    // The walk starts at context itself; a null context skips both searches and ends in the return
    // below.
    for (QWidget *w = context; w && !screen; w = w->parentWidget())
        screen = qobject_cast<MainScreen *>(w);
    if (!screen && context)
        screen = context->window()->findChild<MainScreen *>();
    if (!screen)
        return;
    // After the control that asked has finished handling its signal: it is part of the shell.
    QTimer::singleShot(0, screen, [guard = QPointer<MainScreen>(screen)] {
        if (guard)
            guard->rebuild();
    });
}

} // namespace shell
