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

} // namespace notification
