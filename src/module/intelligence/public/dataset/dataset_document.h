#pragma once

// The query document: the one serialised form of a builder query. Running sends it as
// "sqlJson", saving stores it (with "columnSizes" and, in the intelligence builder,
// "columnMetadata") as a dataset's "payload", and opening or importing reads it back.

#include "core/model/ordered_json.h"
#include "module/intelligence/public/dataset/dataset_model.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QStringList>

namespace intelligence::dataset {

//! The document's first six keys, in their order: "table", "columns", "joins", "filters",
//! "orderBy", "groupBy".
core::OrderedJsonObject buildQueryJson(const DatasetQuery &query);
//! A group entry: "operator", "filters", "groups" (nested groups, recursively).
core::OrderedJsonObject filterGroupToJson(const FilterGroup &group);
//! The document a save or an export carries: buildQueryJson and "columnSizes", and
//! "columnMetadata" where the flavour keeps it.
core::OrderedJsonObject savedQueryJson(const DatasetQuery &query, const DatasetFlavour &flavour);

//! The order of a document's width and settings members as its text writes them; read with
//! core::jsonKeyOrder, since a parsed QJsonObject sorts its keys.
struct DocumentOrder
{
    QStringList columnSizes;
    QStringList columnMetadata;
    //! The orders of a document's own text.
    static DocumentOrder ofText(QByteArrayView text);
};

//! The query a document describes, or why it cannot be read.
struct DocumentRead
{
    std::optional<DatasetQuery> query;
    QString error;
};

//! Reads a document against the loaded schemas into a fresh query: the result is whole, or
//! none with the error, so a failing import changes nothing. Without "table", the main table
//! is `currentMain`. Unknown join types, filter operators and group operators are refused by
//! name ("and" and "or" read in any case); a filter rule whose table or column is not found is
//! dropped.
DocumentRead readQueryDocument(const QJsonObject &document, const QList<TableSchema> &schemas,
                               const std::optional<TableSchema> &currentMain,
                               const DatasetFlavour &flavour, const DocumentOrder &order = {});

} // namespace intelligence::dataset
