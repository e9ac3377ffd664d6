/*
 * Turns the server's JSON schema reply into the plain table, column and pointer values of the
 * query builder. readSchemas walks the reply's "data" list and calls tableFromJson, which calls
 * columnFromJson; that one and pointerFromJson call each other, so a pointer's target columns may
 * carry pointers of their own. Anything malformed throws DatasetError from the small helpers, and
 * readSchemas catches it and returns its text instead of tables. The flavour passed down the chain
 * matters only where target columns are kept or dropped.
 */
#include "module/intelligence/public/dataset/dataset_model.h"

#include <QHash>

namespace intelligence::dataset {

namespace {

// A missing key yields an undefined value, which is no string either, so missing and mistyped keys
// fail with the same message, such as: column: "name" metin değil. An empty string passes.
QString requiredText(const QJsonObject &map, const char *key, const char *what)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        throw DatasetError(QString::fromLatin1(what) + QStringLiteral(": \"") + QLatin1String(key) +
                           QStringLiteral("\" metin değil"));
    return value.toString();
}

// Absent and null both mean no value, but any other non-string throws. An empty string stays a
// present value, so the label() fallbacks do not replace it.
std::optional<QString> optionalText(const QJsonObject &map, const char *key, const char *what)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw DatasetError(QString::fromLatin1(what) + QStringLiteral(": \"") + QLatin1String(key) +
                           QStringLiteral("\" metin değil"));
    return value.toString();
}

QJsonObject requiredMap(const QJsonValue &value, const char *what)
{
    if (!value.isObject())
        throw DatasetError(QString::fromLatin1(what) + QStringLiteral(" bir nesne değil"));
    return value.toObject();
}

} // namespace

// Built on the first call and kept for the program's life, so callers may hold the reference.
const DatasetFlavour &intelligenceFlavour()
{
    static const DatasetFlavour flavour{.modulePath = QStringLiteral("intelligence/dataset"),
                                        .keepsTargetColumns = false,
                                        .hasMetadata = true,
                                        .previewHasWhere = true,
                                        .reportHasLeadingButton = true};
    return flavour;
}

const DatasetFlavour &crmFlavour()
{
    static const DatasetFlavour flavour{.modulePath = QStringLiteral("crm/dataset"),
                                        .keepsTargetColumns = true,
                                        .hasMetadata = false,
                                        .previewHasWhere = false,
                                        .reportHasLeadingButton = false};
    return flavour;
}

// The base class gets a UTF-8 copy for what(), while the QString is kept so that text() needs no
// conversion back.
DatasetError::DatasetError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{}

TableSchema TableSchema::copyWith(const QString &alias) const
{
    // Copying the table copies only the shared pointer to its columns, so a join's own copy costs
    // little however wide the table is.
    TableSchema copy = *this;
    copy.tableAlias = alias;
    return copy;
}

// Names are compared case-sensitively and the first match wins. The returned pointer leads into
// the shared list, so it is valid only while some table still holds that list.
const ColumnSchema *TableSchema::column(const QString &name) const
{
    for (const ColumnSchema &candidate : *columns)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

// Must use the same two parts as SelectedColumn's equality, the column name and the join id.
// Adding the alias, for instance, would give equal columns different hashes and break lookups in
// hashed containers.
size_t qHash(const SelectedColumn &column, size_t seed)
{
    const size_t joinHash = column.joinId ? ::qHash(*column.joinId) : 0;
    return (::qHash(column.column.name) ^ joinHash) ^ seed;
}

// "Orders" gives "main_orders".
QString mainTableAlias(const QString &table)
{
    return QStringLiteral("main_") + table.toLower();
}

PointerInfo pointerFromJson(const QJsonValue &value, const DatasetFlavour &flavour)
{
    const QJsonObject map = requiredMap(value, "pointer");
    // Braced initialisers run in order, so when both keys are bad the error names "table".
    PointerInfo pointer{.table = requiredText(map, "table", "pointer"),
                        .column = requiredText(map, "column", "pointer"),
                        .targetColumns = {}};
    const QJsonValue targets = map.value(QStringLiteral("targetColumns"));
    if (!targets.isUndefined() && !targets.isNull()) {
        if (!targets.isArray())
            throw DatasetError(QStringLiteral("pointer: \"targetColumns\" liste değil"));
        // Read in both flavours, so that a malformed list fails alike; kept by one.
        std::vector<ColumnSchema> columns;
        for (const QJsonValue &target : targets.toArray())
            columns.push_back(columnFromJson(target, flavour));
        if (flavour.keepsTargetColumns)
            pointer.targetColumns = std::move(columns);
    }
    return pointer;
}

ColumnSchema columnFromJson(const QJsonValue &value, const DatasetFlavour &flavour)
{
    const QJsonObject map = requiredMap(value, "column");
    ColumnSchema column{.name = requiredText(map, "name", "column"),
                        .type = requiredText(map, "type", "column"),
                        .columnName = optionalText(map, "column_name", "column"),
                        .description = optionalText(map, "description", "column"),
                        .pointer = std::nullopt};
    // A null pointer entry counts as none; any other value must be a full pointer object, or the
    // whole column fails.
    const QJsonValue pointer = map.value(QStringLiteral("pointer"));
    if (!pointer.isUndefined() && !pointer.isNull())
        column.pointer = pointerFromJson(pointer, flavour);
    return column;
}

TableSchema tableFromJson(const QJsonValue &value, const DatasetFlavour &flavour)
{
    const QJsonObject map = requiredMap(value, "table");
    TableSchema table{.table = requiredText(map, "table", "table"),
                      .tableAlias = optionalText(map, "tableAlias", "table"),
                      .tableName = optionalText(map, "table_name", "table"),
                      .description = optionalText(map, "description", "table")};
    // Unlike the optional texts, the column list must be there: absent or null throws, while an
    // empty array gives a table without columns.
    const QJsonValue columns = map.value(QStringLiteral("columns"));
    if (!columns.isArray())
        throw DatasetError(QStringLiteral("table: \"columns\" liste değil"));
    // Filled while still mutable, then moved into the table's pointer to const, through which no
    // copy can change the shared list.
    auto list = std::make_shared<QList<ColumnSchema>>();
    for (const QJsonValue &column : columns.toArray())
        list->append(columnFromJson(column, flavour));
    table.columns = std::move(list);
    return table;
}

SchemaRead readSchemas(const QJsonObject &result, const DatasetFlavour &flavour)
{
    const QJsonValue data = result.value(QStringLiteral("data"));
    if (data.isUndefined() || data.isNull())
        return {};
    if (!data.isArray())
        return {{}, QStringLiteral("data liste değil")};
    SchemaRead read;
    try {
        for (const QJsonValue &table : data.toArray())
            read.tables.append(tableFromJson(table, flavour));
    } catch (const DatasetError &error) {
        // Tables read before the error are dropped too: if the third of five is malformed, the
        // result holds no tables and that error.
        return {{}, error.text()};
    }
    return read;
}

} // namespace intelligence::dataset
