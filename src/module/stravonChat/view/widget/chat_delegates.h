#pragma once

// The painted rows of the chat's two lists: a message bubble and an inbox row
// (`ChatPartnerCard`). No widget per row: the lists stay smooth with thousands of them.
// Both are mirrored for right-to-left layouts.

#include "module/stravonChat/model/chat_list_models.h"

#include <QDateTime>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

namespace stravonChat {

//! Where the parts of one bubble go inside its row.
struct BubbleGeometry
{
    QRect bubble;
    QRect image; //!< empty without an attachment
    QRect text;  //!< empty without a text
    QRect time;
    QRect mark; //!< empty for the partner's messages
    int rowHeight = 0;
};

//! One message: the user's own at the end side on the surface colour, the partner's at the
//! start side on a tinted colour; the attachment's thumbnail, the text word-wrapped, the time
//! and, on own messages, the read mark. A bubble is at most 70 % of the list's width.
class ChatBubbleDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ChatBubbleDelegate(ChatMessageListModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The parts of the bubble of `row` in a row rectangle.
    BubbleGeometry geometry(int row, const QRect &rowRect, bool rightToLeft) const;
    //! The clock of the time texts; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    //! Rows painted so far and the last one's message (benchmarks wait for a row to show).
    int paintCount() const { return m_paintCount; }
    QString lastPaintedId() const { return m_lastPaintedId; }

private:
    QDateTime now() const;

    QPointer<ChatMessageListModel> m_model;
    std::function<QDateTime()> m_clock;
    mutable int m_paintCount = 0;
    mutable QString m_lastPaintedId;
};

//! One inbox row (`ChatPartnerCard`): the picture (or a person on grey) in a circle, the name
//! and the time over the date on the first line, the last message and the unread pill on the
//! second, a thin border around and a gap below.
class ChatPartnerDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 72;
    static constexpr int kGap = 8;

    explicit ChatPartnerDelegate(ChatPartnerListModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    int paintCount() const { return m_paintCount; }

private:
    QPointer<ChatPartnerListModel> m_model;
    std::function<QDateTime()> m_clock;
    mutable int m_paintCount = 0;
};

} // namespace stravonChat
