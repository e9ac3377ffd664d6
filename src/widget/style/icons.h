#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace widget {

//! One glyph of the Material icon font, by code point; zero is no glyph.
struct IconData
{
    char32_t codePoint = 0;

    bool isNull() const { return codePoint == 0; }
    friend bool operator==(IconData, IconData) = default;
};

//! The glyphs the kit itself draws.
namespace Icons {
inline constexpr IconData add{0xe145};
inline constexpr IconData brokenImage{0xe3ad};
inline constexpr IconData chat{0xe0b7};
inline constexpr IconData close{0xe5cd};
inline constexpr IconData contentCopy{0xe14d};
inline constexpr IconData deleteOutline{0xe92e};
inline constexpr IconData edit{0xe3c9};
inline constexpr IconData errorOutline{0xe001};
inline constexpr IconData formatListBulleted{0xe241};
inline constexpr IconData imageNotSupported{0xf116};
inline constexpr IconData infoOutline{0xe88f};
inline constexpr IconData permMedia{0xe415};
inline constexpr IconData photo{0xe410};
inline constexpr IconData questionMark{0xeb8b};
inline constexpr IconData recentActors{0xe03f};
inline constexpr IconData settings{0xe8b8};
inline constexpr IconData warningAmberRounded{0xf083};
inline constexpr IconData calendar{0xe935};
} // namespace Icons

namespace style {
//! Draws `icon` centred in `box` at `pixelSize` in `color`.
void paintIcon(QPainter &painter, const QRectF &box, IconData icon, const QColor &color,
               int pixelSize);
//! `icon` alone on a transparent square of `pixelSize`, for a label's picture or a button's icon.
QPixmap glyphPixmap(IconData icon, const QColor &color, int pixelSize);
} // namespace style

} // namespace widget
