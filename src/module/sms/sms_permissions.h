#pragma once

// The SMS module's permission codes (held as "sms-" followed by the code). The first eight are
// the module's declared entries, in their order. The log asks for keys of its own, outside the
// module ("svsms-full", "svsms-smsLog"), which the permission editor offers nowhere.

#include <QLatin1StringView>

namespace sms::perm {

inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView bireyselSms{"bireyselSms"};
inline constexpr QLatin1StringView topluSms{"topluSms"};
inline constexpr QLatin1StringView karaListeSorgula{"karaListeSorgula"};
inline constexpr QLatin1StringView otomatikSmsAyarlari{"otomatikSmsAyarlari"};
inline constexpr QLatin1StringView smsAyarlari{"smsAyarlari"};
inline constexpr QLatin1StringView smsKrediSorgula{"smsKrediSorgula"};

//! Tested by the home page's log entry but not declared: it passes only for administrators,
//! managers and "sms-full".
inline constexpr QLatin1StringView smsLog{"smsLog"};

//! The log's keys, as the report framework checks them.
inline constexpr QLatin1StringView logFull{"svsms-full"};
inline constexpr QLatin1StringView logKey{"svsms-smsLog"};

} // namespace sms::perm
