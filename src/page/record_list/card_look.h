#pragma once

// How the kit's card paints a record: its look and the named looks several pages share, and what
// a record puts on it (a second line, an accent, a badge, figures, ticks), which a page's reader
// gives once per record and load and the records' model serves in roles.

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QAction;
class QModelIndex;

namespace recordlist {

//! How a card marks one record: the icon tile's glyph and the colour of the tile, the second
//! line and the trailing text.
struct CardAccent
{
    QString icon;
    QColor color;
    //! The tile is a ring in the colour rather than filled with it.
    bool outlined = false;
    //! The second line and the trailing text take the colour too.
    bool tintsText = true;
};

//! One labelled figure on a card's second row.
struct Figure
{
    QString label;
    QString text;
    QColor color;
};

//! One tick of the row of ticks on a card's second row: pressing it triggers `action` with the
//! card's record (`recordOf`), for a user who may change the page; the page answers it.
struct Tick
{
    QAction *action = nullptr;
    QString label{};
    bool ticked = false;
};

//! What a card shows of a record beside its name, as a page's reader (`Descriptor::readCard`)
//! gives it.
struct CardContent
{
    //! A second line under the name; empty: none.
    QString subtitle{};
    //! Marks the card (tile glyph and colour, coloured second line); none: the page's icon in
    //! the primary colour.
    std::optional<CardAccent> accent{};
    //! A short pill after the name (or under it); empty: none. Its colour (a state: green,
    //! orange), its text white on it; invalid: the primary colour.
    QString badge{};
    QColor badgeColor{};
    //! Labelled figures on a second row under the name, spread from its start to its end.
    QList<Figure> figures{};
    //! A row of ticks on a second row under the name.
    QList<Tick> ticks{};
};

//! Reads what the card of a record shows; called once per record and load.
using CardReader = std::function<CardContent(const QJsonObject &record)>;

//! The roles the records' model serves a card's content in (`RecordListModel`); the title is
//! `Qt::DisplayRole`.
namespace CardRole {
enum : int {
    subtitle = Qt::UserRole + 40,
    //! A `CardAccent`; none without one.
    accent,
    badge,
    badgeColor,
    //! A `QList<Figure>`.
    figures,
    //! A `QList<Tick>`.
    ticks,
};
} // namespace CardRole

//! The content of the card at `index`, read from its roles.
CardContent cardContentOf(const QModelIndex &index);

//! How the kit's card (`RecordCardDelegate`) paints a record: the page constructs the card
//! with it, from one of the named looks or the default.
struct CardLook
{
    //! Filled with the primary container colour, no border and no icon tile; the name in the
    //! colour on it.
    bool tinted = false;
    //! The round icon tile before the name.
    bool tile = true;
    //! Room above and below each card.
    int gap = 5;
    //! The card's first row, in logical pixels.
    int rowHeight = 60;
    //! The name in the primary colour (else in the text colour).
    bool primaryName = true;
    //! On narrow windows the buttons wrap under the name; false: they stay beside it.
    bool stackOnNarrow = true;
    //! Gap between two buttons.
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
    //! The icon tile's and its glyph's size; the name's, the second line's and the trailing
    //! text's pixel size.
    int tileSize = 40;
    int iconSize = 22;
    int nameSize = 15;
    int subtitleSize = 12;
    //! Room before the icon tile (before the name on a tinted card), between the tile and the
    //! name, and the buttons' size.
    int padding = 12;
    int tileGap = 12;
    int buttonSize = 36;
    //! Opacity of the icon tile's and of the border's colour.
    qreal tileAlpha = 0.12;
    qreal borderAlpha = 0.25;

    //! Outlined buttons on a bordered card, the name in the text colour beside them on any
    //! width.
    static CardLook outlined()
    {
        CardLook look;
        look.primaryName = false;
        look.stackOnNarrow = false;
        look.nameSize = 16;
        look.padding = 16;
        look.buttonSize = 34;
        look.tileAlpha = 0.1;
        look.borderAlpha = 0.3;
        look.buttons = Buttons::outlined;
        return look;
    }
    //! A framed card with a large icon tile and outlined buttons.
    static CardLook framedTile()
    {
        CardLook look;
        look.framed = true;
        look.tileSize = 60;
        look.buttons = Buttons::outlined;
        return look;
    }
};

} // namespace recordlist

Q_DECLARE_METATYPE(recordlist::CardAccent)
Q_DECLARE_METATYPE(recordlist::Figure)
Q_DECLARE_METATYPE(recordlist::Tick)
