#pragma once

// The home button grid's data: one record per shortcut button, the default list from the
// registry's named routes, the merge of a stored arrangement into it, the stored form, the
// search filter, the reorder and the row geometry. Plain functions, so that tests and the fuzz
// harness reach them without a widget.

#include "widget/style/style.h"

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace core {
struct CoreNamedRouter;
}

namespace brinvale {

//! The icon a button shows: the route's Material icon by name, or a chosen icon as stored data
//! names it (code point, font family, font package).
struct DisplayIcon
{
    QString defaultName = {};
    std::optional<int> codePoint = {};
    QString fontFamily = {};
    std::optional<QString> fontPackage = {};

    bool isCustom() const { return codePoint.has_value(); }
    //! The name of the Material glyph this icon is drawn with: a chosen icon through the icon
    //! catalogue, else (and for a code point the catalogue does not know) the route's icon.
    QString glyphName() const;
};

//! One shortcut button of the home grid; immutable, every change makes a new one (`copyWith`).
struct HomeGridButton
{
    QString code;
    QString label;
    QString defaultIcon;
    std::optional<int> customIconCodePoint;
    std::optional<QString> customIconFontFamily;
    std::optional<QString> customIconFontPackage;
    //! "#rrggbb" or empty for the default colour.
    QString color;
    //! "#rrggbb" or empty for white.
    QString textColor;
    bool isVisible = true;
    bool noAppBar = false;
    int order = 0;

    //! The arguments of `copyWith`; an unset one keeps the old value.
    struct Changes
    {
        bool clearCustomIcon = false;
        std::optional<QString> color = {};
        std::optional<int> customIconCodePoint = {};
        std::optional<QString> customIconFontFamily = {};
        std::optional<QString> customIconFontPackage = {};
        std::optional<bool> isVisible = {};
        std::optional<bool> noAppBar = {};
        std::optional<int> order = {};
        std::optional<QString> textColor = {};
    };
    //! A copy with `changes` applied; `clearCustomIcon` clears all three icon fields whatever
    //! else is passed.
    HomeGridButton copyWith(const Changes &changes) const;

    DisplayIcon displayIcon() const;

    friend bool operator==(const HomeGridButton &, const HomeGridButton &) = default;
};

using HomeGridButtons = QList<HomeGridButton>;

//! How stored buttons name the two icon fonts.
namespace iconfont {
inline const QString kMaterialFamily = QStringLiteral("MaterialIcons");
inline const QString kCupertinoFamily = QStringLiteral("CupertinoIcons");
inline const QString kCupertinoPackage = QStringLiteral("cupertino_icons");
} // namespace iconfont

//! The default list from named routes in registry order (module by module), hidden routes left
//! out: "home" and "notification" first, the rest by their running index, `order` renumbered.
HomeGridButtons defaultHomeButtons(const QList<core::CoreNamedRouter> &routes);
//! `defaultHomeButtons` over the named routes of every module of the registry.
HomeGridButtons buildFromModules();

//! Merges a stored arrangement (the JSON text of the stored form) into `defaults`: buttons with
//! a stored object first, each group by `order`. Text that is empty after trimming, or anything
//! of the wrong shape or type, gives `defaults` unchanged.
HomeGridButtons loadFromJson(const HomeGridButtons &defaults, const QString &text);

//! One button as stored: its keys in their fixed order.
QString toJson(const HomeGridButton &button);
//! The stored form of a whole list: a JSON array of `toJson` objects, in list order.
QString exportJson(const HomeGridButtons &buttons);

//! The search query: lower-cased and trimmed.
QString searchQuery(const QString &text);
//! What the normal view shows: the visible buttons without a query, else every button whose
//! label contains it.
HomeGridButtons shownButtons(const HomeGridButtons &all, const QString &searchText);
//! What edit mode lists: all buttons without a query, else those whose label contains it.
HomeGridButtons editButtons(const HomeGridButtons &all, const QString &searchText);

//! Moves the button at `oldIndex` to the slot `newIndex` (0..size, a slot between tiles, as a
//! drag reports it) and renumbers `order` from 0.
HomeGridButtons reorderButtons(HomeGridButtons buttons, int oldIndex, int newIndex);

//! `items` cut into consecutive pieces of `size`.
QList<HomeGridButtons> chunk(const HomeGridButtons &items, int size);

//! The widths of the buttons of one row of `count` buttons (1 to 3) in a width `width`: narrow
//! buttons are (W - 18) / 4 wide, the wide one twice that plus the 6-pixel gap; the first button
//! is wide when `wideFirst`, else the last.
QList<qreal> rowWidths(qreal width, int count, bool wideFirst);
//! The height of a button of the pager for a height `height` of three rows with two gaps.
qreal pageButtonHeight(qreal height);
//! Whether the row at `rowIndex` is wide-first: even rows are, odd rows are not.
bool rowIsWideFirst(int rowIndex);

//! The background of a button: its own colour when it is a valid "#rrggbb", else the
//! scheme's secondary colour for a wide button and its primary colour for a narrow one.
QColor buttonBackground(const HomeGridButton &button, bool wide,
                        const widget::SchemeColors &scheme);
//! Icon and label colour: the button's text colour when valid, else white.
QColor buttonForeground(const HomeGridButton &button);

} // namespace brinvale
