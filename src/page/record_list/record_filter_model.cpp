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
    : QAbstractProxyModel(parent)
    , m_descriptor(descriptor)
    , m_records(records)
{
    QAbstractProxyModel::setSourceModel(records);
    // Every change of the records works the shown rows out again, behind one reset: the
    // records' model only ever resets, and a relayout keeps the rows as they are.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] {
        resift();
        endResetModel();
    };
    const auto changed = [this] { reworkRows(); };
    connect(records, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(records, &QAbstractItemModel::modelReset, this, end);
    connect(records, &QAbstractItemModel::layoutChanged, this, changed);
    connect(records, &QAbstractItemModel::rowsInserted, this, changed);
    connect(records, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(records, &QAbstractItemModel::rowsMoved, this, changed);
    connect(records, &QAbstractItemModel::dataChanged, this, changed);
    resift();
}

void RecordFilterModel::resift()
{
    const quint64 generation = m_records->generation();
    if (m_rowsOf == generation)
        return;
    m_rowsOf = generation;
    m_fromSource.clear();
    m_fromSourceMade = false;
    m_rows.clear();
    const bool sifted = !m_search.isEmpty() || !m_chosen.isEmpty();
    const bool sorted = !keepsServedOrder(m_descriptor.sort);
    m_asLoaded = !sifted && !sorted;
    if (m_asLoaded) {
        // Nothing to sift or sort: the records stand as loaded, each read when its card is
        // asked for.
        m_count = m_records->rowCount();
        return;
    }
    const QList<QJsonObject> &records = m_records->records();
    m_rows.reserve(records.size());
    for (int row = 0; row < int(records.size()); ++row) {
        if (!sifted || accepts(records.at(row)))
            m_rows.append(row);
    }
    // Equal ones keep their place in the load: a record a search or a choice lets through
    // again goes back between its neighbours, not after them.
    if (sorted)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [this](int a, int b) { return before(a, b); });
    m_count = m_rows.size();
}

int RecordFilterModel::sourceRow(int row) const
{
    if (row < 0 || row >= m_count)
        return -1;
    const int source = m_asLoaded ? row : m_rows.at(row);
    return source < m_records->rowCount() ? source : -1;
}

QModelIndex RecordFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_count)
        return {};
    return createIndex(row, column);
}

QModelIndex RecordFilterModel::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex RecordFilterModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int RecordFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

int RecordFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool RecordFilterModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && m_count > 0;
}

QModelIndex RecordFilterModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    const int source = sourceRow(proxyIndex.row());
    return source < 0 ? QModelIndex() : m_records->index(source, proxyIndex.column());
}

QModelIndex RecordFilterModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_records)
        return {};
    const int source = sourceIndex.row();
    if (m_asLoaded)
        return index(source, sourceIndex.column());
    if (!m_fromSourceMade) {
        m_fromSourceMade = true;
        m_fromSource.fill(-1, m_records->rowCount());
        for (int row = 0; row < int(m_rows.size()); ++row) {
            if (m_rows.at(row) < m_fromSource.size())
                m_fromSource[m_rows.at(row)] = row;
        }
    }
    return index(int(m_fromSource.value(source, -1)), sourceIndex.column());
}

const QString &RecordFilterModel::keyOf(int row) const
{
    const QList<QJsonObject> &records = m_records->records();
    if (m_keysOf != m_records->generation()) {
        m_keysOf = m_records->generation();
        m_keys.clear();
        m_keys.reserve(records.size());
        for (const QJsonObject &record : records)
            m_keys.append(sortKey(m_descriptor.nameOf(record)));
    }
    return m_keys.at(row);
}

QJsonObject RecordFilterModel::record(int row) const
{
    const int source = sourceRow(row);
    return source < 0 ? QJsonObject() : m_records->record(source);
}

QList<QJsonObject> RecordFilterModel::records() const
{
    if (m_asLoaded && m_count == m_records->rowCount())
        return m_records->records();
    QList<QJsonObject> shown;
    shown.reserve(m_count);
    for (int row = 0; row < m_count; ++row)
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
    m_searchLower = text.toLower();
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
    m_searchLower.clear();
    m_chosen.clear();
    sift();
}

void RecordFilterModel::reworkRows()
{
    beginResetModel();
    m_rowsOf.reset();
    resift();
    endResetModel();
}

void RecordFilterModel::sift()
{
    reworkRows();
    emit siftChanged();
}

bool RecordFilterModel::accepts(const QJsonObject &record) const
{
    if (!m_search.isEmpty() &&
        !(m_rule ? m_rule(record, m_search)
                 : m_descriptor.nameOf(record).toLower().contains(m_searchLower)))
        return false;
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [this, &record](const Filter &filter) {
        const auto value = m_chosen.constFind(filter.key);
        return value == m_chosen.cend() || !filter.matches || filter.matches(record, *value);
    });
}

bool RecordFilterModel::before(int a, int b) const
{
    if (m_descriptor.sort) {
        const QList<QJsonObject> &records = m_records->records();
        return m_descriptor.sort(records.at(a), records.at(b));
    }
    return keyOf(a) < keyOf(b);
}

} // namespace recordlist
