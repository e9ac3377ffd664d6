#pragma once

// The item models behind the chat's two lists: the conversation's messages (oldest first) and
// the inbox rows (first on top). Both find a row by identifier through an index, so a push or
// a read mark never scans the list.

#include "module/stravonChat/model/chat_records.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSize>
#include <optional>
#include <vector>

namespace stravonChat {

//! The open conversation's messages, oldest first. Rows are found by "objectId" through a
//! sequence index: appending and prepending never renumber the rows already there.
class ChatMessageListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ObjectIdRole = Qt::UserRole + 1, OwnRole, ReadRole, AttachmentRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QList<ChatModel> &items() const { return m_items; }
    const ChatModel &at(int row) const { return m_items.at(row); }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    //! The row of a message; -1 when it is not loaded.
    int rowOf(const QString &objectId) const;
    bool contains(const QString &objectId) const { return rowOf(objectId) >= 0; }
    //! The earliest creation time of the loaded messages; none when there are none.
    std::optional<QDateTime> earliestCreatedAt() const;

    void setItems(QList<ChatModel> items);
    void clear() { setItems({}); }
    void append(const ChatModel &message);
    //! Puts `messages` (in time order) above the first row in one insertion.
    void prepend(const QList<ChatModel> &messages);
    //! Removes the first message with this identifier; false when none has it.
    bool removeById(const QString &objectId);
    //! Marks a message read by its recipient; false when it is not loaded.
    bool setReaded(const QString &objectId);

    //! The signed-in user's id: whose messages are "own".
    void setOwnId(const QString &id) { m_ownId = id; }
    const QString &ownId() const { return m_ownId; }
    bool isOwn(int row) const { return m_items.at(row).sourceUserId == m_ownId; }

    //! The size a delegate computed for a row at a view width, kept until the row changes.
    std::optional<QSize> cachedSize(int row, int width) const;
    void cacheSize(int row, int width, QSize size) const;

private:
    void rebuildIndex();

    QList<ChatModel> m_items;
    //! Sequence number of each message; its row is the number less `m_firstSeq`.
    QHash<QString, qint64> m_seq;
    qint64 m_firstSeq = 0;
    QString m_ownId;
    struct CachedSize
    {
        int width = -1;
        QSize size;
    };
    mutable QList<CachedSize> m_sizes;
};

//! The inbox rows, first on top, one per partner. A push moves one row to the top at a cost
//! that does not grow with the inbox: rows keep a place on an ordered line (new tops take the
//! places before the first), and a row's number is the count of places taken before its own,
//! kept in a Fenwick tree. Nothing is renumbered when a row moves.
class ChatPartnerListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PartnerIdRole = Qt::UserRole + 1, UnreadRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    //! The rows in order (tests; it walks the whole list).
    QList<ChatPartnerModel> items() const;
    const ChatPartnerModel &at(int row) const;
    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    //! The row of a partner; -1 when not listed.
    int rowOf(const QString &partnerId) const;

    //! Replaces the rows; a partner listed twice keeps its first row.
    void setItems(QList<ChatPartnerModel> items);
    //! Inserts a partner as the first row; a partner already listed moves there instead.
    void prepend(const ChatPartnerModel &partner);
    //! Replaces a row's values in place (the partner stays the same).
    void update(int row, const ChatPartnerModel &partner);
    //! Moves a row to the top, keeping its values.
    void moveToTop(int row);
    //! The first row whose last message is `objectId`; -1 when none.
    int rowOfLastMessage(const QString &objectId) const;

private:
    //! Lays the rows out again with room before the first; `order` lists slots top first.
    void relayout(const std::vector<int> &order);
    int placeOfRow(int row) const;
    int countBefore(int place) const;
    void mark(int place, int delta);
    //! A free place before every row; relays out when there is none left.
    int takeTopPlace();

    std::vector<ChatPartnerModel> m_slots;
    QHash<QString, int> m_slotOf;
    std::vector<int> m_placeOfSlot;
    std::vector<int> m_slotAtPlace; //!< -1 where no row is
    std::vector<int> m_tree;        //!< Fenwick tree over the places, 1-based
    int m_nextTop = 0;              //!< every place before it is free
    int m_count = 0;
};

} // namespace stravonChat
