#pragma once

// Names the notifications module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace notification {

//! The module's name in the registry and in its workflow actions.
inline constexpr QLatin1StringView kModuleName{"notification"};

//! Action: notify a member.
inline constexpr QLatin1StringView kActionSendNotification{"send_notification"};
//! Action: notify the administrators.
inline constexpr QLatin1StringView kActionSendAdminNotification{"send_admin_notification"};

// Values that both actions carry.
//! The notification's title.
inline constexpr QLatin1StringView kFieldTitle{"title"};
//! The notification's text.
inline constexpr QLatin1StringView kFieldMessage{"message"};

// Permission codes ("notification-<code>").
//! Guards the bulk notification page.
inline constexpr QLatin1StringView kTopluBildirimGonder{"topluBildirimGonder"};
//! Listed in the permission editor; no page of the client checks it.
inline constexpr QLatin1StringView kProfilBildirimGonder{"profilBildirimGonder"};

//! The all-operations group of the bulk page.
inline constexpr QLatin1StringView kTumIslemGroup{"ayar_bildirim"};
//! The bulk page's named route and web-view page.
inline constexpr QLatin1StringView kTopluBildirimPage{"toplubildirim"};

//! The WebSocket module key of pushed notifications, and the id of this module's listener.
inline constexpr QLatin1StringView kWebSocketKey{"notification"};
inline constexpr QLatin1StringView kWebSocketListenerId{"notification"};

} // namespace notification
