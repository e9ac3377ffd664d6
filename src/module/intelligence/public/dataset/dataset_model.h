#pragma once

// The dataset query builder's data: the table schema the server sends and the query the builder
// edits, as plain values. The document writer and reader, the builder rules, the SQL preview and
// the width table are functions over these (dataset_document.h, dataset_rules.h,
// dataset_preview.h, dataset_widths.h).

#include "module/intelligence/public/dataset/dataset_widths.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace intelligence::dataset {

//! What the two builders differ in: one value each, never two copies of the code.
struct DatasetFlavour
{
    //! The server's module path of the builder's endpoints.
    QString modulePath;
    //! A pointer's "targetColumns" are kept (the CRM builder); else read and dropped.
    bool keepsTargetColumns = false;
    //! The document carries "columnMetadata" (the intelligence builder).
    bool hasMetadata = false;
    //! The SQL preview shows the WHERE part (the intelligence builder).
    bool previewHasWhere = false;
    //! The report view opened as a page shows a back button (the intelligence builder).
    bool reportHasLeadingButton = false;
};

//! The intelligence builder: "intelligence/dataset".
const DatasetFlavour &intelligenceFlavour();
//! The CRM builder: "crm/dataset".
const DatasetFlavour &crmFlavour();

//! A document or schema the builder cannot read; the text says what is wrong.
class DatasetError : public std::runtime_error
{
public:
    explicit DatasetError(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

struct ColumnSchema;

//! The reference of a pointer column: the table and key column it points at.
struct PointerInfo
{
    QString table = {};
    QString column = {};
    //! The target's columns the server offers with the pointer (kept by the CRM flavour only).
    std::vector<ColumnSchema> targetColumns = {};
};

//! One column of a server table. Two columns are equal when their names are.
struct ColumnSchema
{
    QString name = {};
    QString type = {};
    std::optional<QString> columnName = {};
    std::optional<QString> description = {};
    std::optional<PointerInfo> pointer = {};

    //! The label shown: `columnName`, else `name`.
    QString label() const { return columnName.value_or(name); }
    friend bool operator==(const ColumnSchema &a, const ColumnSchema &b)
    {
        return a.name == b.name;
    }
};

//! One server table, or a table object taking part in a query under `tableAlias`.
struct TableSchema
{
    QString table = {};
    std::optional<QString> tableAlias = {};
    std::optional<QString> tableName = {};
    std::optional<QString> description = {};
    //! Shared between a table and its copies (copyWith).
    std::shared_ptr<const QList<ColumnSchema>> columns = std::make_shared<QList<ColumnSchema>>();

    QString label() const { return tableName.value_or(table); }
    QString alias() const { return tableAlias.value_or(QString()); }
    //! The same table under `alias`, sharing the column list.
    TableSchema copyWith(const QString &alias) const;
    //! The column named `name`, none when the table has no such column.
    const ColumnSchema *column(const QString &name) const;
    //! The same table object of a query: the same table under the same alias.
    bool sameObject(const TableSchema &other) const
    {
        return table == other.table && tableAlias == other.tableAlias;
    }
};

//! One output column. Equal when the columns and join ids are.
struct SelectedColumn
{
    ColumnSchema column = {};
    std::optional<QString> alias = {};
    //! None for a column of the main table; else the join that brought its table in.
    std::optional<QString> joinId = {};
    TableSchema table = {};

    //! How the builders name it: its alias, else its column's label.
    QString shownName() const { return alias && !alias->isEmpty() ? *alias : column.label(); }

    friend bool operator==(const SelectedColumn &a, const SelectedColumn &b)
    {
        return a.column == b.column && a.joinId == b.joinId;
    }
};
size_t qHash(const SelectedColumn &column, size_t seed = 0);

enum class JoinType { inner, left, right, full };

//! One join of the main table to another table (joins are not chained).
struct JoinRule
{
    JoinType type = JoinType::left;
    //! A copy of the joined table carrying the join's own alias.
    TableSchema table = {};
    ColumnSchema leftColumn = {};
    ColumnSchema rightColumn = {};
    QString joinId = {};
};

//! The 13 comparisons, in the order of the operator lists.
enum class FilterOperator {
    equals,
    notEquals,
    contains,
    startsWith,
    endsWith,
    greaterThan,
    lessThan,
    greaterOrEqual,
    lessOrEqual,
    isNull,
    isNotNull,
    between,
    inList,
};

struct FilterRule
{
    ColumnSchema column = {};
    FilterOperator op = FilterOperator::equals;
    //! As typed; two values by a comma for `between`, a comma list for `inList`.
    QString value = {};
    //! Names the pointer column through which a target table's column is reached.
    std::optional<QString> pointerPath = {};
    TableSchema table = {};
};

enum class GroupOperator { And, Or };

//! A group of rules and nested groups, to any depth.
struct FilterGroup
{
    GroupOperator op = GroupOperator::And;
    QList<FilterRule> filters = {};
    std::vector<FilterGroup> subGroups = {};
};

struct SortRule
{
    ColumnSchema column = {};
    bool descending = false;
    //! Copied from the selected column; never written to the document.
    std::optional<QString> joinId = {};
    TableSchema table = {};
};

//! A column's report settings under its column key ("header", "hidden", "namedRoute",
//! "routeParamColumnKey"), in the order the page added them.
using ColumnMetadata = QList<QPair<QString, QJsonObject>>;

//! The builder's query: what a document describes and the page edits.
struct DatasetQuery
{
    std::optional<TableSchema> mainTable = {};
    QList<JoinRule> joins = {};
    QList<SelectedColumn> selectedColumns = {};
    QList<FilterGroup> filterGroups = {};
    QList<SortRule> sortRules = {};
    QList<SelectedColumn> groupByColumns = {};
    WidthTable columnSizes = {};
    ColumnMetadata columnMetadata = {};
};

//! "main_" and the table's name in lower case: the main table's alias.
QString mainTableAlias(const QString &table);

//! One table map of the schema reply; throws DatasetError on a missing or mistyped key.
TableSchema tableFromJson(const QJsonValue &value, const DatasetFlavour &flavour);
ColumnSchema columnFromJson(const QJsonValue &value, const DatasetFlavour &flavour);
PointerInfo pointerFromJson(const QJsonValue &value, const DatasetFlavour &flavour);

//! The schema reply's tables, or the first error (the whole reply is then abandoned).
struct SchemaRead
{
    QList<TableSchema> tables;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
//! Reads the result's "data" (absent: no tables).
SchemaRead readSchemas(const QJsonObject &result, const DatasetFlavour &flavour);

} // namespace intelligence::dataset
