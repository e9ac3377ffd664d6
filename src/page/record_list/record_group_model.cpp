#include "page/record_list/record_group_model.h"

#include "page/record_list/record_list_model.h"

#include <QHash>

namespace recordlist {

RecordGroupModel::RecordGroupModel(GroupOf groupOf, QObject *parent)
    : QAbstractProxyModel(parent)
    , m_groupOf(std::move(groupOf))
{}

bool RecordGroupModel::isHeading(const QModelIndex &index)
{
    return index.data(HeadingRole).toBool();
}

void RecordGroupModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    if (sourceModel())
        sourceModel()->disconnect(this);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Any change of the records may move one into another group: the groups are made again.
        const auto begin = [this] { beginResetModel(); };
        const auto end = [this] {
            regroup();
            endResetModel();
        };
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(source, &QAbstractItemModel::modelReset, this, end);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        connect(source, &QAbstractItemModel::layoutChanged, this, end);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
        connect(source, &QAbstractItemModel::rowsInserted, this, end);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        connect(source, &QAbstractItemModel::rowsRemoved, this, end);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
        connect(source, &QAbstractItemModel::rowsMoved, this, end);
        connect(source, &QAbstractItemModel::dataChanged, this, [this, begin, end] {
            begin();
            end();
        });
    }
    regroup();
    endResetModel();
}

void RecordGroupModel::regroup()
{
    m_rows.clear();
    m_fromSource.clear();
    QAbstractItemModel *source = sourceModel();
    const int count = source ? source->rowCount() : 0;
    // The groups in the order of their first record.
    QList<QString> groups;
    QHash<QString, QList<int>> members;
    for (int row = 0; row < count; ++row) {
        const QJsonObject record =
            source->index(row, 0).data(RecordListModel::RecordRole).toJsonObject();
        const QString group = m_groupOf ? m_groupOf(record) : QString();
        auto found = members.find(group);
        if (found == members.end()) {
            // Records without a group come before every heading.
            if (group.isEmpty())
                groups.prepend(group);
            else
                groups.append(group);
            found = members.insert(group, {});
        }
        found->append(row);
    }
    m_fromSource.fill(-1, count);
    for (const QString &group : std::as_const(groups)) {
        if (!group.isEmpty())
            m_rows.append(Row{.source = -1, .heading = group});
        for (const int row : members.value(group)) {
            m_fromSource[row] = int(m_rows.size());
            m_rows.append(Row{.source = row, .heading = {}});
        }
    }
}

QModelIndex RecordGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_rows.size())
        return {};
    return createIndex(row, column);
}

QModelIndex RecordGroupModel::parent(const QModelIndex &) const
{
    return {};
}

int RecordGroupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordGroupModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex RecordGroupModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= m_rows.size() || !sourceModel())
        return {};
    const int source = m_rows.at(proxyIndex.row()).source;
    return source < 0 ? QModelIndex() : sourceModel()->index(source, proxyIndex.column());
}

QModelIndex RecordGroupModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.row() >= m_fromSource.size())
        return {};
    return index(m_fromSource.at(sourceIndex.row()), sourceIndex.column());
}

QVariant RecordGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    if (row.source >= 0)
        return role == HeadingRole ? QVariant(false) : QAbstractProxyModel::data(index, role);
    if (role == HeadingRole)
        return true;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.heading;
    return {};
}

Qt::ItemFlags RecordGroupModel::flags(const QModelIndex &index) const
{
    if (isHeading(index))
        return Qt::ItemIsEnabled;
    return QAbstractProxyModel::flags(index);
}

} // namespace recordlist
