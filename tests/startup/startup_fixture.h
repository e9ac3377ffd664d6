#pragma once

// Shared by the start-up tests: an empty application context on temporary preferences (the
// keychain off, the delivered list key), a bounded wait for tasks, and a module whose start-up
// hooks a test scripts.

#include "core/app_context.h"
#include "core/module/app_module.h"
#include "core/secure/secret_vault.h"
#include "core/session/session_runtime.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <exception>
#include <memory>
#include <stdexcept>

class StartupContext
{
public:
    StartupContext() { reset(); }
    ~StartupContext() { core::AppContext::reset(); }

    //! A new run on the same preference files.
    void reset()
    {
        core::AppContext::reset();
        auto &c = core::AppContext::instance();
        c.preferencesPath = m_dir.filePath(QStringLiteral("prefs.ini"));
        c.accountListKey = QStringLiteral("stravon_vexa_accountList");
        c.panelName = QStringLiteral("Stravon");
        c.sessionPanelName = QStringLiteral("stravonvexa");
        c.appTitle = QStringLiteral("Stravon");
        auto &vault = c.sessionRuntime().vault;
        vault.useSystemKeychain = false;
        vault.keyFilePath = m_dir.filePath(QStringLiteral("data/session.key"));
    }

private:
    QTemporaryDir m_dir;
};

namespace detail {
inline QCoro::Task<> settle(QCoro::Task<> task, std::shared_ptr<int> state,
                            std::shared_ptr<std::exception_ptr> error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *state = 1;
}
} // namespace detail

//! Runs the event loop until the task ends (rethrowing what it threw) or fails after `ms`.
inline void finishWithin(QCoro::Task<> task, int ms = 15000)
{
    auto state = std::make_shared<int>(0);
    auto error = std::make_shared<std::exception_ptr>();
    auto running = detail::settle(std::move(task), state, error);
    if (!QTest::qWaitFor([&state] { return *state == 1; }, ms))
        throw std::runtime_error("the task did not finish in time");
    if (*error)
        std::rethrow_exception(*error);
}

//! A module that records its start-up hooks and can be told to throw from them.
class HookModule final : public core::AppModule
{
public:
    explicit HookModule(QString name, QStringList *calls)
        : m_name(std::move(name))
        , m_calls(calls)
    {}
    QString moduleName() const override { return m_name; }
    QList<core::AppModuleNavButonModel> mainNavButonlari() const override { return nav; }
    QList<core::WebViewRouter> webViewRouters() const override { return routers; }

    QCoro::Task<> startUpFunctionSync(core::Context, core::RestResult) override
    {
        m_calls->append(m_name + QStringLiteral(":sync-start"));
        co_await QCoro::sleepFor(std::chrono::milliseconds(syncDelayMs));
        if (throwInSync)
            throw std::runtime_error("sync hook broke");
        m_calls->append(m_name + QStringLiteral(":sync-end"));
    }
    QCoro::Task<> startUpFunctionAsync(core::Context) override
    {
        m_calls->append(m_name + QStringLiteral(":async"));
        if (throwInAsync)
            throw std::runtime_error("async hook broke");
        co_return;
    }

    int syncDelayMs = 0;
    bool throwInSync = false;
    bool throwInAsync = false;
    QList<core::AppModuleNavButonModel> nav;
    QList<core::WebViewRouter> routers;

private:
    QString m_name;
    QStringList *m_calls;
};
