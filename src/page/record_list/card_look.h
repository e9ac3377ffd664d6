#pragma once

// How the kit's card paints a record: its look, the accent a record gives it and the figures
// on its second row.

#include <QColor>
#include <QString>
#include <QtGlobal>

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

//! How a card is painted.
struct CardLook
{
    //! Filled with the primary container colour, no border and no icon tile; the name in the
    //! colour on it.
    bool tinted = false;
    //! The round icon tile before the name.
    bool tile = true;
    //! Room above and below each card.
    int gap = 5;
    //! The badge (`Descriptor::badge`) sits under the name in the colours below, rather than
    //! after it on the primary colour.
    bool badgeBelow = false;
    QColor badgeText{0x1b, 0x5e, 0x20};
    QColor badgeFill{0xe8, 0xf5, 0xe9};
    QColor badgeBorder{0x66, 0xbb, 0x6a};
    //! Framed as the primary containers are: the primary container colour inside a thin
    //! primary border with a wide bar at the line's start, barely rounded.
    bool framed = false;
    //! Edit and the further action in the text colour rather than the primary one.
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
    int trailingSize = 17;
    //! Room before the icon tile (before the name on a tinted card), between the tile and the
    //! name, and the buttons' size.
    int padding = 12;
    int tileGap = 12;
    int buttonSize = 36;
    //! Opacity of the icon tile's and of the border's colour.
    qreal tileAlpha = 0.12;
    qreal borderAlpha = 0.25;
};

} // namespace recordlist
