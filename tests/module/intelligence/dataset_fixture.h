/*
 * Builds the schema and the sample queries from a JSON reply, so tests work on what the library
 * itself has read instead of on hand-made structures. The reply is parsed by the library's reader,
 * tables are looked up in the result by name, and queries are put together from their columns.
 * Nothing is cached or shared: each call reads the reply again and returns values of its own,
 * which a test may change freely. A table gets its alias, main or joined, through a copy, and
 * columns picked from that copy carry the aliased table along.
 */
#pragma once

// A small schema of three tables for the dataset library's tests: members point at packages and
// branches; packages carry a money figure and a label with blanks and a hyphen.

#include "module/intelligence/public/dataset/dataset_document.h"
#include "module/intelligence/public/dataset/dataset_model.h"
#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace datasetfixture {

using namespace intelligence::dataset;

// The differences between the entries are deliberate material for the reader: some columns have a
// "column_name" and others none, "Branches" has no "table_name", and of the two pointers only
// branchId lists "targetColumns".
inline QJsonObject schemaReply()
{
    return QJsonDocument::fromJson(R"({"data": [
      {"table": "Members", "table_name": "Üyeler", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "name", "type": "text", "column_name": "Ad"},
        {"name": "age", "type": "integer"},
        {"name": "active", "type": "boolean"},
        {"name": "joinedAt", "type": "timestamp with time zone"},
        {"name": "packageId", "type": "text", "pointer": {"table": "Packages", "column": "objectId"}},
        {"name": "branchId", "type": "text", "pointer": {"table": "Branches", "column": "objectId",
                                                           "targetColumns": [{"name": "name", "type": "text"}]}}
      ]},
      {"table": "Packages", "table_name": "Gelir  -  Gider", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "name", "type": "text"},
        {"name": "price", "type": "double precision"}
      ]},
      {"table": "Branches", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "name", "type": "text"}
      ]}
    ]})")
        .object();
}

inline QList<TableSchema> schemas()
{
    return readSchemas(schemaReply(), intelligenceFlavour()).tables;
}

// The name must match exactly, capitals included. An unknown name gives an empty schema instead of
// a failure, so a misspelling shows only when a column is looked up in it.
inline TableSchema table(const QString &name)
{
    for (const TableSchema &candidate : schemas())
        if (candidate.table == name)
            return candidate;
    return {};
}

//! Members as the main table, under its main alias.
inline TableSchema members()
{
    return table(QStringLiteral("Members")).copyWith(mainTableAlias(QStringLiteral("Members")));
}

// `column` must exist in `owner`, as the lookup is dereferenced directly. For a column of a joined
// table, pass the aliased copy of the table and the join's id; for the main table leave `joinId`
// out.
inline SelectedColumn pick(const TableSchema &owner, const QString &column,
                           std::optional<QString> alias,
                           std::optional<QString> joinId = std::nullopt)
{
    return {.column = *owner.column(column),
            .alias = std::move(alias),
            .joinId = std::move(joinId),
            .table = owner};
}

//! Members left-joined to packages through packageId, three columns, a filter group with a
//! nested or-group, grouping by the package name and an order.
inline DatasetQuery richQuery()
{
    DatasetQuery query;
    // Set first, because the steps below reach their columns through it.
    query.mainTable = members();
    const TableSchema packages = table(QStringLiteral("Packages"));
    const QString joinId =
        uniqueJoinId(*query.mainTable->column(QStringLiteral("packageId")), packages, {});
    // The join's id has to exist before this copy, for the table's alias is made from it.
    const TableSchema joined = packages.copyWith(joinTableAlias(joinId));
    query.joins.append({.type = JoinType::left,
                        .table = joined,
                        .leftColumn = *query.mainTable->column(QStringLiteral("packageId")),
                        .rightColumn = *packages.column(QStringLiteral("objectId")),
                        .joinId = joinId});
    // Both tables have a column called "name"; the aliases "name" and "packageId_name" keep the
    // two apart in the result.
    query.selectedColumns = {
        pick(*query.mainTable, QStringLiteral("name"), QStringLiteral("name")),
        pick(joined, QStringLiteral("name"), QStringLiteral("packageId_name"), joinId),
        pick(joined, QStringLiteral("price"), QStringLiteral("price"), joinId)};
    // The filter reads: age at least 18, together with a group in which either the name starts
    // with "A" or `active` is null. The last rule needs no value, so its value is left empty.
    FilterGroup root;
    root.filters.append({.column = *query.mainTable->column(QStringLiteral("age")),
                         .op = FilterOperator::greaterOrEqual,
                         .value = QStringLiteral("18"),
                         .pointerPath = std::nullopt,
                         .table = *query.mainTable});
    FilterGroup either{.op = GroupOperator::Or, .filters = {}, .subGroups = {}};
    either.filters.append({.column = *query.mainTable->column(QStringLiteral("name")),
                           .op = FilterOperator::startsWith,
                           .value = QStringLiteral("A"),
                           .pointerPath = std::nullopt,
                           .table = *query.mainTable});
    either.filters.append({.column = *query.mainTable->column(QStringLiteral("active")),
                           .op = FilterOperator::isNull,
                           .value = {},
                           .pointerPath = std::nullopt,
                           .table = *query.mainTable});
    // The group is copied in, so it has to be complete by now; the same goes for `root` on the
    // next line.
    root.subGroups.push_back(either);
    query.filterGroups.append(root);
    // Index 1 is the package's name from the selection above. Reordering the selection would
    // change the grouping.
    query.groupByColumns = {query.selectedColumns.at(1)};
    query.sortRules.append({.column = *joined.column(QStringLiteral("name")),
                            .descending = true,
                            .joinId = joinId,
                            .table = joined});
    // Comes after the selection is filled, since the sizes are derived from it.
    query.columnSizes = initializeColumnSizes(query.selectedColumns);
    return query;
}

} // namespace datasetfixture
