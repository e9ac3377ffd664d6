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

//! All-operations group of the system settings buttons, and its title key.
inline constexpr QLatin1StringView kGroupAyarSistem{"ayar_sistem"};
//! Title key of the branch settings entry (all-operations button and home page entry).
inline constexpr QLatin1StringView kSubeAyarlari{"sube_ayarlari"};

//! The branch module's registry name and the permission that edits branches.
inline constexpr QLatin1StringView kBranchModuleName{"branch"};
inline constexpr QLatin1StringView kBranchEditPermission{"branchEdit"};

//! App-bar controls.
inline constexpr QLatin1StringView kAppBarLanguage{"lang_change"};
inline constexpr QLatin1StringView kAppBarTemplate{"template_change"};

//! The member-profile tab of a staff user's permissions.
inline constexpr QLatin1StringView kProfileYetki{"yetki"};

//! Web-view pages this module serves.
inline constexpr QLatin1StringView kWebViewUserYetki{"useryetki"};
inline constexpr QLatin1StringView kWebViewUserYetkiV1{"useryetkiv1"};
inline constexpr QLatin1StringView kWebViewAdminDogrula{"admindogrula"};
inline constexpr QLatin1StringView kWebViewSifreUnuttum{"sifreunuttum"};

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
