#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "shell/start_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Stravon"));
    QApplication::setApplicationName(QStringLiteral("stravon"));
    QApplication::setApplicationVersion(QStringLiteral("11.8"));

    app::appendModules();
    app::recordNavigationOrder();

    std::unique_ptr<shell::StartWindow> window;
    core::AppContext::instance().startWindow = [&window] {
        window = std::make_unique<shell::StartWindow>();
        window->show();
    };
    core::fireAndForget(core::ModuleManager::run(app::runOptions()), "start-up");

    const int status = QApplication::exec();
    window.reset();
    return status;
}
