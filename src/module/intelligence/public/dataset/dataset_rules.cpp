/*
 * Classes server types by substring, maps the enumerations to their wire names and back, and
 * builds the names a query needs: column keys, join ids, table aliases and column aliases. Both
 * directions of the operator names read one table, and both directions of the join names one
 * array; the positions in them must equal the enumerators' values. uniqueJoinId makes the id that
 * joinTableAlias folds and that autoAlias cuts back to its column part, so these three depend on
 * the same id shape.
 */
#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QRegularExpression>
#include <array>

namespace intelligence::dataset {

namespace {

struct OperatorEntry
{
    FilterOperator op;
    const char *name;
    const char *label;
};

// In the order of FilterOperator: the wire name and the label the lists show.
const std::array<OperatorEntry, 13> &operatorTable()
{
    static const std::array<OperatorEntry, 13> table{{
        {FilterOperator::equals, "equals", "Eşittir (=)"},
        {FilterOperator::notEquals, "notEquals", "Eşit Değil (!=)"},
        {FilterOperator::contains, "contains", "İçerir (LIKE)"},
        {FilterOperator::startsWith, "startsWith", "İle Başlar"},
        {FilterOperator::endsWith, "endsWith", "İle Biter"},
        {FilterOperator::greaterThan, "greaterThan", "Büyüktür (>)"},
        {FilterOperator::lessThan, "lessThan", "Küçüktür (<)"},
        {FilterOperator::greaterOrEqual, "greaterOrEqual", "Büyük/Eşit (>=)"},
        {FilterOperator::lessOrEqual, "lessOrEqual", "Küçük/Eşit (<=)"},
        {FilterOperator::isNull, "isNull", "Boş (NULL)"},
        {FilterOperator::isNotNull, "isNotNull", "Boş Değil (NOT NULL)"},
        {FilterOperator::between, "between", "Aralık (BETWEEN)"},
        {FilterOperator::inList, "inList", "Liste İçinde (IN)"},
    }};
    return table;
}

// The position is the JoinType value: joinTypeName indexes with it and joinTypeFromName casts the
// index back, so a reordered entry would change what each name means.
const std::array<const char *, 4> kJoinTypeNames{"inner", "left", "right", "full"};

bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts)
        if (text.contains(QLatin1String(part)))
            return true;
    return false;
}

} // namespace

bool isNumericType(const QString &type)
{
    return containsAny(type, {"double", "integer", "numeric", "decimal"});
}

bool isDateType(const QString &type)
{
    return containsAny(type, {"date", "timestamp"});
}

bool isBooleanType(const QString &type)
{
    return type.contains(QLatin1String("bool"));
}

TypeMark typeMark(const QString &type)
{
    if (isNumericType(type))
        return {QStringLiteral("numbers"), QColor(0xFF, 0x70, 0x43)};
    if (isBooleanType(type))
        return {QStringLiteral("check_box"), QColor(0x26, 0xA6, 0x9A)};
    if (isDateType(type))
        return {QStringLiteral("calendar_today"), QColor(0x5C, 0x6B, 0xC0)};
    return {QStringLiteral("text_fields"), QColor(0x60, 0x7D, 0x8B)};
}

QList<FilterOperator> availableOperators(const ColumnSchema &column)
{
    using enum FilterOperator;
    if (isBooleanType(column.type))
        return {equals, notEquals, isNull, isNotNull};
    if (isDateType(column.type) || isNumericType(column.type))
        return {equals,      notEquals, greaterThan, lessThan, greaterOrEqual,
                lessOrEqual, between,   isNull,      isNotNull};
    // Other types get the whole table in its order, so a row added there is offered here too; the
    // two shorter lists above must be extended by hand.
    QList<FilterOperator> all;
    for (const OperatorEntry &entry : operatorTable())
        all.append(entry.op);
    return all;
}

QString operatorLabel(FilterOperator op)
{
    // at() throws std::out_of_range for a value without a row, while a row in the wrong place
    // would quietly show another operator's label.
    return QString::fromUtf8(operatorTable().at(size_t(op)).label);
}

QString operatorName(FilterOperator op)
{
    return QString::fromLatin1(operatorTable().at(size_t(op)).name);
}

std::optional<FilterOperator> operatorFromName(const QString &name)
{
    for (const OperatorEntry &entry : operatorTable())
        if (name == QLatin1String(entry.name))
            return entry.op;
    return std::nullopt;
}

QString joinTypeName(JoinType type)
{
    return QString::fromLatin1(kJoinTypeNames.at(size_t(type)));
}

// An exact, case-sensitive match, unlike groupOperatorFromName: "INNER" gives nullopt.
std::optional<JoinType> joinTypeFromName(const QString &name)
{
    for (size_t i = 0; i < kJoinTypeNames.size(); ++i)
        if (name == QLatin1String(kJoinTypeNames.at(i)))
            return JoinType(i);
    return std::nullopt;
}

QString groupOperatorName(GroupOperator op)
{
    return op == GroupOperator::And ? QStringLiteral("and") : QStringLiteral("or");
}

std::optional<GroupOperator> groupOperatorFromName(const QString &name)
{
    if (name.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
        return GroupOperator::And;
    if (name.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
        return GroupOperator::Or;
    return std::nullopt;
}

QString columnKey(const SelectedColumn &column)
{
    if (column.alias)
        return *column.alias;
    return column.table.table + u'.' + column.column.name;
}

QString foldName(const QString &text)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9_]"));
    static const QRegularExpression runs(QStringLiteral("_+"));
    // Unicode lowers a dotted capital İ to i and a combining dot; the dot is dropped, so İ folds
    // to i as I does.
    QString folded = text.toLower().remove(QChar(0x0307));
    // These letters must be folded before the catch-all below, which would turn each into "_":
    // "Şube Adı" ends as "sube_adi".
    folded.replace(QChar(0x00E7), u'c')
        .replace(QChar(0x011F), u'g')
        .replace(QChar(0x0131), u'i')
        .replace(QChar(0x00F6), u'o')
        .replace(QChar(0x015F), u's')
        .replace(QChar(0x00FC), u'u');
    folded.replace(other, QStringLiteral("_"));
    // Runs last, since the replacement above can create new runs; underscores already in the text
    // collapse too, so the join id "owner__User" folds to "owner_user".
    folded.replace(runs, QStringLiteral("_"));
    return folded;
}

QString uniqueJoinId(const ColumnSchema &leftColumn, const TableSchema &joined,
                     const QList<JoinRule> &joins)
{
    const QString base = leftColumn.name + u'_' + joined.table;
    // Counts joins by the joined table alone, whichever column they go through.
    qsizetype count = 0;
    for (const JoinRule &join : joins)
        if (join.table.table == joined.table)
            ++count;
    const auto taken = [&](const QString &id) {
        for (const JoinRule &join : joins)
            if (join.joinId == id)
                return true;
        return false;
    };
    // With one "_User" join present, a join from "owner" gets "owner__User_1". If that id is the
    // only one left after a removal, the count is 1 again, the id is taken, and the loop moves on
    // to "owner__User_2".
    QString id = count > 0 ? base + u'_' + QString::number(count) : base;
    // After a removal the count can name an id another join still has.
    while (taken(id))
        id = base + u'_' + QString::number(++count);
    return id;
}

QString joinTableAlias(const QString &joinId)
{
    return QStringLiteral("t_") + foldName(joinId);
}

QString autoAlias(const ColumnSchema &column, const QString &tableName,
                  const std::optional<QString> &joinId, const QList<SelectedColumn> &selected,
                  const std::optional<TableSchema> &mainTable)
{
    // Compares column names, not aliases: a selected "name" from another table also puts a prefix
    // on the main table's "name".
    bool nameTaken = false;
    for (const SelectedColumn &other : selected)
        if (other.column.name == column.name)
            nameTaken = true;
    if (!nameTaken && mainTable && tableName == mainTable->table)
        return column.name;
    QString prefix;
    if (joinId) {
        // For the id "owner__User_1" and the table "_User" the text sought is "__User", found at
        // 5, so the prefix is "owner" and the column "name" becomes "owner_name"; the count goes
        // with the rest. An id without that text is used whole.
        const qsizetype cut = joinId->indexOf(u'_' + tableName);
        prefix = cut >= 0 ? joinId->left(cut) : *joinId;
    } else {
        // The table's own name is folded only when no main table is set.
        prefix = foldName(mainTable ? mainTable->label() : tableName);
    }
    return prefix + u'_' + column.name;
}

} // namespace intelligence::dataset
