#pragma once

// The width table: the report width of every selected column, under its column key, in the
// order the columns were added. It travels with a saved or exported document as "columnSizes"
// and decides the report's columns and their order.

#include "core/model/ordered_json.h"
#include "report/model/report_table_size.h"

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace intelligence::dataset {

struct ColumnSchema;
struct SelectedColumn;

//! Column key → width, in insertion order; one entry per key.
class WidthTable
{
public:
    using Entry = QPair<QString, report::TableSize>;

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString &key) const;
    std::optional<report::TableSize> value(const QString &key) const;
    //! Appends the key, or changes its width where it stands.
    void set(const QString &key, const report::TableSize &size);
    void remove(const QString &key);
    //! Moves the entry of `from` to the end under `to` (an alias renamed).
    void rename(const QString &from, const QString &to);
    void clear() { m_entries.clear(); }
    QStringList keys() const;

    friend bool operator==(const WidthTable &, const WidthTable &) = default;

private:
    QList<Entry> m_entries;
};

//! 50 for a boolean column ("bool" in its type), else 200; always fixed.
report::TableSize defaultColumnSize(const ColumnSchema &column);
//! Selected (`selected` true): the column's key gets the default width unless it has one;
//! removed: the key's entry goes.
void updateColumnSize(WidthTable &table, const SelectedColumn &column, bool selected);
//! The default width for every selected column in list order; a key shared by two columns
//! keeps the first one's.
WidthTable initializeColumnSizes(const QList<SelectedColumn> &selected);

//! The stored form: key → {"size", "minSize" (null when absent)}, in the table's order.
core::OrderedJsonObject widthsToJson(const WidthTable &table);

//! Reads a stored "columnSizes" (an object; absent or null reads as none). `order` is the
//! members' order as the text writes them (core::jsonKeyOrder); members it does not name follow.
//! A missing or null "size" is 200, a missing or null "minSize" none. Not an object, a member
//! that is no object, or a "size"/"minSize" that is no number: none, with the reason in `error`.
struct WidthRead
{
    std::optional<WidthTable> table;
    QString error;
};
WidthRead readWidths(const QJsonValue &columnSizes, const QStringList &order = {});

} // namespace intelligence::dataset
