#include "page/record_list/record_list_model.h"

namespace recordlist {

RecordListModel::RecordListModel(const Descriptor &descriptor, QObject *parent)
    : QAbstractListModel(parent)
    , m_descriptor(descriptor)
{}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject record = m_records.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_descriptor.nameOf(record);
    if (role == IdRole)
        return idOf(record);
    if (role == RecordRole)
        return record;
    return {};
}

void RecordListModel::setLoaded(const LoadedRecords &records)
{
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    ++m_generation;
    endResetModel();
}

void RecordListModel::relayout()
{
    beginResetModel();
    endResetModel();
}

} // namespace recordlist
