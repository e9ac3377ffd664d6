/*
 * Lets other code supply the dataset builder and workflow pages through two replaceable factories,
 * with a "not built" panel standing in while a factory is empty.
 */
#include "module/intelligence/public/intelligence_pages.h"

#include "core/i18n/lang.h"
#include "shell/not_built_panel.h"

namespace intelligence {

namespace {

// The function-local static is constructed at the first call, so a setter that runs during static
// initialisation still finds a live object.
DatasetBuilderFactory &datasetBuilderFactory()
{
    static DatasetBuilderFactory factory;
    return factory;
}

WorkflowPageFactory &workflowPageFactory()
{
    static WorkflowPageFactory factory;
    return factory;
}

} // namespace

// Replaces the earlier factory; an empty one brings the panel back.
void setDatasetBuilderFactory(DatasetBuilderFactory factory)
{
    datasetBuilderFactory() = std::move(factory);
}

void setWorkflowPageFactory(WorkflowPageFactory factory)
{
    workflowPageFactory() = std::move(factory);
}

// Both arguments are moved on into the factory; the fallback panel makes no use of them.
QWidget *createDatasetBuilderPage(std::optional<QJsonObject> dataset, dataset::DocumentOrder order)
{
    if (datasetBuilderFactory())
        return datasetBuilderFactory()(std::move(dataset), std::move(order));
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("dataset")), true,
                               QStringLiteral("datasetBuilderPage"));
}

QWidget *createWorkflowPage()
{
    if (workflowPageFactory())
        return workflowPageFactory()();
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("workflow")), true,
                               QStringLiteral("workflowPage"));
}

} // namespace intelligence
