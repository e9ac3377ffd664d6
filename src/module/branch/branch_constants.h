#pragma once

// Names the branch module shares between its files: nothing here is spelt twice.

#include <QLatin1StringView>

namespace branch {

//! The module's name in the registry, in permission keys and in the catalogues.
inline constexpr QLatin1StringView kModuleName{"branch"};
//! Prefix of the per-branch access right: "branch-ac-" + the branch's id.
inline constexpr QLatin1StringView kBranchAccessPrefix{"branch-ac-"};
//! Code of a branch's permission entry: "ac-" + the branch's id (the key adds the module name).
inline constexpr QLatin1StringView kBranchAccessCode{"ac-"};
//! The permission that lets a user manage the club's branches.
inline constexpr QLatin1StringView kBranchEditPermission{"branchEdit"};
//! The width of the app bar's branch drop-down.
inline constexpr int kAppBarDropDownWidth = 130;

// Wire names of the branch management page.
inline constexpr QLatin1StringView kBranchPath{"branch"};
inline constexpr QLatin1StringView kStockPath{"stock"};
inline constexpr QLatin1StringView kSystemListEndpoint{"system-list"};

} // namespace branch
