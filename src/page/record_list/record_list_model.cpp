#include "page/record_list/record_list_model.h"

namespace recordlist {

RecordListModel::RecordListModel(const Descriptor &descriptor, QObject *parent)
    : QAbstractListModel(parent)
    , m_descriptor(descriptor)
    , m_readCard(descriptor.readCard)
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
    if (role < CardRole::subtitle || role > CardRole::ticks || !m_readCard)
        return {};
    const CardContent &content = contentOf(record);
    switch (role) {
    case CardRole::subtitle:
        return content.subtitle;
    case CardRole::accent:
        return content.accent ? QVariant::fromValue(*content.accent) : QVariant();
    case CardRole::badge:
        return content.badge;
    case CardRole::badgeColor:
        return content.badgeColor;
    case CardRole::figures:
        return QVariant::fromValue(content.figures);
    case CardRole::ticks:
        return QVariant::fromValue(content.ticks);
    default:
        return {};
    }
}

void RecordListModel::setCardReader(CardReader reader)
{
    m_readCard = std::move(reader);
    m_cards.clear();
}

const CardContent &RecordListModel::contentOf(const QJsonObject &record) const
{
    const QString id = idOf(record);
    auto found = m_cards.find(id);
    if (found == m_cards.end() || found->first != record)
        found = m_cards.insert(id, {record, m_readCard(record)});
    return found->second;
}

CardContent cardContentOf(const QModelIndex &index)
{
    CardContent content;
    content.subtitle = index.data(CardRole::subtitle).toString();
    if (const QVariant accent = index.data(CardRole::accent); accent.isValid())
        content.accent = accent.value<CardAccent>();
    content.badge = index.data(CardRole::badge).toString();
    content.badgeColor = index.data(CardRole::badgeColor).value<QColor>();
    content.figures = index.data(CardRole::figures).value<QList<Figure>>();
    content.ticks = index.data(CardRole::ticks).value<QList<Tick>>();
    return content;
}

void RecordListModel::setLoaded(const LoadedRecords &records)
{
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    ++m_generation;
    // A load reads its cards afresh.
    m_cards.clear();
    endResetModel();
}

void RecordListModel::relayout()
{
    beginResetModel();
    endResetModel();
}

} // namespace recordlist
