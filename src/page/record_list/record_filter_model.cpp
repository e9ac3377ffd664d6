/*
 * Stands between the records and their view, deciding which rows show and in what order. Each
 * setter stores its part of the sift and then has the proxy test the source rows again through
 * `filterAcceptsRow`. Sorting reads the source model directly, so proxy rows match source rows
 * only in the served order with nothing sifted.
 */
#include "page/record_list/record_filter_model.h"

#include "page/record_list/record_list_model.h"

#include <algorithm>

namespace recordlist {

RecordFilterModel::RecordFilterModel(const Descriptor &descriptor, RecordListModel *records,
                                     QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_descriptor(descriptor)
    , m_records(records)
{
    setSourceModel(records);
    setSortRole(RecordListModel::SortKeyRole);
    // The server's order is no sorted column at all: each card stands on its record's row.
    if (!m_descriptor.sort.keepsServedOrder())
        sort(0, Qt::AscendingOrder);
}

bool RecordFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    // Asking `sifts()` first spares fetching each record while nothing is searched or chosen.
    return !sifts() || accepts(m_records->record(sourceRow));
}

bool RecordFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The proxy hands over source indexes, so these rows address `m_records` without mapping.
    const int a = left.row();
    const int b = right.row();
    // The rule is asked both ways, since a single false may mean "after" or "equal". Equal records
    // at source rows 2 and 5 fall through to 2 < 5.
    if (const CardOrder::Before &before = m_descriptor.sort.rule()) {
        const QJsonObject first = m_records->record(a);
        const QJsonObject second = m_records->record(b);
        if (before(first, second))
            return true;
        if (before(second, first))
            return false;
    } else {
        const int order = QString::compare(m_records->sortKeyAt(a), m_records->sortKeyAt(b));
        if (order != 0)
            return order < 0;
    }
    // Equal ones as the server gave them, also for a record that comes back after a search.
    return a < b;
}

QJsonObject RecordFilterModel::record(int row) const
{
    // A row outside the shown ones maps to an invalid index and gives an empty object.
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? m_records->record(source.row()) : QJsonObject();
}

QList<QJsonObject> RecordFilterModel::records() const
{
    if (m_descriptor.sort.keepsServedOrder() && !sifts())
        return m_records->records();
    QList<QJsonObject> shown;
    const int count = rowCount();
    shown.reserve(count);
    for (int row = 0; row < count; ++row)
        shown.append(record(row));
    return shown;
}

bool RecordFilterModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                 const QModelIndex &destinationParent, int destinationChild)
{
    if (!m_descriptor.sort.keepsServedOrder() || sifts() || sourceParent.isValid() ||
        destinationParent.isValid())
        return false;
    // Row numbers pass through unmapped, which the check above allows. With a search showing only
    // source rows 1 and 4, shown row 1 would be source row 4.
    return m_records->moveRows({}, sourceRow, count, {}, destinationChild);
}

void RecordFilterModel::setSearchRule(SearchRule rule)
{
    m_rule = std::move(rule);
    sift();
}

void RecordFilterModel::setFilters(QList<Filter> filters)
{
    m_filters = std::move(filters);
    sift();
}

void RecordFilterModel::search(const QString &text)
{
    m_search = text;
    m_searchLower = text.toLower();
    sift();
}

void RecordFilterModel::setFilter(const QString &key, std::optional<QString> value)
{
    // An empty string is still a choice and keeps `sifts()` true; only `nullopt` removes the key.
    if (value)
        m_chosen.insert(key, *value);
    else
        m_chosen.remove(key);
    sift();
}

std::optional<QString> RecordFilterModel::filterValue(const QString &key) const
{
    const auto chosen = m_chosen.constFind(key);
    return chosen == m_chosen.cend() ? std::nullopt : std::optional<QString>(*chosen);
}

void RecordFilterModel::clearFilters()
{
    // Everything is cleared before the one `sift()`, so `siftChanged` is emitted once.
    m_search.clear();
    m_searchLower.clear();
    m_chosen.clear();
    sift();
}

void RecordFilterModel::sift()
{
    // The rows the sift hides go and the ones it lets through come back: no reset.
    invalidateFilter();
    emit siftChanged();
}

bool RecordFilterModel::accepts(const QJsonObject &record) const
{
    // A page's rule gets the text as typed; the name comparison uses the lower-case copy.
    if (!m_search.isEmpty() &&
        !(m_rule ? m_rule(record, m_search)
                 : m_descriptor.nameOf(record).toLower().contains(m_searchLower)))
        return false;
    // Filters combine with "and": a record must pass each one that has both a choice and a
    // `matches`. The others let it through.
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [this, &record](const Filter &filter) {
        const auto value = m_chosen.constFind(filter.key);
        return value == m_chosen.cend() || !filter.matches || filter.matches(record, *value);
    });
}

} // namespace recordlist
