#include "app/app_assembly.h"
#include "core/app/first_screen.h"
#include "core/app/loader_tables.h"
#include "core/app/start_login.h"
#include "core/app_context.h"
#include "core/module/module_manager.h"
#include "core/secure/aes_gcm.h"
#include "shell/app_root.h"
#include "widget/input/s_date_input.h"
#include "widget/viewer/viewers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoroTask>
#include <QMessageBox>
#include <memory>
#include <thread>

namespace {

// A failed start must not end silently: the user sees why, and the exit status says so. A run
// that nobody watches (`unattended`) ends with the status at once.
QCoro::Task<> start(core::RunOptions options, bool unattended)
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
    if (unattended) {
        QCoreApplication::exit(1);
        co_return;
    }
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Stravon"),
                                QStringLiteral("The program could not start.\n\n") + failure);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}

} // namespace

int main(int argc, char *argv[])
{
    core::FirstScreenNotifier::startClock();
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
    const QCommandLineOption exitAtFirstScreen(
        QStringLiteral("exit-at-first-screen"),
        QStringLiteral("Quit once the signed-in first screen is shown (status 0); status 1 when "
                       "a sign-in fails or the start fails, 2 after the time-out."));
    parser.addOption(exitAtFirstScreen);
    const QCommandLineOption firstScreenTimeout(
        QStringLiteral("first-screen-timeout"),
        QStringLiteral("Seconds --exit-at-first-screen waits for the first screen (default 120)."),
        QStringLiteral("seconds"), QStringLiteral("120"));
    parser.addOption(firstScreenTimeout);
    // The version is one line of text, printed before the application exists: building it
    // connects to the display, and without a display it ended the program instead. Arguments
    // the parser does not know (Qt's own) leave the answer to the parse after the application,
    // as before.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (parser.parse(arguments) && parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    // The GL context the web engine shares with the windows is made when the first web page is
    // (app::shareGlContextsForWebEngine), not with the application: making it loads the GL driver.
    QApplication application(argc, argv);
    // The program and the libraries it starts with are bound: their relocation tables are not
    // read again.
    core::releaseRelocationTables();
    parser.process(application);
    bool timeoutValid = false;
    const int timeoutSeconds = parser.value(firstScreenTimeout).toInt(&timeoutValid);
    if (!timeoutValid || timeoutSeconds <= 0) {
        qCritical().noquote() << QStringLiteral("--first-screen-timeout takes a whole number of "
                                                "seconds above 0");
        return 1;
    }
    // The saved logins are opened with it while the window is being built; the cipher's set-up
    // runs beside that instead of inside the first opening. Joined when main returns, so it
    // starts only after the command line: --help, --version and a refused option end the
    // program from inside the parser, and the library's clean-up at that exit took the cipher's
    // tables from under a set-up still running (a crash in about one run in six).
    const std::jthread cipherSetUp(&core::secure::prepareCipher);

    app::appendModules();
    app::recordNavigationOrder();
    app::installShell();
    widget::MyCustomScrollBehavior::install(&application);
    widget::DatePickerBehaviour::install(&application);

    auto &context = core::AppContext::instance();
    context.startQuery = parser.value(startQuery);
    // Taken out of the environment before anything can start another program.
    context.startLogin = core::takeStartLogin();
    const bool unattended = parser.isSet(exitAtFirstScreen);
    if (unattended)
        core::exitAtFirstScreen(context.firstScreen, std::chrono::seconds(timeoutSeconds));
    std::unique_ptr<shell::AppWindow> window;
    context.startWindow = [&window] {
        window = std::make_unique<shell::AppWindow>();
        window->show();
    };
    auto running = start(app::runOptions(), unattended);

    const int status = QApplication::exec();
    window.reset();
    return status;
}
