#pragma once

// What paints the cards of a record-list page and tells it where a card was pressed.

#include "page/record_list/card_actions.h"
#include "page/record_list/record_rights.h"

#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class QPainter;
class QPen;

namespace recordlist {

//! One part of a card that a press asks something of: the page's edit, delete or open, a card
//! action, or nothing (a part that takes the press and asks nothing).
struct CardPress
{
    enum class Ask { edit, remove, open, action, nothing };
    QRect area;
    Ask ask = Ask::nothing;
    //! The action a press triggers (`RecordListPage::addCardAction`, a tick's), for
    //! `Ask::action`.
    QAction *action = nullptr;
};

//! What a page tells its cards of itself: the record icon, the widest a card grows (0: the
//! list's width) and whether its records can be deleted at all.
struct CardFrame
{
    QString icon{};
    int maxWidth = 0;
    bool deletes = false;
};

//! What paints the cards of a record-list page: the kit's own card, or a page's own
//! (`Descriptor::cards`), which reads its record from `RecordListModel::RecordRole` and tells
//! the page when a card's edit, delete or action area is pressed.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    //! Where the edit and delete areas of the card of `record` lie inside `itemRect`; null
    //! when the card has none.
    virtual QRect editArea(const QJsonObject &record, const QRect &itemRect,
                           Qt::LayoutDirection direction) const = 0;
    virtual QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const = 0;
    //! The area of the button of the card action `action` (`RecordListPage::addCardAction`);
    //! null where the card of `record` has none. Null by default.
    virtual QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction, const QAction *action) const;
    //! True when the cards' buttons wrap under the name at the window width of `view`; the
    //! page lays its rows out again when it changes. False by default.
    virtual bool isStacked(const QWidget *view) const;

    //! Whether the cards offer their buttons; the page sets it whenever it builds its list
    //! again, so a right granted or taken while the page is open shows on the next build.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    //! Which records offer their edit and delete (`RecordListPage::setRecordRights`).
    const RecordRights &rights() const { return m_rights; }
    void setRights(RecordRights rights) { m_rights = std::move(rights); }
    //! The page's own facts (`CardFrame`), which the page sets as it takes the cards.
    const CardFrame &frame() const { return m_frame; }
    void setFrame(CardFrame frame) { m_frame = std::move(frame); }
    //! The page's card actions (`RecordListPage::addCardAction`), which the page keeps; null
    //! until the page sets them.
    const CardActions *actions() const { return m_actions; }
    void setActions(const CardActions *actions) { m_actions = actions; }
    //! Whether the card of `record` shows any button: its edit or delete to a user who may
    //! change the page, or a card action whose right the user holds.
    bool showsButtons(const QJsonObject &record) const;
    //! Whether any card may show a button to this user.
    bool showsAnyButtons() const;

protected:
    //! Tells the page what a press at `point` on the card in `row` asks: the first of `parts`
    //! whose area holds it. True when one did: the press is taken.
    bool tellPress(int row, const QPoint &point, const QList<CardPress> &parts);

signals:
    void editRequested(int row);
    void deleteRequested(int row);
    //! The button of a card action or a tick (`CardLook::ticks`) was pressed.
    void actionRequested(int row, QAction *action);
    //! A tap on the card outside its buttons, for everybody who sees the list
    //! (`RecordListPage::activated`).
    void openRequested(int row);

private:
    bool m_editable = false;
    RecordRights m_rights;
    CardFrame m_frame;
    const CardActions *m_actions = nullptr;
};

//! What the page's own cards paint with: `font` at `pixels` logical pixels, bold or regular.
QFont cardFont(QFont font, int pixels, bool bold);

//! The ground of a page's own card: `card` rounded by `radius`, filled with the surface colour
//! inside the line `outline`.
void paintCardGround(QPainter &painter, const QRect &card, qreal radius, const QPen &outline);

//! A press on a value a page's own card paints (a token, a code), which cannot be selected as
//! a label's text can: puts `text` on the clipboard and tells "kopyalandi" over `view`.
void copyCardValue(QWidget *view, const QString &text);

} // namespace recordlist
