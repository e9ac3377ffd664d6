#pragma once

// The query as SQL text for a person to read and copy. Display only: running sends the
// document, and the server builds its own statement from it.

#include "module/intelligence/public/dataset/dataset_model.h"

#include <QString>

namespace intelligence::dataset {

//! SELECT, FROM, JOIN, GROUP BY and ORDER BY; "-- Lütfen tablo ve kolon seçin" without a main
//! table or a selected column.
QString generateSql(const DatasetQuery &query);
//! One JOIN line (with its line break).
QString buildJoinClause(const JoinRule &join, const TableSchema &mainTable);
//! The top-level groups' conditions joined by " AND "; empty when no rule contributes.
QString whereClauseFromGroups(const QList<FilterGroup> &groups);
//! A group's condition: its rules (those with a value, and the two null tests) and nested
//! groups in parentheses, joined by its operator; empty when nothing contributes.
QString groupExpression(const FilterGroup &group);
//! One rule's condition, its value as typed.
QString whereCondition(const FilterRule &rule);
//! generateSql with the WHERE part before GROUP BY, ORDER BY or the closing ";".
QString generateSqlWithWhere(const DatasetQuery &query);
//! The preview the flavour shows: with the WHERE part or without.
QString previewSql(const DatasetQuery &query, const DatasetFlavour &flavour);

} // namespace intelligence::dataset
