#pragma once

// Names the intelligence module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace intelligence {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"intelligence"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"intelligence"};
//! The all-operations group of the module's two buttons.
inline constexpr QLatin1StringView kOperationsGroup{"ayar_intelligence"};

//! The module's permission codes, in the order the permission editor lists them.
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView workflowView{"workflowView"};
inline constexpr QLatin1StringView workflowEdit{"workflowEdit"};
inline constexpr QLatin1StringView datasetView{"datasetView"};
inline constexpr QLatin1StringView datasetEdit{"datasetEdit"};
//! Codes of the home's later pages that no entry grants one by one: only administrators,
//! managers and holders of the module's full right see them.
inline constexpr QLatin1StringView eventView{"eventView"};
inline constexpr QLatin1StringView insightView{"insightView"};
inline constexpr QLatin1StringView workflowLogs{"workflowLogs"};
inline constexpr QLatin1StringView apiLogs{"apiLogs"};
} // namespace perm

//! Keys (and title keys) of the home's navigation items and the all-operations buttons.
namespace page {
inline constexpr QLatin1StringView dataset{"dataset"};
inline constexpr QLatin1StringView workflow{"workflow"};
inline constexpr QLatin1StringView events{"events"};
inline constexpr QLatin1StringView insights{"insights"};
inline constexpr QLatin1StringView automationLogs{"automationLogs"};
inline constexpr QLatin1StringView apiLogs{"apiLogs"};
} // namespace page

//! The web view's page key of the workflow list.
inline constexpr QLatin1StringView kWorkflowWebView{"workflowView"};

} // namespace intelligence
