#pragma once

// Names the SMS module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace sms {

//! The module's name in the registry and in permission keys, and the server's module path.
inline constexpr QLatin1StringView kModuleName{"sms"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"sms"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};

//! The named pages other pages open by name.
inline constexpr QLatin1StringView kRouteTopluSms{"sv_toplu_sms"};
inline constexpr QLatin1StringView kRouteKalanKredi{"sv_kalan_kredi"};
inline constexpr QLatin1StringView kRouteAyarlar{"sv_sms_ayarlar"};
inline constexpr QLatin1StringView kRouteExcelSms{"sv_excel_sms"};

} // namespace sms
