/*
 * Holds the rows of a conversation and of the partner list for Qt views, arranged so that growth
 * at the top does not renumber the rows below. A message id maps to a sequence number, and its row
 * is that number minus m_firstSeq. A partner stays in a fixed slot, and the slot has a place on a
 * line with free room at its start; its row is the number of taken places before it, summed by a
 * Fenwick tree. Rows are added, removed and moved between Qt's begin and end calls, with the
 * lookup structures brought up to date before the end call.
 */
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

// With m_firstSeq at -20, a message numbered 5 is in row 25. Messages without an id are not
// indexed, so an empty id gives -1.
int ChatMessageListModel::rowOf(const QString &objectId) const
{
    const auto found = m_seq.constFind(objectId);
    if (found == m_seq.constEnd())
        return -1;
    return int(*found - m_firstSeq);
}

// Looks at every row instead of relying on their order; an empty list gives no date.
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
        // If an id occurs twice, the later row wins here, as insert replaces the entry.
        if (!m_items.at(i).objectId.isEmpty())
            m_seq.insert(m_items.at(i).objectId, i);
    }
}

void ChatMessageListModel::setItems(QList<ChatModel> items)
{
    beginResetModel();
    m_items = std::move(items);
    // m_sizes runs parallel to m_items, one entry per row, so whatever adds or removes a row must
    // change both.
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
    // An id already known keeps its existing entry, though the message still gets a row of its
    // own.
    if (!message.objectId.isEmpty() && !m_seq.contains(message.objectId))
        m_seq.insert(message.objectId, m_firstSeq + row);
    endInsertRows();
}

// Takes the messages in row order: the first one becomes row 0.
void ChatMessageListModel::prepend(const QList<ChatModel> &messages)
{
    if (messages.isEmpty())
        return;
    const int count = int(messages.size());
    beginInsertRows({}, 0, count - 1);
    m_items = messages + m_items;
    m_sizes = QList<CachedSize>(count) + m_sizes;
    // Lowering the base shifts all old rows at once. With 20 new messages and a base of 0, the
    // base becomes -20, the new ones take -20 to -1, and the old first message, still numbered 0,
    // is now in row 20.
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

// False means that the id is unknown. A message already read gives true without a signal, so views
// do not repaint for nothing.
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

// A size holds for one width only; after the view's width changes, each row misses until it is
// cached again.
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

namespace {
//! Room left before the first row for new tops; at least this much, or as much as there are rows.
constexpr int kMinTopRoom = 1024;
} // namespace

int ChatPartnerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ChatPartnerListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatPartnerModel &partner = at(index.row());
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

// Places count from 0 and the tree from 1. In a tree of 9 entries, place 4 updates the entries 5,
// 6 and 8, the ones whose ranges include it.
void ChatPartnerListModel::mark(int place, int delta)
{
    for (int i = place + 1; i < int(m_tree.size()); i += i & -i)
        m_tree[i] += delta;
}

// Leaves out `place` itself, so for a taken place the result is its row. Place 5 adds the entries
// 5 and 4, which together cover places 0 to 4.
int ChatPartnerListModel::countBefore(int place) const
{
    int count = 0;
    for (int i = place; i > 0; i -= i & -i)
        count += m_tree[i];
    return count;
}

int ChatPartnerListModel::placeOfRow(int row) const
{
    // The place whose count of taken places up to it is row + 1 (binary lifting).
    int place = 0;
    int remaining = row + 1;
    int step = 1;
    // Starts at the largest power of two inside the tree. With two partners the tree has 1027
    // entries and the step is 1024: for row 0 the first jump passes 1024 empty places, the smaller
    // steps all fail, and place 1024 is the answer.
    while (step * 2 < int(m_tree.size()))
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = place + step;
        // The strict comparison stops just before the place that completes the count; accepting
        // equality would run past it.
        if (next < int(m_tree.size()) && m_tree[next] < remaining) {
            place = next;
            remaining -= m_tree[next];
        }
    }
    return place; // 0-based: the tree's index place + 1 holds it
}

// The reference points into m_slots, so use it before the model changes again. The range is a
// precondition, checked only by the assertion.
const ChatPartnerModel &ChatPartnerListModel::at(int row) const
{
    Q_ASSERT(row >= 0 && row < m_count);
    return m_slots[m_slotAtPlace[placeOfRow(row)]];
}

int ChatPartnerListModel::rowOf(const QString &partnerId) const
{
    const auto found = m_slotOf.constFind(partnerId);
    if (found == m_slotOf.constEnd())
        return -1;
    return countBefore(m_placeOfSlot[*found]);
}

QList<ChatPartnerModel> ChatPartnerListModel::items() const
{
    QList<ChatPartnerModel> rows;
    rows.reserve(m_count);
    // Places run from top to bottom, so this walk yields row order; -1 marks an empty place.
    for (const int slot : m_slotAtPlace) {
        if (slot >= 0)
            rows.append(m_slots[slot]);
    }
    return rows;
}

// `order` lists the slots from the top row down. Three partners get 1024 free places and then
// places 1024 to 1026. The room is at least the number of rows, so the cost of a full layout is
// spread over at least as many later moves to the top.
void ChatPartnerListModel::relayout(const std::vector<int> &order)
{
    const int count = int(order.size());
    const int room = std::max(kMinTopRoom, count);
    const int places = room + count;
    m_slotAtPlace.assign(places, -1);
    m_tree.assign(places + 1, 0);
    m_placeOfSlot.resize(m_slots.size());
    for (int i = 0; i < count; ++i) {
        m_slotAtPlace[room + i] = order[i];
        m_placeOfSlot[order[i]] = room + i;
        m_tree[room + i + 1] = 1;
    }
    // A tree built from its leaves in one pass.
    for (int i = 1; i <= places; ++i) {
        // Ascending order matters: an entry has received all its parts by the time it is added to
        // its parent.
        const int parent = i + (i & -i);
        if (parent <= places)
            m_tree[parent] += m_tree[i];
    }
    m_nextTop = room;
    m_count = count;
}

// Hands out the free place directly above all rows, laying the list out again once place 0 has
// been used. The caller must fill the place and mark it in the tree.
int ChatPartnerListModel::takeTopPlace()
{
    if (m_nextTop == 0) {
        std::vector<int> order;
        order.reserve(m_count);
        for (const int slot : m_slotAtPlace) {
            if (slot >= 0)
                order.push_back(slot);
        }
        relayout(order);
    }
    return --m_nextTop;
}

void ChatPartnerListModel::setItems(QList<ChatPartnerModel> items)
{
    beginResetModel();
    m_slots.clear();
    m_slotOf.clear();
    m_slots.reserve(items.size());
    m_slotOf.reserve(items.size());
    std::vector<int> order;
    order.reserve(items.size());
    for (ChatPartnerModel &partner : items) {
        // A partner listed twice keeps its first row; later copies are dropped.
        if (m_slotOf.contains(partner.partnerId))
            continue;
        const int slot = int(m_slots.size());
        // Indexed before the move below, which may leave the partner's id empty.
        m_slotOf.insert(partner.partnerId, slot);
        m_slots.push_back(std::move(partner));
        order.push_back(slot);
    }
    relayout(order);
    endResetModel();
}

void ChatPartnerListModel::prepend(const ChatPartnerModel &partner)
{
    // A known partner is not inserted twice. It is updated before the move, because afterwards
    // `row` would name a different partner.
    if (const int row = rowOf(partner.partnerId); row >= 0) {
        update(row, partner);
        moveToTop(row);
        return;
    }
    beginInsertRows({}, 0, 0);
    const int slot = int(m_slots.size());
    m_slots.push_back(partner);
    // No place yet: should takeTopPlace lay the list out again, it gathers placed slots only, and
    // this one is not among them.
    m_placeOfSlot.push_back(-1);
    m_slotOf.insert(partner.partnerId, slot);
    const int place = takeTopPlace();
    m_slotAtPlace[place] = slot;
    m_placeOfSlot[slot] = place;
    mark(place, 1);
    ++m_count;
    endInsertRows();
}

void ChatPartnerListModel::update(int row, const ChatPartnerModel &partner)
{
    if (row < 0 || row >= m_count)
        return;
    const int slot = m_slotAtPlace[placeOfRow(row)];
    // A changed id moves its index entry along, so that rowOf finds the row under the new id.
    if (m_slots[slot].partnerId != partner.partnerId) {
        m_slotOf.remove(m_slots[slot].partnerId);
        m_slotOf.insert(partner.partnerId, slot);
    }
    m_slots[slot] = partner;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ChatPartnerListModel::moveToTop(int row)
{
    // Row 0 is already at the top, and Qt refuses to move a row onto itself.
    if (row <= 0 || row >= m_count)
        return;
    beginMoveRows({}, row, row, {}, 0);
    // The new place first: making room lays every row out again.
    const int place = takeTopPlace();
    // The new place is not marked yet, so `row` still leads to the old one, even after a new
    // layout, which keeps the order.
    const int from = placeOfRow(row);
    const int slot = m_slotAtPlace[from];
    m_slotAtPlace[from] = -1;
    mark(from, -1);
    m_slotAtPlace[place] = slot;
    m_placeOfSlot[slot] = place;
    mark(place, 1);
    endMoveRows();
}

// Walks all slots, so its cost grows with the list. Slots are not in row order, hence the search
// for the smallest matching row; -1 means no match.
int ChatPartnerListModel::rowOfLastMessage(const QString &objectId) const
{
    int best = -1;
    for (int slot = 0; slot < int(m_slots.size()); ++slot) {
        if (m_slots[slot].objectId != objectId || m_placeOfSlot[slot] < 0)
            continue;
        const auto found = m_slotOf.constFind(m_slots[slot].partnerId);
        // A slot counts only while the index points to it. If update() has given its partner id to
        // another slot, it is passed over.
        if (found == m_slotOf.constEnd() || *found != slot)
            continue;
        const int row = countBefore(m_placeOfSlot[slot]);
        if (best < 0 || row < best)
            best = row;
    }
    return best;
}

} // namespace stravonChat
