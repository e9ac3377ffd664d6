#pragma once

// The cards of the segments, strategies and flows pages: a round (or square) tile with the
// record's glyph, the title in bold with an optional pill beside it, a few lines under it, and
// for permitted users edit and delete at its end (each where the record offers it). One card a
// row, across the content's width.

#include "page/record_list/card_delegate.h"

#include <QColor>
#include <QJsonObject>
#include <QStringList>
#include <functional>

class QListView;

namespace crm {

//! What one card shows, read from its record.
struct SegmentCard
{
    QString title;
    //! A small pill beside the title (a strategy's type, a flow's type label); empty: none.
    QString pill{};
    //! Lines under the title.
    QStringList lines{};
    //! A list after `lines` under its bold heading ("hedefler"), each with a check glyph; empty:
    //! neither.
    QString checksHeading{};
    QStringList checks{};
    QString icon;
    //! The tile's and the pill's colour; invalid: the primary colour.
    QColor accent{};
    //! A square tile (flows) instead of a round badge.
    bool squareTile = false;
    //! A trailing "detay" with a forward arrow: the card opens on a tap.
    QString openText{};
};

using SegmentCardReader = std::function<SegmentCard(const QJsonObject &record)>;

class SegmentCardDelegate final : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    SegmentCardDelegate(QListView *list, SegmentCardReader reader);

    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect cardRect(const QRect &itemRect) const;
    int textWidth(int cardWidth) const;
    int buttonCount(const QJsonObject &record) const;

    QListView *m_list;
    SegmentCardReader m_reader;
};

} // namespace crm
