#pragma once

// The kit's own card: one record painted on the 12-column grid with its buttons as hit areas.

#include "page/record_list/card_delegate.h"
#include "page/record_list/card_look.h"

#include <QList>
#include <QRect>
#include <functional>
#include <optional>

class QListView;

namespace recordlist {

//! Everything the kit's card paints with: its `CardLook` and what the look's style gives, which
//! a page's own small card (deriving from the kit's) tunes further in its constructor.
struct CardPaint
{
    //! Filled with the primary container colour, no border and no icon tile; the name in the
    //! colour on it.
    bool tinted = false;
    //! The round icon tile before the name.
    bool tile = true;
    //! Room above and below each card.
    int gap = 5;
    int rowHeight = 60;
    bool primaryName = true;
    //! On narrow windows the buttons wrap under the name; false: they stay beside it.
    bool stackOnNarrow = true;
    int buttonGap = 8;
    //! The badge sits under the name, green on a light green pill, rather than after it on
    //! the primary colour.
    bool badgeBelow = false;
    //! Framed as the primary containers are: the primary container colour inside a thin
    //! primary border with a wide bar at the line's start, barely rounded.
    bool framed = false;
    //! Edit and the further actions in the text colour rather than the primary one.
    bool neutralButtons = false;
    enum class Buttons {
        //! White glyphs on filled squares (primary, red).
        filled,
        //! Bare glyphs in the button's colour, as tool buttons show them.
        glyph,
        //! Glyphs in the button's colour inside a square outlined in it.
        outlined,
    };
    Buttons buttons = Buttons::filled;
    //! The corner radius of the icon tile; below 0: a circle.
    int tileRadius = -1;
    //! The icon tile's size.
    int tileSize = 40;
    int iconSize = 22;
    int nameSize = 15;
    int subtitleSize = 12;
    int padding = 12;
    int tileGap = 12;
    int buttonSize = 36;
    //! Opacity of the icon tile's and of the border's colour.
    qreal tileAlpha = 0.12;
    qreal borderAlpha = 0.25;

    //! What the kit's card paints `look` with.
    static CardPaint of(const CardLook &look);
};

//! Paints one record as a card on the 12-column grid: the name part (a round icon tile, the
//! name and the optional second line; 12 columns below the md width, 8 from it) and the edit,
//! action and delete buttons (12, then 4), which wrap under the name on narrow windows. The
//! buttons are hit areas of the painted card, so hundreds of records cost no widgets. How it
//! looks and what a record puts on it is its `CardLook`; a page's card that shows more
//! derives from it (a trailing text, `trailing`).
class RecordCardDelegate : public CardDelegate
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
        //! One per tick, spread over the second row.
        QList<QRect> ticks;
        QRect edit;
        QRect remove;
        //! The first card action the card shows.
        QRect action;
        //! One per card action of the page (`RecordListPage::addCardAction`), in its order;
        //! null where the card does not show it.
        QList<QRect> actions;
    };

    explicit RecordCardDelegate(CardLook look, QObject *parent = nullptr);

    //! The cards of the kit in `look`, for `Descriptor::cards`.
    static std::function<CardDelegate *(QListView *list)> with(CardLook look);

    //! What the card paints with (its look and what the look's style gives).
    const CardPaint &look() const { return m_look; }
    //! Where a card's parts lie inside an item rectangle, mirrored under right-to-left.
    //! `content`: what the record's card shows (`cardContentOf`); its figures, ticks and second
    //! line take their rows.
    Areas areas(const QRect &itemRect, Qt::LayoutDirection direction, bool stacked, bool editable,
                const QJsonObject &record = {}, const CardContent &content = {}) const;
    bool isStacked(const QWidget *view) const override;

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
                     Qt::LayoutDirection direction, const QAction *action) const override;

    //! A short text at the card's end (above the buttons where there are any), in the
    //! accent's colour; none by default.
    virtual std::optional<QString> trailing(const QJsonObject &record) const;

protected:
    //! What the card paints with, for a page's own small card to tune as it is made.
    CardPaint &paintLook() { return m_look; }

private:
    Areas areasFor(const QRect &itemRect, Qt::LayoutDirection direction, bool editable,
                   const QJsonObject &record) const;

    CardPaint m_look;
};

} // namespace recordlist
