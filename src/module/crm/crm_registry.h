#pragma once

// The CRM module's named pages, all-operations buttons and member-profile entries as tables:
// what each shows, the key it needs and the page class it opens.

#include <QLatin1StringView>
#include <QList>

namespace crm {

struct CrmRouteRow
{
    QLatin1StringView name;
    QLatin1StringView titleKey;
    QLatin1StringView icon;
    QLatin1StringView permission;
    QLatin1StringView page;
};

struct CrmButtonRow
{
    QLatin1StringView labelKey;
    bool noAppBar;
    QLatin1StringView icon;
    QLatin1StringView permission;
    QLatin1StringView page;
};

//! The 25 named routes in their order.
const QList<CrmRouteRow> &crmRoutes();
//! The 31 buttons of the all-operations group "ayar_crm" in their order.
const QList<CrmButtonRow> &crmButtons();

} // namespace crm
