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

//! How the kit's card (`RecordCardDelegate`) looks: the page constructs the card with it, from
//! one of the named looks or the default. A page whose cards differ further has a small card of
//! its own that derives from the kit's and tunes the rest of its painting
//! (`RecordCardDelegate::paintLook`).
struct CardLook
{
    enum class Style {
        //! Bordered, the buttons white glyphs on filled squares, wrapping under the name on
        //! narrow windows.
        plain,
        //! Bordered, the buttons glyphs in squares outlined in their colour, beside the name on
        //! any width (`outlined()`).
        outlined,
        //! Framed as the primary containers are, a large icon tile, outlined buttons
        //! (`framedTile()`).
        framed,
        //! Filled with the primary container colour, no border and no icon tile, bare glyphs
        //! for buttons (`tinted()`).
        tinted,
    };
    Style style = Style::plain;
    //! The card's first row, in logical pixels.
    int rowHeight = 60;
    //! The name in the primary colour (else in the text colour).
    bool primaryName = true;
    //! Gap between two buttons, and their size.
    int buttonGap = 8;
    int buttonSize = 36;
    //! Room before the icon tile (before the name without one), and between the tile and the
    //! name.
    int padding = 12;
    int tileGap = 12;
    //! The tile's glyph's size; the name's, the second line's and the trailing text's pixel
    //! size.
    int iconSize = 22;
    int nameSize = 15;
    int subtitleSize = 12;

    //! Outlined buttons on a bordered card, the name in the text colour beside them on any
    //! width.
    static CardLook outlined()
    {
        return {.style = Style::outlined,
                .primaryName = false,
                .buttonSize = 34,
                .padding = 16,
                .nameSize = 16};
    }
    //! A framed card with a large icon tile and outlined buttons.
    static CardLook framedTile() { return {.style = Style::framed}; }
    //! A card in the primary container's colour, its buttons bare glyphs.
    static CardLook tinted() { return {.style = Style::tinted}; }
};

} // namespace recordlist

Q_DECLARE_METATYPE(recordlist::CardAccent)
Q_DECLARE_METATYPE(recordlist::Figure)
Q_DECLARE_METATYPE(recordlist::Tick)
