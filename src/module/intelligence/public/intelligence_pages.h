#pragma once

// The pages of the intelligence module that later work builds: the dataset builder (a new
// dataset, or the saved record it opens) and the workflow list. Until a builder installs its
// factory, each opens as `shell::notBuiltPage`.

#include "module/intelligence/public/dataset/dataset_document.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace intelligence {

//! The dataset builder for `dataset` (a saved record, "DatesetReport"), or a new dataset;
//! `order` is the key order its payload's text gives (a parsed object sorts its keys).
using DatasetBuilderFactory =
    std::function<QWidget *(std::optional<QJsonObject> dataset, dataset::DocumentOrder order)>;
//! The workflow list ("workflow", the web view "workflowView").
using WorkflowPageFactory = std::function<QWidget *()>;

//! Installs the builders' pages; an empty function puts the placeholder back.
void setDatasetBuilderFactory(DatasetBuilderFactory factory);
void setWorkflowPageFactory(WorkflowPageFactory factory);

QWidget *createDatasetBuilderPage(std::optional<QJsonObject> dataset,
                                  dataset::DocumentOrder order = {});
QWidget *createWorkflowPage();

} // namespace intelligence
