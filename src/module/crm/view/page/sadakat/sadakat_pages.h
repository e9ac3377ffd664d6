#pragma once

#include "module/crm/public/crm_pages.h"

namespace crm {

//! Puts the VIP, loyalty, blacklist and tag pages into the module's page builders, and the
//! blacklist and tags pages into the member profile's.
void registerSadakatPages(QHash<QString, CrmPageBuilder> &pages);

} // namespace crm
