#pragma once

// Names the base module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace brinvale {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"brinvale"};
//! Key and title of the system navigation entry.
inline constexpr QLatin1StringView kNavKey{"sistem"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! The SMS module's registry name, under which this module files the SMS action.
inline constexpr QLatin1StringView kSmsModuleName{"sms"};
//! Action: send an SMS.
inline constexpr QLatin1StringView kActionSendSms{"send_sms"};
//! Action: send one of the outgoing requests set up in the system settings.
inline constexpr QLatin1StringView kActionSendApi{"send_api"};
//! Event: something waits for a manager's approval.
inline constexpr QLatin1StringView kEventYetkiliOnayi{"yetkili_onayi"};

//! The text of a message, carried by the SMS action and the approval event.
inline constexpr QLatin1StringView kFieldMessage{"message"};

} // namespace brinvale
