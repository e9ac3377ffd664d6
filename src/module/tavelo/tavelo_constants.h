#pragma once

// Names the trainer-assistant module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace tavelo {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"tavelo"};

//! Key and title of the appointments heading over the module's entries.
inline constexpr QLatin1StringView kAppointmentsHeadingKey{"randevu"};
//! Key and title of the routine classes entry.
inline constexpr QLatin1StringView kRoutineClassesNavKey{"rutin_dersler"};
//! Key and title of the classes entry.
inline constexpr QLatin1StringView kClassesNavKey{"dersler"};
//! Key and title of the studio management entry.
inline constexpr QLatin1StringView kStudioNavKey{"studyo_yonetim"};

//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission that opens the routine classes.
inline constexpr QLatin1StringView kRoutineClassesPermission{"rutin_dersler"};
//! The permission that opens the classes.
inline constexpr QLatin1StringView kClassesPermission{"dersler"};

} // namespace tavelo
