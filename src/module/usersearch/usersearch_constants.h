#pragma once

// Names the member search module uses: nothing here is spelt twice.

#include <QLatin1StringView>
#include <chrono>

namespace usersearch {

//! The module's name in the registry and its priority map; camel case, unlike the folder.
inline constexpr QLatin1StringView kModuleName{"userSearch"};

// Permission codes, offered in the staff permission editor in this order. The client tests
// only kShowBalance; what the other two restrict is the server's.
inline constexpr QLatin1StringView kShowAllBranchCustomer{"showAllBranchCustomer"};
inline constexpr QLatin1StringView kShowBalance{"showBalance"};
inline constexpr QLatin1StringView kShowCredit{"showCredit"};

//! Key of the app-bar search.
inline constexpr QLatin1StringView kAppBarKey{"userSearch"};
//! Who sees the app-bar search: the customer module's "UserQuery" (or its "full").
inline constexpr QLatin1StringView kCustomerModule{"musteri"};
inline constexpr QLatin1StringView kUserQueryKey{"UserQuery"};

//! The pause after the last letter typed before a search starts.
inline constexpr std::chrono::milliseconds kSearchDelay{300};
//! The shortest text, after trimming, that Enter or the search button searches for.
inline constexpr int kMinSubmitLength = 2;

} // namespace usersearch
