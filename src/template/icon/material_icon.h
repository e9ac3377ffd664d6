#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QVariant>

namespace tmpl {

//! Material icons drawn from Debian's icon font, looked up through the one name→code point table
//! that stored data and code share.
class MaterialIcon
{
public:
    //! What an unknown name or code point resolves to: the "help_outline" glyph.
    static constexpr char32_t fallbackCodePoint = 0xe8fd;

    //! The code point of an icon name ("error_outline"), or the fallback for an unknown name.
    static char32_t codePoint(const QString &name);
    //! True when the table knows this name.
    static bool contains(const QString &name);
    //! A stored icon: a number (or a decimal text) is a code point taken as it is when the table
    //! has it, any other text is a name; everything else resolves to the fallback.
    static char32_t fromStored(const QVariant &stored);

    //! The icon font's family, after loading it; empty when no icon font could be found.
    static QString fontFamily();

    //! The glyph painted in a colour on a square of `size` logical pixels.
    static QPixmap pixmap(char32_t codePoint, const QColor &color, int size,
                          qreal devicePixelRatio = 1.0);
    static QPixmap pixmap(const QString &name, const QColor &color, int size,
                          qreal devicePixelRatio = 1.0);
    static QIcon icon(char32_t codePoint, const QColor &color, int size = 24);
    static QIcon icon(const QString &name, const QColor &color, int size = 24);

private:
    static QPixmap render(char32_t codePoint, const QColor &color, int size,
                          qreal devicePixelRatio);
};

} // namespace tmpl
