#pragma once

#include <QString>

namespace core {

//! Case mapping and folding with the Turkish dotted and dotless i, which QString's own
//! toUpper/toLower get wrong ("i" must become "İ", "I" must become "ı").
class TurkishText
{
public:
    //! Upper case: i→İ, ı→I, every other letter as Unicode maps it.
    static QString toUpper(const QString &text);
    //! Lower case: I→ı, İ→i, every other letter as Unicode maps it.
    static QString toLower(const QString &text);
    //! Turkish lower case with the Turkish letters reduced to ASCII: ç→c, ğ→g, ı→i, İ→i, ö→o,
    //! ş→s, ü→u (upper-case forms alike), so "IŞIK", "Işık" and "isik" fold to one text.
    static QString fold(const QString &text);
    //! The form to compare a search text with: folded, circumflex vowels plain (â→a, î→i, û→u),
    //! blanks trimmed and runs of blanks made one.
    static QString foldForSearch(const QString &text);
};

} // namespace core
