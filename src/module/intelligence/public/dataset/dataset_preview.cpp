/*
 * Builds the SQL text the builder shows for a query. generateSql writes the SELECT, FROM, JOIN,
 * GROUP BY and ORDER BY parts, each ending in a line break, and a closing semicolon on a line of
 * its own. generateSqlWithWhere then splits that text into lines and slips the filter condition in
 * at the right one, so it depends on this layout. The condition is built from the inside out:
 * whereCondition for a rule, groupExpression for a group and its nested groups,
 * whereClauseFromGroups for the whole list. previewSql picks the variant by flavour.
 */
#include "module/intelligence/public/dataset/dataset_preview.h"

#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QStringList>

namespace intelligence::dataset {

namespace {

// Starts with the SQL comment mark, so the hint is still valid SQL text.
const QString kPlaceholder = QStringLiteral("-- Lütfen tablo ve kolon seçin");
const QString kItemSeparator = QStringLiteral(",\n  ");

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

QString reference(const TableSchema &table, const ColumnSchema &column)
{
    return table.alias() + u'.' + quoted(column.name);
}

QString joinKeyword(JoinType type)
{
    switch (type) {
    case JoinType::inner:
        return QStringLiteral("INNER JOIN");
    case JoinType::left:
        return QStringLiteral("LEFT JOIN");
    case JoinType::right:
        return QStringLiteral("RIGHT JOIN");
    case JoinType::full:
        return QStringLiteral("FULL OUTER JOIN");
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new join type is not handled.
    return {};
}

// A column in the GROUP BY list is written bare and any other is aggregated, since SQL does not
// accept a plain column outside the grouping. For a numeric "amount" of main_orders without an
// alias, the result is SUM(main_orders."amount") as "total_amount"; a non-numeric one gets COUNT
// and "count_".
QString selectItem(const SelectedColumn &selected, const QList<SelectedColumn> &groupBy)
{
    const QString ref = reference(selected.table, selected.column);
    // Without any grouping, all columns count as grouped, so nothing is aggregated.
    bool grouped = groupBy.isEmpty();
    for (const SelectedColumn &entry : groupBy)
        if (entry.column == selected.column)
            grouped = true;
    if (grouped) {
        if (selected.alias && !selected.alias->isEmpty())
            return ref + QStringLiteral(" as ") + quoted(*selected.alias);
        return ref;
    }
    const bool sum = isNumericType(selected.column.type);
    const QString name = selected.alias.value_or(
        (sum ? QStringLiteral("total_") : QStringLiteral("count_")) + selected.column.name);
    return (sum ? QStringLiteral("SUM(") : QStringLiteral("COUNT(")) + ref +
           QStringLiteral(") as ") + quoted(name);
}

// A case-sensitive substring test: "text" and "text[]" match, "integer" does not.
bool isTextValued(const ColumnSchema &column)
{
    return column.type.contains(QLatin1String("text"));
}

} // namespace

// The left column is always taken from the main table, as joins are not chained. A left join might
// read: LEFT JOIN "customers" as c1 ON main_orders."customer_id" = c1."id".
QString buildJoinClause(const JoinRule &join, const TableSchema &mainTable)
{
    return joinKeyword(join.type) + u' ' + quoted(join.table.table) + QStringLiteral(" as ") +
           join.table.alias() + QStringLiteral(" ON ") + mainTable.alias() + u'.' +
           quoted(join.leftColumn.name) + QStringLiteral(" = ") + join.table.alias() + u'.' +
           quoted(join.rightColumn.name) + u'\n';
}

QString generateSql(const DatasetQuery &query)
{
    // generateSqlWithWhere repeats this test to recognise the placeholder; change both together.
    if (!query.mainTable || query.selectedColumns.isEmpty())
        return kPlaceholder;
    const TableSchema &main = *query.mainTable;
    QStringList items;
    for (const SelectedColumn &selected : query.selectedColumns)
        items.append(selectItem(selected, query.groupByColumns));
    QString sql = QStringLiteral("SELECT\n  ") + items.join(kItemSeparator) +
                  QStringLiteral("\nFROM ") + quoted(main.table) + QStringLiteral(" as ") +
                  main.alias() + u'\n';
    for (const JoinRule &join : query.joins)
        sql += buildJoinClause(join, main);
    if (!query.groupByColumns.isEmpty()) {
        QStringList grouped;
        for (const SelectedColumn &column : query.groupByColumns)
            grouped.append(reference(column.table, column.column));
        sql += QStringLiteral("GROUP BY\n  ") + grouped.join(kItemSeparator) + u'\n';
    }
    if (!query.sortRules.isEmpty()) {
        QStringList order;
        for (const SortRule &rule : query.sortRules)
            order.append(reference(rule.table, rule.column) +
                         (rule.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
        sql += QStringLiteral("ORDER BY\n  ") + order.join(kItemSeparator) + u'\n';
    }
    // The part before ends in a line break, so the semicolon starts its own line. That is where
    // generateSqlWithWhere puts the condition when there is neither grouping nor sorting.
    sql += u';';
    return sql;
}

QString whereCondition(const FilterRule &rule)
{
    // A rule reached through a pointer is named after the last segment of its path:
    // "orders.CustomerId" gives t_customerid. A path without a dot is used whole, as split then
    // returns a single piece, so constLast always has an element.
    const QString tablePart =
        rule.pointerPath
            ? QStringLiteral("t_") + rule.pointerPath->split(u'.').constLast().toLower()
            : rule.table.alias();
    const QString ref = tablePart + u'.' + quoted(rule.column.name);
    const QString &v = rule.value;
    const bool text = isTextValued(rule.column);
    const QString maybeQuoted = text ? u'\'' + v + u'\'' : v;
    switch (rule.op) {
    case FilterOperator::equals:
        return ref + QStringLiteral(" = ") + maybeQuoted;
    case FilterOperator::notEquals:
        return ref + QStringLiteral(" != ") + maybeQuoted;
    case FilterOperator::contains:
        return ref + QStringLiteral(" ILIKE '%") + v + QStringLiteral("%'");
    case FilterOperator::startsWith:
        return ref + QStringLiteral(" ILIKE '") + v + QStringLiteral("%'");
    case FilterOperator::endsWith:
        return ref + QStringLiteral(" ILIKE '%") + v + u'\'';
    case FilterOperator::greaterThan:
        return ref + QStringLiteral(" > ") + v;
    case FilterOperator::lessThan:
        return ref + QStringLiteral(" < ") + v;
    case FilterOperator::greaterOrEqual:
        return ref + QStringLiteral(" >= ") + v;
    case FilterOperator::lessOrEqual:
        return ref + QStringLiteral(" <= ") + v;
    case FilterOperator::isNull:
        return ref + QStringLiteral(" IS NULL");
    case FilterOperator::isNotNull:
        return ref + QStringLiteral(" IS NOT NULL");
    case FilterOperator::between: {
        const QStringList pieces = v.split(u',');
        // Without a second value the range is shown as typed rather than half a condition.
        if (pieces.size() < 2)
            return ref + QStringLiteral(" BETWEEN ") + v;
        // "1,5" becomes BETWEEN 1 AND 5; pieces after the second are ignored.
        return ref + QStringLiteral(" BETWEEN ") + pieces.at(0) + QStringLiteral(" AND ") +
               pieces.at(1);
    }
    case FilterOperator::inList: {
        if (!text)
            return ref + QStringLiteral(" IN (") + v + u')';
        // For text columns each item gets its own quotes, so a,b becomes IN ('a','b').
        QStringList pieces;
        for (const QString &piece : v.split(u','))
            pieces.append(u'\'' + piece + u'\'');
        return ref + QStringLiteral(" IN (") + pieces.join(u',') + u')';
    }
    }
    return {};
}

// Joins the group's rules and its nested groups with the group's operator. An And group with rules
// a and b and a nested Or group of c and d gives: a AND b AND (c OR d). The result is empty when
// nothing in it is complete.
QString groupExpression(const FilterGroup &group)
{
    QStringList parts;
    for (const FilterRule &rule : group.filters) {
        // A rule still lacking a value is left out, except for the two null tests, which need
        // none. Trimming serves this check only; the value is written as typed.
        if (rule.op == FilterOperator::isNull || rule.op == FilterOperator::isNotNull ||
            !rule.value.trimmed().isEmpty())
            parts.append(whereCondition(rule));
    }
    for (const FilterGroup &sub : group.subGroups) {
        const QString expression = groupExpression(sub);
        // Skipping empty nested groups avoids a bare pair of brackets. The others are bracketed
        // because AND binds tighter than OR.
        if (!expression.isEmpty())
            parts.append(u'(' + expression + u')');
    }
    return parts.join(group.op == GroupOperator::And ? QStringLiteral(" AND ")
                                                     : QStringLiteral(" OR "));
}

QString whereClauseFromGroups(const QList<FilterGroup> &groups)
{
    QStringList parts;
    for (const FilterGroup &group : groups) {
        const QString expression = groupExpression(group);
        if (!expression.isEmpty())
            parts.append(expression);
    }
    // Several top-level groups (only an imported document has them) keep their own operators.
    if (parts.size() > 1)
        for (QString &part : parts)
            part = u'(' + part + u')';
    return parts.join(QStringLiteral(" AND "));
}

QString generateSqlWithWhere(const DatasetQuery &query)
{
    const QString sql = generateSql(query);
    if (!query.mainTable || query.selectedColumns.isEmpty())
        return sql;
    const QString where = whereClauseFromGroups(query.filterGroups);
    // No usable rule means no WHERE at all, rather than the keyword with nothing after it.
    if (where.isEmpty())
        return sql;
    QStringList lines = sql.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // WHERE belongs before grouping and sorting, so the first of these lines marks the spot.
        // Column lines cannot match by their content start as long as they begin with a table
        // alias, SUM( or COUNT(.
        if (line.startsWith(QLatin1String("GROUP BY")) ||
            line.startsWith(QLatin1String("ORDER BY")) || line.startsWith(u';')) {
            lines.insert(i, QStringLiteral("WHERE\n  ") + where);
            // The loop must end here: the insertion moves the matched line to i + 1, where the
            // next pass would match it again and insert without end.
            break;
        }
    }
    return lines.join(u'\n');
}

QString previewSql(const DatasetQuery &query, const DatasetFlavour &flavour)
{
    return flavour.previewHasWhere ? generateSqlWithWhere(query) : generateSql(query);
}

} // namespace intelligence::dataset
