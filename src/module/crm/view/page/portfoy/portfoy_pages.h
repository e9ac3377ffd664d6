#pragma once

// The representative and portfolio pages the CRM module opens by class name: the portfolio,
// the members nobody holds, the portfolio transfer, one representative's customers and the
// representatives page.

namespace crm {

//! Puts the pages' builders into `crmPageFactories()`.
void registerPortfoyPages();

} // namespace crm
