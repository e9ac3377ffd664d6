/*
 * Announces the bridge with one log line; holds no state.
 */
#include "core/app/web_bridge.h"

#include "core/app/startup_hooks.h"

namespace core {

void initWebBridge()
{
    qCInfo(lcStartup).noquote() << QStringLiteral("🌐 [Bridge] Initialized for platform.");
}

} // namespace core
