/*
 * Registers a factory for each of the two builder pages, so that callers can open them without
 * including the page classes.
 */
#include "module/intelligence/view/builder/builder_pages.h"

#include "module/crm/public/crm_pages.h"
#include "module/intelligence/public/intelligence_pages.h"
#include "module/intelligence/view/builder/crm_dataset_builder_page.h"
#include "module/intelligence/view/builder/dataset_builder_page.h"

namespace intelligence::builder {

void installBuilderPages()
{
    // The arguments come by value so that both can be moved into the new page.
    setDatasetBuilderFactory(
        [](std::optional<QJsonObject> dataset, dataset::DocumentOrder order) -> QWidget * {
            return new DatasetBuilderPage(std::move(dataset), std::move(order));
        });
    crm::crmPageFactories().insert(QStringLiteral("DatasetBuilder"),
                                   []() -> QWidget * { return new CrmDatasetBuilderPage; });
}

} // namespace intelligence::builder
