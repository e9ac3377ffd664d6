#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "shell/app_root.h"
#include "widget/input/s_date_input.h"
#include "widget/viewer/viewers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoroTask>
#include <QMessageBox>

#include <memory>

namespace {

// A failed start must not end silently: the user sees why, and the exit status says so.
QCoro::Task<> start(core::RunOptions options)
{
    QString failure;
    try {
        co_await core::ModuleManager::run(std::move(options));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (failure.isEmpty())
        co_return;
    qCritical().noquote() << QStringLiteral("Start-up failed: ") + failure;
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Stravon"),
                                QStringLiteral("The program could not start.\n\n") + failure);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}

} // namespace

int main(int argc, char *argv[])
{
    // The web engine shares its GL context with the widgets; it must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Stravon"));
    QApplication::setApplicationName(QStringLiteral("stravon"));
    QApplication::setApplicationVersion(QStringLiteral("11.8"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption startQuery(
        QStringLiteral("start-query"),
        QStringLiteral("Start in web-view mode from a start-address query, for example "
                       "\"mode=webview&page=musteriEkle&account=...&dark=1\"."),
        QStringLiteral("query"));
    parser.addOption(startQuery);
    parser.process(application);

    app::appendModules();
    app::recordNavigationOrder();
    app::installShell();
    widget::MyCustomScrollBehavior::install(&application);
    widget::DatePickerBehaviour::install(&application);

    auto &context = core::AppContext::instance();
    context.startQuery = parser.value(startQuery);
    std::unique_ptr<shell::AppWindow> window;
    context.startWindow = [&window] {
        window = std::make_unique<shell::AppWindow>();
        window->show();
    };
    auto running = start(app::runOptions());

    const int status = QApplication::exec();
    window.reset();
    return status;
}
