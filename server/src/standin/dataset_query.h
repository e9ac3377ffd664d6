#pragma once

// The datasets' query documents compiled into one parameterised SELECT over the record store,
// and run on a read-only connection. Whatever a document says, only what the schema lists is
// read, only the caller's club, and every value is bound: no text of the document but the
// listed names of the schema ever reaches the statement.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

namespace standin {

class BodyStream;

namespace dataset {

//! How a column's values are typed, from its type name as the client classes it.
enum class ValueKind { Text, Number, Boolean, Date };
ValueKind kindOfType(const QString &type);

struct SchemaColumn
{
    QString name;
    QString type;
    QString label = {};
    //! A pointer column: the table and key column it refers to.
    QString pointerTable = {};
    QString pointerColumn = {};
};

//! One table a dataset may read: a record class of the store, its listed columns, and a fixed
//! condition of the schema's own (never from a document) that narrows the class.
struct SchemaTable
{
    QString table;
    QString className;
    QString label;
    QList<SchemaColumn> columns;
    QString condition = {};
    //! What the table holds, for the builders' tooltips; none when empty.
    QString description = {};

    const SchemaColumn *column(const QString &name) const;
};

using Schema = QList<SchemaTable>;

//! The whitelists: "intelligence/dataset" reads members, packages, payments, branches and
//! leads; "crm/dataset" members, leads and branches. Hashes, tokens and secrets are never listed.
const Schema &intelligenceSchema();
const Schema &crmSchema();
//! The schema reply's "data"; `withTargets` adds each pointer's "targetColumns" (CRM).
QJsonArray schemaJson(const Schema &schema, bool withTargets);

//! One output column of a compiled query: its key in the answer and how its value reads back.
struct OutputColumn
{
    QString key;
    ValueKind kind;
    //! COUNT(...) of a grouped query: a number whatever the column.
    bool counted = false;
};

//! The statement and its bound values, in the order of their placeholders.
struct CompiledQuery
{
    QString sql;
    QVariantList values;
    //! COUNT(*) over the same rows, without paging.
    QString countSql;
    QVariantList countValues;
    QList<OutputColumn> columns;
};

//! Compiles a document for the club `tenant`: `limit` 0 is every row from `skip` on. Throws
//! Refusal (400) naming what is not allowed: a table, column, join column or pointer path the
//! schema does not list, an alias outside ^[A-Za-z_][A-Za-z0-9_]*$, an unknown join type or
//! operator, a value its column cannot hold, a list of more than 1,000 values.
CompiledQuery compile(const QJsonObject &document, const Schema &schema, const QString &tenant,
                      qint64 limit, qint64 skip);

//! The most values an "inList" rule may carry.
constexpr int kMaxListValues = 1000;

//! A query's answer: the rows by column key.
struct QueryRows
{
    QJsonArray items;
    qint64 totalCount = 0;
};

//! Runs a compiled query on a read-only connection to the database file; a query still running
//! after `timeLimit` is stopped and refused readably (Refusal 408). Throws StoreError on
//! another failure.
QueryRows run(const QString &databasePath, const CompiledQuery &query,
              std::chrono::milliseconds timeLimit);
//! Every row as an answer envelope {"success", "result": {"items", "totalCount", "columns"}},
//! read from the connection while the peer takes the pieces.
std::shared_ptr<BodyStream> stream(const QString &databasePath, CompiledQuery query,
                                   std::chrono::milliseconds timeLimit);

//! The answer's "columns": the output keys in order.
QJsonArray columnKeys(const CompiledQuery &query);

} // namespace dataset
} // namespace standin
