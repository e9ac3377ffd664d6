#pragma once

namespace intelligence::builder {

//! Installs both builders: the saved datasets page's factory (new and edit) and the CRM page
//! "DatasetBuilder" in `crm::crmPageFactories()`.
void installBuilderPages();

} // namespace intelligence::builder
