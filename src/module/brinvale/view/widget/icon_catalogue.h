#pragma once

// The icons a home button can be given. Entries keep the code points, font families and font
// package that stored arrangements use, whatever font draws them here: every stored code point
// maps to one glyph of the Material icon font that the program ships (there is no iOS-style
// font on the machines; its icons are drawn with the nearest Material glyph).

#include <QList>
#include <QString>
#include <optional>

namespace brinvale {

//! One catalogue entry: a search name and the icon it stands for.
struct IconEntry
{
    QString name;
    int codePoint = 0;
    bool cupertino = false;

    //! The stored font family of the icon.
    QString fontFamily() const;
    //! The stored font package: the iOS-style font's for its icons, else none.
    std::optional<QString> fontPackage() const;
    //! The Material glyph it is drawn with.
    QString glyphName() const;

    friend bool operator==(const IconEntry &, const IconEntry &) = default;
};

//! One category: its name (shown as it is), its chip icon and its entries in order.
struct IconCategory
{
    QString label;
    IconEntry chip;
    QList<IconEntry> icons;
};

//! The eight categories, in order.
const QList<IconCategory> &iconCatalogue();

//! The entries to show: the category's without a query, else every entry of every category
//! whose name contains the query (an entry in two categories twice), in catalogue order.
//! `query` is already lower-cased and trimmed.
QList<IconEntry> filteredIcons(int categoryIndex, const QString &query);

//! The Material glyph of a stored icon, or none when the catalogue does not know it.
std::optional<QString> glyphForStoredIcon(int codePoint, const QString &fontFamily);
//! The code point under which the catalogue stores a Material glyph, or none.
std::optional<int> storedCodePointOfGlyph(const QString &glyphName);

} // namespace brinvale
