#pragma once

// The pages of the intelligence module that later work builds: the dataset builder (a new
// dataset, or the saved record it opens) and the workflow list. Until a builder installs its
// factory, each opens as `shell::notBuiltPage`.

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace intelligence {

//! The dataset builder for `dataset` (a saved record, "DatesetReport"), or a new dataset.
using DatasetBuilderFactory = std::function<QWidget *(std::optional<QJsonObject> dataset)>;
//! The workflow list ("workflow", the web view "workflowView").
using WorkflowPageFactory = std::function<QWidget *()>;

//! Installs the builders' pages; an empty function puts the placeholder back.
void setDatasetBuilderFactory(DatasetBuilderFactory factory);
void setWorkflowPageFactory(WorkflowPageFactory factory);

QWidget *createDatasetBuilderPage(std::optional<QJsonObject> dataset);
QWidget *createWorkflowPage();

} // namespace intelligence
