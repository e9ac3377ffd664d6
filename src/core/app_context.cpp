#include "core/app_context.h"

#include "core/api/api_failover_manager.h"
#include "core/api/internet_checker.h"
#include "core/module/app_template.h"
#include "core/secure/private_files.h"
#include "core/session/session_runtime.h"
#include "core/websocket/websocket_notifier.h"

#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {
std::unique_ptr<AppContext> &slot()
{
    static std::unique_ptr<AppContext> context;
    return context;
}
} // namespace

AppContext &AppContext::instance()
{
    auto &context = slot();
    if (!context)
        context = std::make_unique<AppContext>();
    return *context;
}

void AppContext::reset()
{
    // Destroy the old context first: module destructors may still reach the registry.
    slot().reset();
    slot() = std::make_unique<AppContext>();
}

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

QSettings &AppContext::preferences()
{
    if (!m_preferences) {
        QString path = preferencesPath;
        if (path.isEmpty()) {
            // The first use at start: the data folder and what earlier runs left in it become
            // owner-only before anything is read from or written to it.
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            secure::PrivateFiles::secureDataFolder(folder);
            path = folder + QStringLiteral("/preferences.ini");
        }
        // Created owner-only before QSettings writes it: its rewrites keep the file's rights.
        secure::PrivateFiles::securePrivateFile(path);
        m_preferences = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *m_preferences;
}

SessionRuntime &AppContext::sessionRuntime()
{
    if (!m_sessionRuntime)
        m_sessionRuntime = std::make_unique<SessionRuntime>();
    return *m_sessionRuntime;
}

} // namespace core
