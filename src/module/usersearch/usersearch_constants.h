#pragma once

// Names the member search module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace usersearch {

//! The module's name in the registry and its priority map; camel case, unlike the folder.
inline constexpr QLatin1StringView kModuleName{"userSearch"};

} // namespace usersearch
