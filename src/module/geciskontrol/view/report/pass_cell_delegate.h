#pragma once

#include "report/view/report_cell_delegate.h"

#include <QList>
#include <QPointer>

namespace widget {
class VisibleAvatarStore;
}

namespace geciskontrol {

//! The cells a pass row can have; each pass report chooses its own and their order.
enum class PassColumn { Direction, Turnstile, Member, Package, Error, Branch, Date };

//! Paints the pass row of the pass reports from the pass record itself (the model's
//! `RowRole`): no widget per row. Mirrored for right-to-left.
//! - direction: "in" or "out" translated, centred, large; an entry green and an exit red, a
//!   refused pass red and struck through; empty without a direction;
//! - turnstile: its name on one line;
//! - member: the member's photo ("data"."avatar"), 35 by 35 with rounded corners, and the name
//!   as a link; the initials stand in for the photo while it loads and when there is none;
//! - package: its name in bold; error: a refused pass's reason in red on two lines at most;
//! - branch: the pass's branch name; date: "dd-MM-yyyy HH:mm", centred, empty when missing.
class PassCellDelegate : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    //! Side of the member's photo in logical pixels, and its corner radius.
    static constexpr int kAvatarSide = 35;
    static constexpr int kAvatarRadius = 5;

    //! `avatars` (may be null: initials only) loads the photos of the rows on screen.
    explicit PassCellDelegate(QList<PassColumn> columns,
                              widget::VisibleAvatarStore *avatars = nullptr,
                              QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    //! Where the member's avatar sits in a member cell of `cell` (taps there open the photo).
    static QRect avatarRect(const QRect &cell, Qt::LayoutDirection direction);

private:
    QList<PassColumn> m_columns;
    QPointer<widget::VisibleAvatarStore> m_avatars;
};

} // namespace geciskontrol
