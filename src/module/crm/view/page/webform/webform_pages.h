#pragma once

// The web forms' list and designer, the new, won, lost and removed lead reports and the
// representatives' statistics, by the class names the CRM home opens them with.

#include "module/crm/public/crm_pages.h"

namespace crm {

void registerWebFormAndLeadListPages(QHash<QString, CrmPageBuilder> &pages);

} // namespace crm
