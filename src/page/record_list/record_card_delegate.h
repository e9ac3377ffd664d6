#pragma once

// The kit's own card: one record painted on the 12-column grid with its buttons as hit areas.

#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_descriptor.h"

#include <QList>
#include <QRect>

namespace recordlist {

//! Paints one record as a card on the 12-column grid: the name part (a round icon tile, the
//! name and the optional second line; 12 columns below the md width, 8 from it) and the edit and
//! delete buttons (12, then 4), which wrap under the name on narrow windows. The buttons are hit
//! areas of the painted card, so hundreds of records cost no widgets.
class RecordCardDelegate final : public CardDelegate
{
    Q_OBJECT
public:
    struct Areas
    {
        QRect card;
        QRect tile;
        QRect name;
        QRect subtitle;
        QRect trailing;
        //! One per figure, spread over the second row.
        QList<QRect> figures;
        QRect edit;
        QRect remove;
        //! The descriptor's further card action, where the record offers it.
        QRect action;
    };

    RecordCardDelegate(const Descriptor &descriptor, bool editable, QObject *parent = nullptr);

    //! Where a card's parts lie inside an item rectangle, mirrored under right-to-left.
    static Areas areas(const Descriptor &descriptor, const QRect &itemRect,
                       Qt::LayoutDirection direction, bool stacked, bool editable,
                       const QJsonObject &record = {});
    //! True when the name and the buttons take two rows at the window width of `view`.
    static bool isStacked(const Descriptor &descriptor, const QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;
    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;

private:
    const Descriptor &m_descriptor;
};

} // namespace recordlist
