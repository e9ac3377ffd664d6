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

// Permission codes tested by more than one page.
inline constexpr QLatin1StringView kPermUserAdd{"st_user_add"};
inline constexpr QLatin1StringView kPermMusteriGuncelle{"musteriGuncelle"};
inline constexpr QLatin1StringView kPermKayitAyari{"musteriKayitAyari"};
inline constexpr QLatin1StringView kPermGrup{"grupEkleGuncelleSil"};
inline constexpr QLatin1StringView kPermMeslek{"meslekEkleGuncelleSil"};

// Module paths of the server.
inline constexpr QLatin1StringView kPathMusteri{"musteri"};
inline constexpr QLatin1StringView kPathCrmPotansiyel{"crm/potansiyel"};

// Dynamic functions other modules run.
inline constexpr QLatin1StringView kFnYeniMusteri{"yeni-musteri"};
inline constexpr QLatin1StringView kFnYeniCrmPotansiyel{"yeni-crm-potansiyel-musteri"};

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
