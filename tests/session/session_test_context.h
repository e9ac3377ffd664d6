#pragma once

#include "core/app_context.h"
#include "core/secure/secret_vault.h"
#include "core/session/session_runtime.h"

#include <QCoroTask>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <exception>
#include <optional>

// An empty application context per test case: preferences and the key file in a temporary
// folder, the system keychain switched off (CI has no secret service), the delivered list key.
class SessionTestContext
{
public:
    SessionTestContext()
    {
        core::AppContext::reset();
        auto &context = core::AppContext::instance();
        context.preferencesPath = preferencesPath();
        context.accountListKey = QStringLiteral("stravon_vexa_accountList");
        context.panelName = QStringLiteral("Stravon");
        context.sessionPanelName = QStringLiteral("stravonvexa");
        context.deviceUuid = QStringLiteral("device-test-1");
        forceKeyFile();
    }
    ~SessionTestContext() { core::AppContext::reset(); }

    //! A fresh context on the same files, as the next run of the program would see them.
    void restart()
    {
        const QString accountListKey = core::AppContext::instance().accountListKey;
        const QString primaryApiUrl = core::AppContext::instance().primaryApiUrl;
        core::AppContext::reset();
        auto &context = core::AppContext::instance();
        context.preferencesPath = preferencesPath();
        context.accountListKey = accountListKey;
        context.primaryApiUrl = primaryApiUrl;
        forceKeyFile();
    }

    QString preferencesPath() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }
    QString keyFilePath() const { return m_dir.filePath(QStringLiteral("data/session.key")); }

    QByteArray preferencesBytes() const
    {
        core::AppContext::instance().preferences().sync();
        QFile file(preferencesPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList savedTexts()
    {
        return core::AppContext::instance()
            .preferences()
            .value(QStringLiteral("stravon_vexa_accountList"))
            .toStringList();
    }
    static void setSavedTexts(const QStringList &texts)
    {
        auto &preferences = core::AppContext::instance().preferences();
        preferences.setValue(QStringLiteral("stravon_vexa_accountList"), texts);
        preferences.sync();
    }

private:
    void forceKeyFile()
    {
        auto &vault = core::AppContext::instance().sessionRuntime().vault;
        vault.useSystemKeychain = false;
        vault.keyFilePath = keyFilePath();
    }

    QTemporaryDir m_dir;
};

// QCoro 0.8's waitFor never returns when the awaited task throws (its loop.quit() is skipped),
// so the exception is caught inside a coroutine and rethrown after the wait.
template <typename T> struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T> QCoro::Task<Outcome<T>> captured(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

struct VoidOutcome // a Task cannot carry an exception_ptr itself: its promise holds one already
{
    std::exception_ptr error;
};

inline QCoro::Task<VoidOutcome> capturedVoid(QCoro::Task<> task)
{
    VoidOutcome outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template <typename T> T await(QCoro::Task<T> task)
{
    Outcome<T> outcome = QCoro::waitFor(captured(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

inline void await(QCoro::Task<> task)
{
    if (const VoidOutcome outcome = QCoro::waitFor(capturedVoid(std::move(task))); outcome.error)
        std::rethrow_exception(outcome.error);
}
