#pragma once

// Names the branch module shares between its files: nothing here is spelt twice.

#include <QLatin1StringView>

namespace branch {

//! The module's name in the registry, in permission keys and in the catalogues.
inline constexpr QLatin1StringView kModuleName{"branch"};
//! Prefix of the per-branch access right: "branch-ac-" + the branch's id.
inline constexpr QLatin1StringView kBranchAccessPrefix{"branch-ac-"};

} // namespace branch
