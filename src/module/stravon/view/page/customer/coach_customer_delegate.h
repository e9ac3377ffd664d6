#pragma once

// How the coach's customers report paints its five cells, without a widget per row.

#include "module/stravon/view/page/customer/coach_customer_row.h"

#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

namespace widget {
class VisibleAvatarStore;
}

namespace stravon {

//! Paints a row of the coach's customers from the row itself (`ReportRowModel::RowRole`): the
//! picture, the branch in a pill, the name as a link with the customer badge, the coach as a
//! link (grey when there is no coach to open) and the number as a chip. Mirrored for
//! right-to-left.
class CoachCustomerDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Column { Picture = 0, Branch, Name, Coach, Phone, ColumnCount };

    //! Side of the picture in logical pixels.
    static constexpr int kPictureSide = 34;
    //! Height of a row: the name and the badge under it.
    static constexpr int kRowHeight = 50;

    //! The texts are translated once by the page: the delegate paints often.
    struct Texts
    {
        QString noCoach;
        QString customerBadge;
    };

    CoachCustomerDelegate(Texts texts, widget::VisibleAvatarStore *avatars,
                          QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! Whether pressing the cell does something (a profile, a copy).
    bool acts(const QModelIndex &index) const;
    //! The row of `index`.
    static CoachCustomerRow rowAt(const QModelIndex &index);

private:
    static QPixmap phoneIcon(const QColor &colour, int size, qreal ratio);
    void paintPicture(QPainter *painter, const QRect &cell, const CoachCustomerRow &row) const;
    void paintBranch(QPainter *painter, const QStyleOptionViewItem &option,
                     const CoachCustomerRow &row) const;
    void paintName(QPainter *painter, const QStyleOptionViewItem &option,
                   const CoachCustomerRow &row) const;
    void paintCoach(QPainter *painter, const QStyleOptionViewItem &option,
                    const CoachCustomerRow &row) const;
    void paintPhone(QPainter *painter, const QStyleOptionViewItem &option,
                    const CoachCustomerRow &row) const;

    Texts m_texts;
    QPointer<widget::VisibleAvatarStore> m_avatars;
};

} // namespace stravon
