/*
 * Keeps the ordered list of column keys and widths and converts it to and from its stored JSON
 * form. The order carries meaning: set leaves an entry in its place, rename moves it to the end,
 * and readWidths takes the order from the caller because a parsed QJsonObject sorts its keys.
 * Selecting a column goes through updateColumnSize, which leaves a width that is already there
 * alone.
 */
#include "module/intelligence/public/dataset/dataset_widths.h"

#include "core/model/json_key_order.h"
#include "module/intelligence/public/dataset/dataset_model.h"
#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QJsonObject>

namespace intelligence::dataset {

namespace {

constexpr double kDefaultWidth = 200;
constexpr double kBooleanWidth = 50;

} // namespace

bool WidthTable::contains(const QString &key) const
{
    return value(key).has_value();
}

std::optional<report::TableSize> WidthTable::value(const QString &key) const
{
    for (const Entry &entry : m_entries)
        if (entry.first == key)
            return entry.second;
    return std::nullopt;
}

void WidthTable::set(const QString &key, const report::TableSize &size)
{
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = size;
            return;
        }
    }
    m_entries.append({key, size});
}

void WidthTable::remove(const QString &key)
{
    m_entries.removeIf([&](const Entry &entry) { return entry.first == key; });
}

void WidthTable::rename(const QString &from, const QString &to)
{
    // Copied before the removals below, which destroy the entry. An unknown `from` leaves the
    // table as it is, an entry under `to` included.
    const std::optional<report::TableSize> size = value(from);
    if (!size)
        return;
    remove(from);
    // Drops an entry that already has the new name, so that the append keeps one entry per key.
    remove(to);
    m_entries.append({to, *size});
}

QStringList WidthTable::keys() const
{
    QStringList keys;
    for (const Entry &entry : m_entries)
        keys.append(entry.first);
    return keys;
}

report::TableSize defaultColumnSize(const ColumnSchema &column)
{
    return report::TableSize(isBooleanType(column.type) ? kBooleanWidth : kDefaultWidth);
}

void updateColumnSize(WidthTable &table, const SelectedColumn &column, bool selected)
{
    const QString key = columnKey(column);
    if (!selected)
        table.remove(key);
    else if (!table.contains(key))
        table.set(key, defaultColumnSize(column.column));
}

WidthTable initializeColumnSizes(const QList<SelectedColumn> &selected)
{
    WidthTable table;
    // Going through updateColumnSize lets the first column win a shared key: a boolean and then a
    // text column under one alias leave 50.
    for (const SelectedColumn &column : selected)
        updateColumnSize(table, column, true);
    return table;
}

core::OrderedJsonObject widthsToJson(const WidthTable &table)
{
    core::OrderedJsonObject sizes;
    for (const WidthTable::Entry &entry : table.entries()) {
        core::OrderedJsonObject size;
        // A flexible column is written with "size" 0, and readWidths gives it back as 0, not as
        // the default.
        size.insert(QStringLiteral("size"), entry.second.width);
        size.insert(QStringLiteral("minSize"),
                    entry.second.minSize ? QJsonValue(*entry.second.minSize) : QJsonValue());
        sizes.insert(entry.first, size);
    }
    return sizes;
}

WidthRead readWidths(const QJsonValue &columnSizes, const QStringList &order)
{
    // No stored widths is a success with an empty table; nullopt stands for bad input, and a
    // single bad member rejects the whole object.
    if (columnSizes.isUndefined() || columnSizes.isNull())
        return {WidthTable(), {}};
    if (!columnSizes.isObject())
        return {std::nullopt, QStringLiteral("columnSizes bir nesne değil")};
    const QJsonObject members = columnSizes.toObject();
    WidthTable table;
    for (const QString &key : core::inKeyOrder(members.keys(), order)) {
        const QJsonValue member = members.value(key);
        if (!member.isObject())
            return {std::nullopt,
                    QStringLiteral("columnSizes.") + key + QStringLiteral(" bir nesne değil")};
        const QJsonValue size = member.toObject().value(QStringLiteral("size"));
        const QJsonValue minSize = member.toObject().value(QStringLiteral("minSize"));
        const bool sizeGiven = !size.isUndefined() && !size.isNull();
        const bool minGiven = !minSize.isUndefined() && !minSize.isNull();
        // A number written as text, such as "120", is refused and not converted.
        if ((sizeGiven && !size.isDouble()) || (minGiven && !minSize.isDouble()))
            return {std::nullopt,
                    QStringLiteral("columnSizes.") + key + QStringLiteral(" bir sayı değil")};
        table.set(key, report::TableSize(sizeGiven ? size.toDouble() : kDefaultWidth,
                                         minGiven ? std::optional<double>(minSize.toDouble())
                                                  : std::nullopt));
    }
    return {table, {}};
}

} // namespace intelligence::dataset
