#pragma once

// How a board's card reads on screen: the card summary as the record a list's model holds
// (`panoCardRecord`), and the delegate that paints it as a tile: cover, owner's avatar, title
// on at most two lines, the completion mark and the checklist badge. The tile under the mouse
// grows by one per cent over 120 ms.

#include "module/crm/model/istakip/pano_models.h"

#include <QHash>
#include <QJsonObject>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QVariantAnimation;

namespace widget {
class VisibleAvatarStore;
}

namespace crm {

//! The record of one card in a list's model: the summary's keys, and whether the tile shows
//! its owner's avatar (boards with more than one participant).
QJsonObject panoCardRecord(const PanoCardModel &card, bool showOwner);

class PanoCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kCoverHeight = 100;
    static constexpr qreal kHoverScale = 1.01;
    static constexpr int kHoverMs = 120;

    explicit PanoCardDelegate(QObject *parent = nullptr);
    ~PanoCardDelegate() override;

    //! Pictures (covers, avatars) come for the rows on screen of `views`; an arrived one
    //! repaints them.
    void watchViews(std::function<QList<QAbstractItemView *>()> views);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The scale the tile of `index` is drawn at now.
    qreal scaleOf(const QModelIndex &index) const;

private:
    void hoverOn(const QModelIndex &index, QWidget *view) const;

    widget::VisibleAvatarStore *m_covers;
    widget::VisibleAvatarStore *m_avatars;
    std::function<QList<QAbstractItemView *>()> m_views;
    mutable QPersistentModelIndex m_hovered;
    mutable qreal m_scale = 1.0;
    QVariantAnimation *m_grow;
    //! By card id: what its size was worked out from, and the size.
    //! A card's title and its advance in the title font, measured once.
    struct KeptSize
    {
        QString title;
        int advance = 0;
    };
    //! By card id.
    mutable QHash<QString, KeptSize> m_sizes;
    //! The title font's line spacing, measured at the first card.
    mutable int m_titleLineSpacing = 0;
};

} // namespace crm
