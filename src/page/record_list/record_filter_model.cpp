#include "page/record_list/record_filter_model.h"

#include "page/record_list/record_list_model.h"

#include <algorithm>

namespace recordlist {

bool asServed(const QJsonObject &, const QJsonObject &)
{
    return false;
}

namespace {

//! True when `sort` is the server's own order (`asServed`): nothing to sort.
bool keepsServedOrder(const std::function<bool(const QJsonObject &, const QJsonObject &)> &sort)
{
    using Order = bool (*)(const QJsonObject &, const QJsonObject &);
    const Order *order = sort.target<Order>();
    return order && *order == &asServed;
}

} // namespace

RecordFilterModel::RecordFilterModel(const Descriptor &descriptor, RecordListModel *records,
                                     QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_descriptor(descriptor)
    , m_records(records)
{
    setSourceModel(records);
    // Sorted once and again after every change of the records; equal ones keep their order. In
    // the server's order the rows stay as loaded, unsorted.
    if (!keepsServedOrder(descriptor.sort))
        sort(0);
}

const QString &RecordFilterModel::keyOf(int row) const
{
    const QList<QJsonObject> &records = m_records->records();
    if (m_keysOf != m_records->generation()) {
        m_keysOf = m_records->generation();
        m_keys.clear();
        m_keys.reserve(records.size());
        for (const QJsonObject &record : records)
            m_keys.append(sortKey(nameOf(m_descriptor, record)));
    }
    return m_keys.at(row);
}

QJsonObject RecordFilterModel::record(int row) const
{
    return data(index(row, 0), RecordListModel::RecordRole).toJsonObject();
}

QList<QJsonObject> RecordFilterModel::records() const
{
    QList<QJsonObject> shown;
    shown.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        shown.append(record(row));
    return shown;
}

void RecordFilterModel::relayout()
{
    m_records->relayout();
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
    sift();
}

void RecordFilterModel::setFilter(const QString &key, std::optional<QString> value)
{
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
    m_search.clear();
    m_chosen.clear();
    sift();
}

void RecordFilterModel::sift()
{
    invalidateFilter();
    emit siftChanged();
}

bool RecordFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_search.isEmpty() && m_chosen.isEmpty())
        return true;
    const QJsonObject record = m_records->index(sourceRow, 0, sourceParent)
                                   .data(RecordListModel::RecordRole)
                                   .toJsonObject();
    if (!m_search.isEmpty() &&
        !(m_rule ? m_rule(record, m_search)
                 : nameOf(m_descriptor, record).toLower().contains(m_search.toLower())))
        return false;
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [this, &record](const Filter &filter) {
        const auto value = m_chosen.constFind(filter.key);
        return value == m_chosen.cend() || !filter.matches || filter.matches(record, *value);
    });
}

bool RecordFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_descriptor.sort) {
        const QList<QJsonObject> &records = m_records->records();
        const QJsonObject &a = records.at(left.row());
        const QJsonObject &b = records.at(right.row());
        if (m_descriptor.sort(a, b))
            return true;
        if (m_descriptor.sort(b, a))
            return false;
    } else if (const int order = keyOf(left.row()).compare(keyOf(right.row())); order != 0) {
        return order < 0;
    }
    // Equal ones by their place in the load: a record a search or a choice lets through again
    // goes back between its neighbours, not after them.
    return left.row() < right.row();
}

} // namespace recordlist
