#pragma once

// The meeting-note and reminder pages the CRM module opens by class name.

#include "module/crm/public/crm_pages.h"

namespace crm {

//! Puts the note and reminder reports into `pages` and the member's notes page into
//! `crmMemberPageFactories()`.
void registerGorusmePages(QHash<QString, CrmPageBuilder> &pages);

} // namespace crm
