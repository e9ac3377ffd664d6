#pragma once

// Names the file storage module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace storage {

//! The module's name in the registry.
inline constexpr QLatin1StringView kModuleName{"storage"};

} // namespace storage
