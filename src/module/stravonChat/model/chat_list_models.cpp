#include "module/stravonChat/model/chat_list_models.h"

#include <algorithm>

namespace stravonChat {

// ---- messages ----------------------------------------------------------------------------------

int ChatMessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChatMessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatModel &message = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return message.message;
    case ObjectIdRole:
        return message.objectId;
    case OwnRole:
        return message.sourceUserId == m_ownId;
    case ReadRole:
        return message.targetReaded;
    case AttachmentRole:
        return message.attachmentName();
    default:
        return {};
    }
}

int ChatMessageListModel::rowOf(const QString &objectId) const
{
    const auto found = m_seq.constFind(objectId);
    if (found == m_seq.constEnd())
        return -1;
    return int(*found - m_firstSeq);
}

std::optional<QDateTime> ChatMessageListModel::earliestCreatedAt() const
{
    std::optional<QDateTime> earliest;
    for (const ChatModel &message : m_items) {
        if (!earliest || message.createdAt < *earliest)
            earliest = message.createdAt;
    }
    return earliest;
}

void ChatMessageListModel::rebuildIndex()
{
    m_seq.clear();
    m_seq.reserve(m_items.size());
    m_firstSeq = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!m_items.at(i).objectId.isEmpty())
            m_seq.insert(m_items.at(i).objectId, i);
    }
}

void ChatMessageListModel::setItems(QList<ChatModel> items)
{
    beginResetModel();
    m_items = std::move(items);
    m_sizes = QList<CachedSize>(m_items.size());
    rebuildIndex();
    endResetModel();
}

void ChatMessageListModel::append(const ChatModel &message)
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.append(message);
    m_sizes.append(CachedSize{});
    if (!message.objectId.isEmpty() && !m_seq.contains(message.objectId))
        m_seq.insert(message.objectId, m_firstSeq + row);
    endInsertRows();
}

void ChatMessageListModel::prepend(const QList<ChatModel> &messages)
{
    if (messages.isEmpty())
        return;
    const int count = int(messages.size());
    beginInsertRows({}, 0, count - 1);
    m_items = messages + m_items;
    m_sizes = QList<CachedSize>(count) + m_sizes;
    m_firstSeq -= count;
    for (int i = 0; i < count; ++i) {
        if (!messages.at(i).objectId.isEmpty() && !m_seq.contains(messages.at(i).objectId))
            m_seq.insert(messages.at(i).objectId, m_firstSeq + i);
    }
    endInsertRows();
}

bool ChatMessageListModel::removeById(const QString &objectId)
{
    const int row = rowOf(objectId);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    m_sizes.removeAt(row);
    // Rows below move up: the only change that renumbers, and a rare one.
    rebuildIndex();
    endRemoveRows();
    return true;
}

bool ChatMessageListModel::setReaded(const QString &objectId)
{
    const int row = rowOf(objectId);
    if (row < 0)
        return false;
    if (m_items[row].targetReaded)
        return true;
    m_items[row].targetReaded = true;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ReadRole});
    return true;
}

std::optional<QSize> ChatMessageListModel::cachedSize(int row, int width) const
{
    if (row < 0 || row >= m_sizes.size() || m_sizes.at(row).width != width)
        return std::nullopt;
    return m_sizes.at(row).size;
}

void ChatMessageListModel::cacheSize(int row, int width, QSize size) const
{
    if (row >= 0 && row < m_sizes.size())
        m_sizes[row] = CachedSize{width, size};
}

// ---- partners ----------------------------------------------------------------------------------

int ChatPartnerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChatPartnerListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatPartnerModel &partner = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return partner.nameSurname;
    case PartnerIdRole:
        return partner.partnerId;
    case UnreadRole:
        return partner.unreadCount;
    default:
        return {};
    }
}

void ChatPartnerListModel::reindex(int from, int to)
{
    for (int row = from; row <= to && row < m_items.size(); ++row)
        m_rows.insert(m_items.at(row).partnerId, row);
}

void ChatPartnerListModel::setItems(QList<ChatPartnerModel> items)
{
    beginResetModel();
    m_items.clear();
    m_rows.clear();
    m_items.reserve(items.size());
    for (ChatPartnerModel &partner : items) {
        if (m_rows.contains(partner.partnerId))
            continue;
        m_rows.insert(partner.partnerId, int(m_items.size()));
        m_items.append(std::move(partner));
    }
    endResetModel();
}

void ChatPartnerListModel::prepend(const ChatPartnerModel &partner)
{
    if (const int row = rowOf(partner.partnerId); row >= 0) {
        update(row, partner);
        moveToTop(row);
        return;
    }
    beginInsertRows({}, 0, 0);
    m_items.prepend(partner);
    reindex(0, int(m_items.size()) - 1);
    endInsertRows();
}

void ChatPartnerListModel::update(int row, const ChatPartnerModel &partner)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row] = partner;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ChatPartnerListModel::moveToTop(int row)
{
    if (row <= 0 || row >= m_items.size())
        return;
    beginMoveRows({}, row, row, {}, 0);
    m_items.move(row, 0);
    reindex(0, row);
    endMoveRows();
}

int ChatPartnerListModel::rowOfLastMessage(const QString &objectId) const
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).objectId == objectId)
            return int(row);
    }
    return -1;
}

} // namespace stravonChat
