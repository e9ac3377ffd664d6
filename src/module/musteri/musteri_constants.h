#pragma once

// Names the customers module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace musteri {

//! The module's name in the registry, in permission keys and in its workflow triggers.
inline constexpr QLatin1StringView kModuleName{"musteri"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"musteriler"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! Event: a member record was created.
inline constexpr QLatin1StringView kEventCreateCustomer{"create_customer"};
//! Scheduled trigger: members whose birthday it is.
inline constexpr QLatin1StringView kCronCustomerBirthday{"customer_birthday"};

// Values that both triggers carry.
//! The member's id.
inline constexpr QLatin1StringView kFieldUserId{"userId"};
//! The member's name.
inline constexpr QLatin1StringView kFieldNameSurname{"nameSurname"};
//! The member's mobile number.
inline constexpr QLatin1StringView kFieldGsmNo{"gsmNo"};
//! The member's e-mail address.
inline constexpr QLatin1StringView kFieldEmail{"email"};

} // namespace musteri
