#pragma once

#include "core/api/api_request.h"
#include "core/secure/secret_vault.h"
#include "core/session/async_mutex.h"

#include <optional>

namespace core {

//! Per-run state of the saved-login list: the one-at-a-time lock of its rewrites, the keys
//! that protect its session tokens and the start's session check sent ahead of its sign-in
//! (`sendStartSessionCheck`). Lives in AppContext, so tests start each case
//! afresh.
struct SessionRuntime
{
    AsyncMutex savedLoginLock;
    secure::SecretVault vault;
    std::optional<EarlyGet> startSessionCheck;
};

} // namespace core
