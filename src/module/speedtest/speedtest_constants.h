#pragma once

// Names the connection-test module shares between its files: nothing here is spelt twice.

#include <QLatin1StringView>

namespace speedtest {

//! The module's name in the registry and the catalogues.
inline constexpr QLatin1StringView kModuleName{"speedtest"};
//! Key and title of the module's main navigation entry.
inline constexpr QLatin1StringView kNavKey{"speedtest"};
//! Path of the servers' health check, below the server's base address.
inline constexpr QLatin1StringView kHealthPath{"/health"};

} // namespace speedtest
