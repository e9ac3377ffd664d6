#pragma once

// The cards of the shop's settings lists are widgets of their own (buttons, chips, an expanded
// panel with its rows), not painted cards: this delegate puts one such widget on each row of the
// record-list page's list and gives the row the widget's height.

#include "page/record_list/card_delegate.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>

class QListView;

namespace market {

class WidgetCardDelegate final : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    //! Makes the card of `record`; the list owns it until its records change.
    using Make = std::function<QWidget *(const QJsonObject &record)>;

    //! Puts a card made by `make` on every row of `list`, following its model's changes (a
    //! changed record gets its card anew); cards stand `gap` apart, with `margin` around them.
    WidgetCardDelegate(QListView *list, Make make, int margin, int gap);

    //! The card of the row of `record` as shown; null when there is none.
    QWidget *cardAt(int row) const;
    //! Makes the card of `row` again (its record's state changed) and gives the row its height.
    void remake(int row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    //! The cards bring their own buttons: no painted areas.
    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeCards();

    QPointer<QListView> m_list;
    Make m_make;
    int m_margin;
    int m_gap;
};

} // namespace market
