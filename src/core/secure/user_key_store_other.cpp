// Platforms without a key store implementation yet. On Windows the key is to come from DPAPI
// (CryptProtectData over the key file, user scope) in a user_key_store_win.cpp of its own; until
// then these platforms use the owner-only key file alone.
#include "core/secure/user_key_store.h"

#include <QtGlobal>

#if !defined(Q_OS_LINUX)

namespace core::secure {

std::unique_ptr<UserKeyStore> createPlatformKeyStore(std::chrono::milliseconds)
{
    return nullptr;
}

} // namespace core::secure

#endif
