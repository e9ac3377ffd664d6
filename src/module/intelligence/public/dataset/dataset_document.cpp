/*
 * Writes a dataset query as a JSON document with a fixed key order, and reads such a document back
 * against the known table schemas. On the way out, savedQueryJson extends what buildQueryJson
 * makes, and filterGroupToJson handles the nested filters. On the way in, readQueryDocument runs a
 * Reader that fills one query section by section, later sections looking up what earlier ones
 * stored. The reading helpers throw DatasetError, which readQueryDocument turns into an error
 * text, so a caller gets a whole query or none. Key order lost in a parsed QJsonObject comes
 * separately, as the DocumentOrder taken from the raw text.
 */
#include "module/intelligence/public/dataset/dataset_document.h"

#include "core/model/json_key_order.h"
#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QJsonArray>

namespace intelligence::dataset {

namespace {

// ---- writing ----------------------------------------------------------------------------------

core::OrderedJsonObject columnReference(const ColumnSchema &column, const TableSchema &table)
{
    // Table name and alias are both written because the same table can be in the query more than
    // once; owner() needs the two to find the right one again.
    core::OrderedJsonObject reference;
    reference.insert(QStringLiteral("name"), column.name);
    reference.insert(QStringLiteral("table"), table.table);
    reference.insert(QStringLiteral("tableAlias"), table.alias());
    return reference;
}

// One side of a join's "on". The column sits under "column", not "name" as in columnReference, so
// referenceAt cannot read a side; readJoins takes the member directly.
core::OrderedJsonObject joinSide(const TableSchema &table, const QString &alias,
                                 const QString &column)
{
    core::OrderedJsonObject side;
    side.insert(QStringLiteral("table"), table.table);
    side.insert(QStringLiteral("tableAlias"), alias);
    side.insert(QStringLiteral("column"), column);
    return side;
}

// ---- reading ----------------------------------------------------------------------------------

QString textAt(const QJsonObject &map, const QString &key, const QString &where)
{
    // A missing key gives an undefined value, which is not a string either, so absent, null and
    // numeric members are all refused here. Empty text passes.
    const QJsonValue value = map.value(key);
    if (!value.isString())
        throw DatasetError(where + QStringLiteral(": \"") + key + QStringLiteral("\" metin değil"));
    return value.toString();
}

// Absent and null both mean "none", while a value of another type is still an error. Empty text is
// a value and does not become none.
std::optional<QString> optionalTextAt(const QJsonObject &map, const QString &key,
                                      const QString &where)
{
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw DatasetError(where + QStringLiteral(": \"") + key + QStringLiteral("\" metin değil"));
    return value.toString();
}

// An absent or null list counts as empty, so a document may leave out whole sections such as
// "joins" or "orderBy". Any other non-list is refused.
QJsonArray listAt(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw DatasetError(QStringLiteral("\"") + key + QStringLiteral("\" liste değil"));
    return value.toArray();
}

// Also refuses a missing member, since an undefined value is no object: a join without "on" ends
// with the message "on bir nesne değil".
QJsonObject objectOf(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw DatasetError(where + QStringLiteral(" bir nesne değil"));
    return value.toObject();
}

// A column as the document names it, still plain text: nothing here has been checked against the
// schemas. owner() and TableSchema::column do that.
struct Reference
{
    QString table;
    QString tableAlias;
    QString name;
};

// Braced initialisers run left to right, so with several bad members the error names the first of
// table, tableAlias and name.
Reference referenceAt(const QJsonObject &map, const QString &where)
{
    return {textAt(map, QStringLiteral("table"), where),
            textAt(map, QStringLiteral("tableAlias"), where),
            textAt(map, QStringLiteral("name"), where)};
}

// Builds one query from one document: setMain, then read, then take. When read throws, m_query is
// left half filled, so the Reader has to be dropped and not taken from.
class Reader
{
public:
    Reader(const QList<TableSchema> &schemas, const DatasetFlavour &flavour)
        : m_schemas(schemas)
        , m_flavour(flavour)
    {}

    void read(const QJsonObject &document, const DocumentOrder &order)
    {
        // The order of these steps matters. Joins look up their left column in the main table;
        // columns, filters and sorting find their table among the main table and the joins;
        // grouping and the default widths need the selected columns.
        readMainTable(document);
        readJoins(document);
        readColumns(document);
        for (const QJsonValue &group : listAt(document, QStringLiteral("filters")))
            m_query.filterGroups.append(readGroup(objectOf(group, QStringLiteral("filters"))));
        readOrder(document);
        readGroupBy(document);
        readSizes(document, order);
        // For a flavour without settings a "columnMetadata" member is not even looked at, so a
        // malformed one does not fail the read.
        if (m_flavour.hasMetadata)
            readMetadata(document, order);
    }

    // Called before read: this table stays the main table when the document names none, and is
    // replaced when it names one.
    void setMain(const std::optional<TableSchema> &main) { m_query.mainTable = main; }
    // Moves the query out, so it is meant to be called once, after a read that did not throw.
    DatasetQuery take() { return std::move(m_query); }

private:
    // Exact, case-sensitive match on the table name. The pointer leads into the caller's list, so
    // the readers copy what they keep with copyWith.
    const TableSchema *schema(const QString &table) const
    {
        for (const TableSchema &candidate : m_schemas)
            if (candidate.table == table)
                return &candidate;
        return nullptr;
    }

    void readMainTable(const QJsonObject &document)
    {
        const std::optional<QString> table =
            optionalTextAt(document, QStringLiteral("table"), QStringLiteral("document"));
        // No table named, or null as buildQueryJson writes it without a main table: the one given
        // to setMain stays, along with its alias.
        if (!table)
            return;
        const TableSchema *found = schema(*table);
        if (!found)
            throw DatasetError(QStringLiteral("Tablo bulunamadı: ") + *table);
        // The alias is worked out from the table name, not read from the document. Columns,
        // filters and sorting that point to the main table must carry this same alias, or owner()
        // does not find it.
        m_query.mainTable = found->copyWith(mainTableAlias(found->table));
    }

    void readJoins(const QJsonObject &document)
    {
        for (const QJsonValue &value : listAt(document, QStringLiteral("joins"))) {
            const QJsonObject entry = objectOf(value, QStringLiteral("join"));
            const QString typeName = entry.value(QStringLiteral("type")).toString();
            const std::optional<JoinType> type = joinTypeFromName(typeName);
            if (!type)
                throw DatasetError(QStringLiteral("Bilinmeyen JOIN tipi: ") + typeName);
            const QString tableName =
                textAt(entry, QStringLiteral("table"), QStringLiteral("join"));
            const QString alias = textAt(entry, QStringLiteral("alias"), QStringLiteral("join"));
            const TableSchema *table = schema(tableName);
            if (!table)
                throw DatasetError(QStringLiteral("JOIN tablosu bulunamadı: ") + tableName);
            // Without this check the left column lookup below would dereference an empty optional.
            // It applies when neither the document nor setMain gave a main table.
            if (!m_query.mainTable)
                throw DatasetError(QStringLiteral("JOIN için ana tablo seçilmemiş: ") + tableName);
            const QJsonObject on =
                objectOf(entry.value(QStringLiteral("on")), QStringLiteral("on"));
            // Only "column" is read from each side. The "table" and "tableAlias" that joinSide
            // writes are ignored: the left side is looked up in the main table and the right side
            // in the joined one.
            const QString left =
                textAt(objectOf(on.value(QStringLiteral("left")), QStringLiteral("on.left")),
                       QStringLiteral("column"), QStringLiteral("on.left"));
            const QString right =
                textAt(objectOf(on.value(QStringLiteral("right")), QStringLiteral("on.right")),
                       QStringLiteral("column"), QStringLiteral("on.right"));
            const ColumnSchema *leftColumn = m_query.mainTable->column(left);
            if (!leftColumn)
                throw DatasetError(QStringLiteral("Ana kolon bulunamadı: ") + left);
            const ColumnSchema *rightColumn = table->column(right);
            if (!rightColumn)
                throw DatasetError(QStringLiteral("JOIN kolon bulunamadı: ") + right);
            // Join ids are not part of the document, so new ones are made from the number of joins
            // read so far: the first becomes "imported_0", the second "imported_1". The table is
            // copied under the document's alias, which later references are matched against.
            m_query.joins.append(JoinRule{.type = *type,
                                          .table = table->copyWith(alias),
                                          .leftColumn = *leftColumn,
                                          .rightColumn = *rightColumn,
                                          .joinId = QStringLiteral("imported_") +
                                                    QString::number(m_query.joins.size())});
        }
    }

    // Finds the table a reference means, by name and alias together, the main table first. With
    // one table joined as "a" and again as "b", the alias picks the join. The pointer leads into
    // m_query, so joins must not be added while it is in use.
    const TableSchema *owner(const Reference &reference) const
    {
        if (m_query.mainTable && reference.table == m_query.mainTable->table &&
            reference.tableAlias == m_query.mainTable->alias())
            return &*m_query.mainTable;
        for (const JoinRule &join : m_query.joins)
            if (join.table.table == reference.table && join.table.alias() == reference.tableAlias)
                return &join.table;
        return nullptr;
    }

    // None stands for the main table. readColumns calls this only after owner() found the
    // reference, so there the alias belongs to the main table or to a join and the last return is
    // not reached.
    std::optional<QString> joinIdOf(const QString &tableAlias) const
    {
        if (m_query.mainTable && tableAlias == m_query.mainTable->alias())
            return std::nullopt;
        for (const JoinRule &join : m_query.joins)
            if (join.table.alias() == tableAlias)
                return join.joinId;
        return std::nullopt;
    }

    void readColumns(const QJsonObject &document)
    {
        for (const QJsonValue &value : listAt(document, QStringLiteral("columns"))) {
            const QJsonObject entry = objectOf(value, QStringLiteral("column"));
            const Reference reference = referenceAt(entry, QStringLiteral("column"));
            const std::optional<QString> alias =
                optionalTextAt(entry, QStringLiteral("alias"), QStringLiteral("column"));
            const TableSchema *table = owner(reference);
            // A selected column whose table or name is unknown fails the whole read, whereas a
            // filter rule in the same position is just left out.
            if (!table)
                throw DatasetError(QStringLiteral("TableSchema bulunamadı: ") + reference.table +
                                   u'.' + reference.tableAlias);
            const ColumnSchema *column = table->column(reference.name);
            if (!column)
                throw DatasetError(QStringLiteral("Kolon bulunamadı: ") + reference.name);
            // Entries keep the document's order. The column and table are copied, so the query
            // does not depend on the schema list afterwards. A null alias stays none and is not
            // replaced by a made-up one.
            m_query.selectedColumns.append(SelectedColumn{.column = *column,
                                                          .alias = alias,
                                                          .joinId = joinIdOf(reference.tableAlias),
                                                          .table = *table});
        }
    }

    // Calls itself for each entry of "groups", so the nesting follows the document to any depth.
    // An unknown group operator at any level fails the whole read.
    FilterGroup readGroup(const QJsonObject &entry)
    {
        FilterGroup group;
        const QString opName = entry.value(QStringLiteral("operator")).toString();
        const std::optional<GroupOperator> op = groupOperatorFromName(opName);
        if (!op)
            throw DatasetError(QStringLiteral("Bilinmeyen grup operatörü: ") + opName);
        group.op = *op;
        for (const QJsonValue &value : listAt(entry, QStringLiteral("filters"))) {
            const QJsonObject rule = objectOf(value, QStringLiteral("filter"));
            const Reference reference = referenceAt(
                objectOf(rule.value(QStringLiteral("column")), QStringLiteral("filter.column")),
                QStringLiteral("filter.column"));
            // Operator, value and pointer path are read before the column is looked up, so a
            // malformed rule is an error even when its column is gone and the rule would have been
            // dropped.
            const QString operatorText =
                textAt(rule, QStringLiteral("operator"), QStringLiteral("filter"));
            const std::optional<FilterOperator> filterOp = operatorFromName(operatorText);
            if (!filterOp)
                throw DatasetError(QStringLiteral("Bilinmeyen filtre operatörü: ") + operatorText);
            const std::optional<QString> ruleValue =
                optionalTextAt(rule, QStringLiteral("value"), QStringLiteral("filter"));
            const std::optional<QString> pointerPath =
                optionalTextAt(rule, QStringLiteral("pointerPath"), QStringLiteral("filter"));
            // A rule over a table or column the query no longer has is dropped alone.
            const TableSchema *table = owner(reference);
            const ColumnSchema *column = table ? table->column(reference.name) : nullptr;
            if (!column)
                continue;
            // FilterRule holds plain text, so an absent or null "value" becomes empty text; the
            // pointer path stays optional.
            group.filters.append(FilterRule{.column = *column,
                                            .op = *filterOp,
                                            .value = ruleValue.value_or(QString()),
                                            .pointerPath = pointerPath,
                                            .table = *table});
        }
        // Subgroups are read even when the rules above were all dropped, and a group left without
        // rules is still kept with its operator.
        for (const QJsonValue &value : listAt(entry, QStringLiteral("groups")))
            group.subGroups.push_back(readGroup(objectOf(value, QStringLiteral("group"))));
        return group;
    }

    void readOrder(const QJsonObject &document)
    {
        for (const QJsonValue &value : listAt(document, QStringLiteral("orderBy"))) {
            const QJsonObject entry = objectOf(value, QStringLiteral("orderBy"));
            const Reference reference = referenceAt(
                objectOf(entry.value(QStringLiteral("column")), QStringLiteral("orderBy.column")),
                QStringLiteral("orderBy.column"));
            const QString direction =
                textAt(entry, QStringLiteral("direction"), QStringLiteral("orderBy"));
            const TableSchema *table = owner(reference);
            const ColumnSchema *column = table ? table->column(reference.name) : nullptr;
            // Sorting is strict where filters are lenient: an unknown table or column stops the
            // import.
            if (!column)
                throw DatasetError(QStringLiteral("Sıralama kolonu bulunamadı: ") +
                                   reference.table + u'.' + reference.tableAlias + u'.' +
                                   reference.name);
            // Only the exact text "DESC" sorts descending; any other text, "desc" included, gives
            // ascending. The copied table carries the alias, which is what buildQueryJson writes
            // back for the rule.
            m_query.sortRules.append(SortRule{.column = *column,
                                              .descending = direction == QLatin1String("DESC"),
                                              .joinId = std::nullopt,
                                              .table = *table});
        }
    }

    // A grouping column must be among the selected ones, matched by table, alias and name. The
    // whole selected entry is copied, which brings back the column alias and join id that the
    // "groupBy" reference does not hold.
    void readGroupBy(const QJsonObject &document)
    {
        for (const QJsonValue &value : listAt(document, QStringLiteral("groupBy"))) {
            const Reference reference =
                referenceAt(objectOf(value, QStringLiteral("groupBy")), QStringLiteral("groupBy"));
            const SelectedColumn *found = nullptr;
            for (const SelectedColumn &selected : m_query.selectedColumns) {
                if (selected.table.table == reference.table &&
                    selected.table.alias() == reference.tableAlias &&
                    selected.column.name == reference.name) {
                    found = &selected;
                    break;
                }
            }
            if (!found)
                throw DatasetError(QStringLiteral("Gruplama kolonu bulunamadı: ") +
                                   reference.table + u'.' + reference.tableAlias + u'.' +
                                   reference.name);
            m_query.groupByColumns.append(*found);
        }
    }

    void readSizes(const QJsonObject &document, const DocumentOrder &order)
    {
        const QJsonValue sizes = document.value(QStringLiteral("columnSizes"));
        // Documents from buildQueryJson carry no widths. They get default ones made from the
        // selected columns, which is why readColumns must have run before.
        if (sizes.isUndefined() || sizes.isNull()) {
            m_query.columnSizes = initializeColumnSizes(m_query.selectedColumns);
            return;
        }
        // Gives either a table or an error text. The key order is passed along because a
        // QJsonObject hands out its keys sorted, not as they were written.
        WidthRead read = readWidths(sizes, order.columnSizes);
        if (!read.table)
            throw DatasetError(read.error);
        m_query.columnSizes = std::move(*read.table);
    }

    void readMetadata(const QJsonObject &document, const DocumentOrder &order)
    {
        const QJsonValue metadata = document.value(QStringLiteral("columnMetadata"));
        if (metadata.isUndefined() || metadata.isNull())
            return;
        const QJsonObject members = objectOf(metadata, QStringLiteral("columnMetadata"));
        // members.keys() comes sorted by name: settings written as "b", "a" would arrive as "a",
        // "b", so the order found in the text is passed in too. Keys are not compared with the
        // selected columns; settings for an unknown key are kept.
        for (const QString &key : core::inKeyOrder(members.keys(), order.columnMetadata))
            m_query.columnMetadata.append(
                {key, objectOf(members.value(key), QStringLiteral("columnMetadata.") + key)});
    }

    // Schemas and flavour are held by reference, so both must outlive the Reader. In
    // readQueryDocument they are the caller's own arguments.
    const QList<TableSchema> &m_schemas;
    const DatasetFlavour &m_flavour;
    DatasetQuery m_query;
};

} // namespace

// The counterpart of readGroup. Recurses through the subgroups, and writes "filters" and "groups"
// even when they are empty.
core::OrderedJsonObject filterGroupToJson(const FilterGroup &group)
{
    core::OrderedJsonObject entry;
    entry.insert(QStringLiteral("operator"), groupOperatorName(group.op));
    QList<core::OrderedJsonObject> rules;
    for (const FilterRule &rule : group.filters) {
        core::OrderedJsonObject ruleEntry;
        ruleEntry.insert(QStringLiteral("column"), columnReference(rule.column, rule.table));
        ruleEntry.insert(QStringLiteral("operator"), operatorName(rule.op));
        ruleEntry.insert(QStringLiteral("value"), rule.value);
        // Left out when there is none, unlike a column's alias, which is written as null.
        // optionalTextAt reads both forms as none.
        if (rule.pointerPath)
            ruleEntry.insert(QStringLiteral("pointerPath"), *rule.pointerPath);
        rules.append(ruleEntry);
    }
    entry.insert(QStringLiteral("filters"), rules);
    QList<core::OrderedJsonObject> groups;
    for (const FilterGroup &sub : group.subGroups)
        groups.append(filterGroupToJson(sub));
    entry.insert(QStringLiteral("groups"), groups);
    return entry;
}

// The query alone, without widths or settings. Sections are written even when empty, in the order
// of the inserts below, so moving an insert changes the text of the document.
core::OrderedJsonObject buildQueryJson(const DatasetQuery &query)
{
    core::OrderedJsonObject document;
    // A null table tells the reader to keep its current main table.
    document.insert(QStringLiteral("table"),
                    query.mainTable ? QJsonValue(query.mainTable->table) : QJsonValue());
    QList<core::OrderedJsonObject> columns;
    for (const SelectedColumn &selected : query.selectedColumns) {
        core::OrderedJsonObject entry = columnReference(selected.column, selected.table);
        entry.insert(QStringLiteral("alias"),
                     selected.alias ? QJsonValue(*selected.alias) : QJsonValue());
        columns.append(entry);
    }
    document.insert(QStringLiteral("columns"), columns);
    QList<core::OrderedJsonObject> joins;
    for (const JoinRule &join : query.joins) {
        core::OrderedJsonObject entry;
        entry.insert(QStringLiteral("type"), joinTypeName(join.type));
        entry.insert(QStringLiteral("table"), join.table.table);
        entry.insert(QStringLiteral("alias"), join.table.alias());
        core::OrderedJsonObject on;
        // value_or keeps this from dereferencing an empty optional when the query has joins but no
        // main table; the left side then takes its table and alias from a default TableSchema. The
        // join's id is not written, as readJoins makes new ones.
        const TableSchema main = query.mainTable.value_or(TableSchema());
        on.insert(QStringLiteral("left"), joinSide(main, main.alias(), join.leftColumn.name));
        on.insert(QStringLiteral("right"),
                  joinSide(join.table, join.table.alias(), join.rightColumn.name));
        entry.insert(QStringLiteral("on"), on);
        joins.append(entry);
    }
    document.insert(QStringLiteral("joins"), joins);
    QList<core::OrderedJsonObject> filters;
    for (const FilterGroup &group : query.filterGroups)
        filters.append(filterGroupToJson(group));
    document.insert(QStringLiteral("filters"), filters);
    QList<core::OrderedJsonObject> order;
    for (const SortRule &rule : query.sortRules) {
        core::OrderedJsonObject entry;
        entry.insert(QStringLiteral("column"), columnReference(rule.column, rule.table));
        entry.insert(QStringLiteral("direction"),
                     rule.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        order.append(entry);
    }
    document.insert(QStringLiteral("orderBy"), order);
    QList<core::OrderedJsonObject> groupBy;
    // Only the reference is written; the alias already stands under "columns", where readGroupBy
    // finds it again.
    for (const SelectedColumn &column : query.groupByColumns)
        groupBy.append(columnReference(column.column, column.table));
    document.insert(QStringLiteral("groupBy"), groupBy);
    return document;
}

// Adds to the plain query what belongs to its display, after the query's own keys. Widths are
// written for both flavours, settings only where the flavour has them, matching what Reader::read
// looks for.
core::OrderedJsonObject savedQueryJson(const DatasetQuery &query, const DatasetFlavour &flavour)
{
    core::OrderedJsonObject document = buildQueryJson(query);
    document.insert(QStringLiteral("columnSizes"), widthsToJson(query.columnSizes));
    if (flavour.hasMetadata) {
        core::OrderedJsonObject metadata;
        // Written in list order, the order that DocumentOrder::ofText recovers when the text is
        // read again.
        for (const auto &[key, settings] : query.columnMetadata)
            metadata.insert(key, QJsonValue(settings));
        document.insert(QStringLiteral("columnMetadata"), metadata);
    }
    return document;
}

// Works on the raw text because parsing it into a QJsonObject already loses the order. Needed only
// for the two members whose keys are data, column widths and column settings; lists keep their
// order by themselves.
DocumentOrder DocumentOrder::ofText(QByteArrayView text)
{
    return {core::jsonKeyOrder(text, {QStringLiteral("columnSizes")}),
            core::jsonKeyOrder(text, {QStringLiteral("columnMetadata")})};
}

// Works on a query of its own, so the caller's current one is untouched whatever happens.
// currentMain is used when the document names no table. Only DatasetError becomes an error text;
// other exceptions pass through.
DocumentRead readQueryDocument(const QJsonObject &document, const QList<TableSchema> &schemas,
                               const std::optional<TableSchema> &currentMain,
                               const DatasetFlavour &flavour, const DocumentOrder &order)
{
    Reader reader(schemas, flavour);
    reader.setMain(currentMain);
    try {
        reader.read(document, order);
    } catch (const DatasetError &error) {
        // No query and a message: the partly filled one goes away with the reader. Callers tell
        // failure from success by the missing query.
        return {std::nullopt, error.text()};
    }
    return {reader.take(), {}};
}

} // namespace intelligence::dataset
