#pragma once

// Names the chat module uses: nothing here is spelt twice.

#include <QLatin1StringView>
#include <QLoggingCategory>

namespace stravonChat {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"stravonChat"};
//! Key and title of the module's navigation entry; also the key of its unread badge.
inline constexpr QLatin1StringView kNavKey{"chat"};
//! The permission that opens the chat.
inline constexpr QLatin1StringView kLiveChatPermission{"liveChat"};
//! Offered in the permission editor; no chat screen asks it.
inline constexpr QLatin1StringView kSendFilePermission{"sendFile"};

//! The server's module path of every chat call.
inline constexpr QLatin1StringView kApiPath{"chat"};
//! The endpoint attachments are uploaded to.
inline constexpr QLatin1StringView kUploadEndpoint{"upload-file"};

//! The push key an open chat screen listens to.
inline constexpr QLatin1StringView kChatBoxKey{"chatbox"};
//! The push key of the navigation badge's listener, and that listener's id.
inline constexpr QLatin1StringView kParentListenerKey{"chatparentlistener"};
//! The member profile's button row.
inline constexpr QLatin1StringView kProfileButtonsHook{"musteriprofilebuttons"};

//! The event names inside a chat push.
inline constexpr QLatin1StringView kEventChat{"chat"};
inline constexpr QLatin1StringView kEventRead{"chat-read-message"};
inline constexpr QLatin1StringView kEventDeleted{"chat-deleted"};

//! Icons: two bubbles for the navigation, one for the profile button and its dialog.
inline constexpr QLatin1StringView kNavIcon{"forum"};
inline constexpr QLatin1StringView kBubbleIcon{"chat"};

//! Loads, pushes, uploads and downloads of the chat: "[Chat] ..." lines, never message texts.
Q_DECLARE_LOGGING_CATEGORY(lcChat)

} // namespace stravonChat
