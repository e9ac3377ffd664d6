#pragma once

// Names the chat module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace stravonChat {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"stravonChat"};
//! Key and title of the module's navigation entry; also the key of its unread badge.
inline constexpr QLatin1StringView kNavKey{"chat"};
//! The permission that opens the chat.
inline constexpr QLatin1StringView kLiveChatPermission{"liveChat"};

} // namespace stravonChat
