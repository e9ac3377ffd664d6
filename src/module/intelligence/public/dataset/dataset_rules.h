#pragma once

// The builder's small rules: how a column's server type is classed, which operators it offers
// and their labels, the wire names of the enumerations, a selected column's key, and how
// aliases and join ids are made. Pure functions of their arguments.

#include "module/intelligence/public/dataset/dataset_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace intelligence::dataset {

//! Case-sensitive substring tests on the type name as the server sends it.
bool isNumericType(const QString &type);
bool isDateType(const QString &type);
bool isBooleanType(const QString &type);

//! A column type's mark in the builder: a Material icon name and a colour (numeric, boolean,
//! date, else text, tested in that order).
struct TypeMark
{
    QString icon;
    QColor colour;
};
TypeMark typeMark(const QString &type);

//! The operators a column offers: 4 for a boolean, 9 for a date or number, else all 13.
QList<FilterOperator> availableOperators(const ColumnSchema &column);
//! "Eşittir (=)", ... as the operator lists show them.
QString operatorLabel(FilterOperator op);

//! Wire names: the enumerations' value names.
QString operatorName(FilterOperator op);
std::optional<FilterOperator> operatorFromName(const QString &name);
QString joinTypeName(JoinType type);
std::optional<JoinType> joinTypeFromName(const QString &name);
QString groupOperatorName(GroupOperator op);
//! "and" or "or", in any case.
std::optional<GroupOperator> groupOperatorFromName(const QString &name);

//! The key of a selected column's width and settings: its alias when it has one (also an empty
//! one), else the table's name, a point and the column's name.
QString columnKey(const SelectedColumn &column);

//! Lower case (a capital I is i), Turkish letters folded, anything but a-z, 0-9 and "_" made
//! "_", runs of "_" collapsed: "Gelir  -  Gider" is "gelir_gider".
QString foldName(const QString &text);

//! The id of a new join through `leftColumn` to `joined`: the column's name, "_" and the
//! table's; a further join of the same table adds "_" and the count of its joins, raised until
//! no current join has the id.
QString uniqueJoinId(const ColumnSchema &leftColumn, const TableSchema &joined,
                     const QList<JoinRule> &joins);
//! "t_" and the folded join id.
QString joinTableAlias(const QString &joinId);
//! The alias a newly selected column gets: its plain name when no selected column has that
//! name and it comes from the main table; else a prefix (the join id's part before "_" and the
//! table name, or the folded main table label), "_" and its name.
QString autoAlias(const ColumnSchema &column, const QString &tableName,
                  const std::optional<QString> &joinId, const QList<SelectedColumn> &selected,
                  const std::optional<TableSchema> &mainTable);

} // namespace intelligence::dataset
