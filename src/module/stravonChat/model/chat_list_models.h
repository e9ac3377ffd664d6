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

//! The inbox rows, first on top, one per partner, found by "partnerId" through an index.
class ChatPartnerListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PartnerIdRole = Qt::UserRole + 1, UnreadRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QList<ChatPartnerModel> &items() const { return m_items; }
    const ChatPartnerModel &at(int row) const { return m_items.at(row); }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    //! The row of a partner; -1 when not listed.
    int rowOf(const QString &partnerId) const { return m_rows.value(partnerId, -1); }

    //! Replaces the rows; a partner listed twice keeps its first row.
    void setItems(QList<ChatPartnerModel> items);
    //! Inserts a partner as the first row; a partner already listed moves there instead.
    void prepend(const ChatPartnerModel &partner);
    //! Replaces a row's values in place.
    void update(int row, const ChatPartnerModel &partner);
    //! Moves a row to the top, keeping its values.
    void moveToTop(int row);
    //! The first row whose last message is `objectId`; -1 when none.
    int rowOfLastMessage(const QString &objectId) const;

private:
    void reindex(int from, int to);

    QList<ChatPartnerModel> m_items;
    QHash<QString, int> m_rows;
};

} // namespace stravonChat
