#pragma once

#include "core/secure/secret_vault.h"
#include "core/session/async_mutex.h"

namespace core {

//! Per-run state of the saved-login list: the one-at-a-time lock of its rewrites and the keys
//! that protect its session tokens. Lives in AppContext, so tests start each case afresh.
struct SessionRuntime
{
    AsyncMutex savedLoginLock;
    secure::SecretVault vault;
};

} // namespace core
