#pragma once

// What the module's own list cards share (the payment links and the recurring plans): a
// record's text, the record under a row, the muted colour of their secondary texts, a text
// drawn elided to its place, the card's frame in its row, its ground and status badge, the row
// of three amounts, and the member's profile a card's name opens.

#include <QColor>
#include <QCoroTask>
#include <QFont>
#include <QJsonObject>
#include <QPointer>
#include <QString>

class QModelIndex;
class QPainter;
class QRect;
class QWidget;

namespace sanalPos {

//! The text under `key` of `record`; "" when it has none.
QString recordText(const QJsonObject &record, const char *key);
//! The record a list row shows (`recordlist::RecordListModel::RecordRole`).
QJsonObject cardRecord(const QModelIndex &index);
//! The colour of a card's secondary texts: the theme's text colour at 60 %.
QColor mutedCardText();
//! Draws `text` in `font` and `color` inside `rect` as `align` puts it, elided at its end where
//! it is wider.
void drawCardText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                  const QColor &color, int align);
//! Where a card lies in its row: centred, at most 900 wide and 16 in from the list's edges,
//! its content 14 in from the card's edges.
struct CardFrame
{
    int left = 0;
    int width = 0;
    int inLeft = 0;
    int inRight = 0;
    int inWidth = 0;
    //! The top of the card's first line.
    int top = 0;
};
//! The room between two cards.
inline constexpr int kCardGap = 6;
//! The inside padding of a card.
inline constexpr int kCardPad = 14;
//! The frame of a card in `itemRect`, at least `minWidth` wide.
CardFrame cardFrame(const QRect &itemRect, int minWidth = 0);
//! The card of `frame` in `itemRect`, down to `bottom` (the line past its last).
QRect cardRect(const CardFrame &frame, const QRect &itemRect, int bottom);
//! The alignment of a line's start in `direction`, vertically centred.
int lineStartIn(Qt::LayoutDirection direction);
//! The card's ground with its outline; `painter` antialiased.
void paintCardFrame(QPainter &painter, const QRect &card);
//! The status badge: `text` in `color` on the same at 10 %, bordered in `border`.
void paintStatusBadge(QPainter &painter, const QRect &badge, const QString &text,
                      const QColor &color, const QColor &border, const QFont &base);

//! One figure of a card's amount row: the caption over the figure, in `tint`; `leftToRight`
//! for a figure that reads so in every language (an amount: "-200,00").
struct AmountFigure
{
    QString caption;
    QString value;
    QColor tint;
    bool leftToRight = false;
};
//! A card's row of three figures, each in a box tinted in its colour.
struct AmountRow
{
    QRect boxes[3];
    AmountFigure figures[3];
};
//! The height of an amount row.
inline constexpr int kAmountRowHeight = 56;
//! Places the row's boxes across `width` from (`left`, `top`), 8 apart.
void placeAmountRow(AmountRow &row, int left, int top, int width);
//! Mirrors the row's boxes inside `card` for `direction`.
void mirrorAmountRow(AmountRow &row, Qt::LayoutDirection direction, const QRect &card);
void paintAmountRow(QPainter &painter, const AmountRow &row, const QFont &base);

//! Opens the profile of member `id` titled `title` over `context`; nothing without an id.
QCoro::Task<> openMemberProfile(QPointer<QWidget> context, QString id, QString title);

} // namespace sanalPos
