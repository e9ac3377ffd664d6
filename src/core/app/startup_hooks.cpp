#include "core/app/startup_hooks.h"

#include "core/app_context.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(core::lcStartup, "stravon.app")

namespace core {

namespace {

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logError(const QString &prefix, std::exception_ptr error)
{
    qCWarning(lcStartup).noquote() << prefix + describe(error);
}

// Awaits one hook and logs its error, so that a fire-and-forget call never ends the program.
QCoro::Task<> guarded(QCoro::Task<> task, QString prefix)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logError(prefix, std::current_exception());
    }
}

std::vector<AppModule *> modulesNow()
{
    // A snapshot: a hook must not see the list change under it.
    std::vector<AppModule *> modules;
    for (const auto &module : AppContext::instance().extraModule)
        modules.push_back(module.get());
    return modules;
}

} // namespace

void runSessionCheckSentHooks()
{
    const QString prefix = QStringLiteral("Module sessionCheckSent error: ");
    for (AppModule *module : modulesNow()) {
        try {
            module->sessionCheckSent();
        } catch (...) {
            logError(prefix, std::current_exception());
        }
    }
}

QCoro::Task<> runStartUpFunctionsSync(Context context, RestResult session)
{
    const QString prefix = QStringLiteral("Module startUpFunctionSync error: ");
    // QCoro tasks start running when called, so creating them all first interleaves the hooks.
    std::vector<QCoro::Task<>> running;
    const std::vector<AppModule *> modules = modulesNow();
    for (AppModule *module : modules) {
        try {
            running.push_back(guarded(module->startUpFunctionSync(context, session), prefix));
        } catch (...) {
            logError(prefix, std::current_exception());
        }
    }
    for (auto &task : running)
        co_await std::move(task);
}

QCoro::Task<> runStartUpFunctionsSyncInOrder(Context context, RestResult session)
{
    // A named list: GCC 12 loses a range-for temporary across a suspension.
    const std::vector<AppModule *> modules = modulesNow();
    const QPointer<QWidget> alive(context);
    for (AppModule *module : modules) {
        try {
            co_await module->startUpFunctionSync(context, session);
        } catch (...) {
            logError(QString(), std::current_exception());
        }
        // The screen that asked is gone: nobody waits for the rest.
        if (context && !alive)
            co_return;
    }
}

void runStartUpFunctionsAsync(Context context, const QString &errorPrefix)
{
    for (AppModule *module : modulesNow()) {
        try {
            // guarded() already catches, so the task can be dropped without awaiting it: a
            // QCoro task keeps running when its handle goes.
            auto task = guarded(module->startUpFunctionAsync(context), errorPrefix);
            Q_UNUSED(task)
        } catch (...) {
            logError(errorPrefix, std::current_exception());
        }
    }
}

} // namespace core
