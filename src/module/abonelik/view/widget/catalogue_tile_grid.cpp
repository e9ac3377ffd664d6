/*
 * Packages are laid out as tiles on a twelve-column grid, then painted and hit-tested by one
 * widget instead of a child widget per tile. The packets become tiles once, and a separate list of
 * indices says which of them show and in what order. One layout routine serves both the height
 * asked for by the parent layout and the tile rectangles; each result is cached by width.
 * Painting, clicks and tile references read those cached rectangles, so a change of tiles, font or
 * direction has to drop the caches first.
 */
#include "module/abonelik/view/widget/catalogue_tile_grid.h"

#include "module/abonelik/model/member_package_catalogue.h"
#include "page/record_list/card_delegate.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace abonelik {

namespace {

constexpr int kColumns = 12;
constexpr int kGap = 10;
// A tile: a thin edge around, a thick one at the start of the reading direction, rounded
// corners, then the padding around its column of icon, name and price.
constexpr int kEdge = 1;
constexpr int kStartEdge = 5;
constexpr int kRadius = 8;
constexpr int kPadding = 10;
constexpr int kSpacing = 6;
constexpr int kIconBox = 36;
constexpr int kIconRadius = 6;
constexpr int kIconSize = 22;
constexpr int kNameSize = 14;
constexpr int kPriceSize = 13;
constexpr int kNameLines = 2;

// The class follows the width of the whole window, not of the grid, so a narrow grid in a wide
// window still gets the wide window's span.
widget::WidthClass classOf(const QWidget *grid)
{
    return widget::widthClassOf(grid->window()->width());
}

} // namespace

CatalogueTileGrid::CatalogueTileGrid(widget::GridSpan span, QWidget *parent)
    : QWidget(parent)
    , m_span(span)
{
    setObjectName(QStringLiteral("catalogueTileGrid"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Replaces the tiles and shows them all in packet order, dropping an earlier selection; a caller
// that filters has to call showOnly again afterwards. Price text and kind are worked out here
// once, so painting never reads the JSON.
void CatalogueTileGrid::setPackets(const QList<QJsonObject> &packets)
{
    m_tiles.clear();
    m_tiles.reserve(packets.size());
    m_shown.clear();
    m_shown.reserve(packets.size());
    for (const QJsonObject &packet : packets) {
        m_shown.append(int(m_tiles.size()));
        m_tiles.append({packet, packet.value(QLatin1String("name")).toString(),
                        cataloguePriceText(packet), catalogueIsCreditable(packet)});
    }
    relayout();
}

// The indices refer to the list given to setPackets and must lie within it; their order is the
// display order. With 5 packets, {4, 1} shows the fifth and then the second. An unchanged list
// costs no layout.
void CatalogueTileGrid::showOnly(const QList<int> &indices)
{
    if (indices == m_shown)
        return;
    m_shown = indices;
    relayout();
}

// The position counts shown tiles, not packets, and is resolved at each call: after showOnly the
// same reference can name another packet. Unlike rect(), which gives an empty rectangle for a bad
// position, this needs a valid one.
const QJsonObject &CatalogueTileRef::packet() const
{
    return grid->packetAt(grid->shown().at(position));
}

QRect CatalogueTileRef::rect() const
{
    return grid->shownTileRect(position);
}

QRect CatalogueTileGrid::shownTileRect(int position) const
{
    place();
    return position >= 0 && position < m_placed.size() ? m_placed.at(position).rect : QRect();
}

int CatalogueTileGrid::nameLines(const Tile &tile, int width) const
{
    // The name takes at most two lines: one when it fits, else two (the second elided). Its
    // width on one line is measured once, whatever the tile's width.
    if (tile.nameWidth < 0)
        tile.nameWidth = QFontMetrics(recordlist::cardFont(font(), kNameSize, true))
                             .horizontalAdvance(tile.name.simplified());
    return tile.nameWidth <= width ? 1 : kNameLines;
}

// The fixed parts add up to 70 pixels (2 edge, 20 padding, 36 icon box, 12 spacing); the name's
// one or two lines and the price line come on top. paintTile repeats this sum, so the two must
// change together.
int CatalogueTileGrid::tileHeight(const Tile &tile, int width) const
{
    const QFontMetrics name(recordlist::cardFont(font(), kNameSize, true));
    const QFontMetrics price(recordlist::cardFont(font(), kPriceSize, false));
    const int inner = width - kStartEdge - kEdge - 2 * kPadding;
    const int lines = nameLines(tile, inner);
    const int nameHeight = name.height() + (lines - 1) * name.lineSpacing();
    return 2 * kEdge + 2 * kPadding + kIconBox + 2 * kSpacing + nameHeight + price.height();
}

// Lays the shown tiles out in rows for a width and returns the total height; with a null list it
// only measures. At width 600 and span 4 a column is 40.83 wide, a tile 193, and three tiles start
// at 0, 203 and 407, the last ending at 600.
int CatalogueTileGrid::arrange(int width, QList<Placed> *placed) const
{
    if (placed)
        placed->clear();
    if (m_shown.isEmpty() || width <= 0)
        return 0;
    const int span = m_span.at(classOf(this));
    const qreal columnWidth = qreal(width - (kColumns - 1) * kGap) / kColumns;
    const int tileWidth = qRound(span * columnWidth + (span - 1) * kGap);
    // A span that doesn't divide 12 leaves the rest of the row empty: 5 gives two tiles. The span
    // must be at least 1, as it is the divisor.
    const int perRow = std::max(1, kColumns / span);
    const int inner = tileWidth - kStartEdge - kEdge - 2 * kPadding;
    int y = 0;
    for (qsizetype first = 0; first < m_shown.size(); first += perRow) {
        const qsizetype end = std::min<qsizetype>(m_shown.size(), first + perRow);
        // Every tile of a row as tall as the tallest.
        int rowHeight = 0;
        for (qsizetype i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, tileHeight(m_tiles.at(m_shown.at(i)), tileWidth));
        // The gap goes before every row but the first, so the returned height has none at the end.
        if (first > 0)
            y += kGap;
        if (placed) {
            for (qsizetype i = first; i < end; ++i) {
                const int column = int(i - first) * span;
                // Rounded from the exact column position, not summed from rounded widths, so
                // errors don't pile up across a row.
                const int x = qRound(column * (columnWidth + kGap));
                const QRect logical(x, y, tileWidth, rowHeight);
                const Tile &tile = m_tiles.at(m_shown.at(i));
                // Mirrored across the full grid width for right-to-left: the tile at 0 with width
                // 193 in a 600 wide grid moves to 407. The line count is kept for painting.
                placed->append({m_shown.at(i),
                                QStyle::visualRect(layoutDirection(),
                                                   QRect(0, 0, width, y + rowHeight), logical),
                                nameLines(tile, inner)});
            }
        }
        y += rowHeight;
    }
    return y;
}

// Brings the rectangles up to date for the current width and does nothing when they already are.
// Every reader of m_placed calls it first, since a reader may come before the resize event.
void CatalogueTileGrid::place() const
{
    if (m_placedWidth == width())
        return;
    m_placedWidth = width();
    arrange(width(), &m_placed);
}

void CatalogueTileGrid::relayout()
{
    // No real width is -1, so both caches miss on their next use. This must precede place(), which
    // would otherwise keep the old rectangles when the width is unchanged.
    m_heightWidth = -1;
    m_placedWidth = -1;
    place();
    // The parent layout has to ask for the height again, as other tiles or a new font can change
    // it at the same width.
    updateGeometry();
    update();
}

// Has a cache apart from the placed rectangles because a layout may try widths the grid never
// takes; such a trial leaves the rectangles alone.
int CatalogueTileGrid::heightForWidth(int width) const
{
    if (width != m_heightWidth) {
        m_height = arrange(width, nullptr);
        m_heightWidth = width;
    }
    return m_height;
}

QSize CatalogueTileGrid::sizeHint() const
{
    // Before the first layout there may be no width yet; 600 stands in so that the hint still has
    // a usable height.
    const int width = this->width() > 0 ? this->width() : 600;
    return {width, heightForWidth(width)};
}

QSize CatalogueTileGrid::minimumSizeHint() const
{
    return {0, 0};
}

void CatalogueTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    update();
}

void CatalogueTileGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Name widths were measured in the old font and must be measured again before the layout
        // picks one or two lines. A direction change only mirrors the tiles, so there the widths
        // stay.
        for (const Tile &tile : std::as_const(m_tiles))
            tile.nameWidth = -1;
        relayout();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        relayout();
    }
}

// Returns a position among the shown tiles, or -1 for a point in a gap or in the unused end of a
// row.
int CatalogueTileGrid::placedAt(const QPoint &point) const
{
    place();
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        if (m_placed.at(i).rect.contains(point))
            return int(i);
    }
    return -1;
}

void CatalogueTileGrid::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (placedAt(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CatalogueTileGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int at = placedAt(event->position().toPoint());
    // The placed entry carries the index into all tiles, so the right packet is sent even while a
    // selection hides some.
    if (at >= 0)
        emit tileClicked(m_tiles.at(m_placed.at(at).index).packet);
}

const QPixmap &CatalogueTileGrid::glyph(const QString &name, const QColor &color, int size,
                                        qreal ratio) const
{
    // Everything that changes the pixels is in the key, so a theme change or a move to a screen of
    // another density gets its own pixmap. An opaque white icon at ratio 1 ends in
    // "/ffffffff/22/1".
    const QString key = name + u'/' + QString::number(color.rgba(), 16) + u'/' +
                        QString::number(size) + u'/' + QString::number(ratio);
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end())
        found = m_glyphs.insert(key, tmpl::MaterialIcon::pixmap(name, color, size, ratio));
    return *found;
}

void CatalogueTileGrid::paintTile(QPainter &painter, const Placed &placed) const
{
    const Tile &tile = m_tiles.at(placed.index);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor edge = tile.session ? colors.primary : colors.secondary;
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect box = placed.rect;
    // Left-to-right places, mirrored inside the tile for right-to-left.
    const auto mirrored = [&](const QRect &ltr) { return QStyle::visualRect(direction, box, ltr); };

    QPainterPath outer;
    outer.addRoundedRect(QRectF(box), kRadius, kRadius);
    // The border is not stroked: the whole tile is filled in the edge colour and the surface is
    // laid over it, inset by 5 at the start and 1 elsewhere, which leaves the uneven edge visible.
    painter.fillPath(outer, edge);
    const QRect inside = mirrored(box.adjusted(kStartEdge, kEdge, -kEdge, -kEdge));
    QPainterPath surface;
    surface.addRoundedRect(QRectF(inside), kRadius - kEdge, kRadius - kEdge);
    painter.fillPath(surface, colors.surface);

    const QRect content = mirrored(box.adjusted(kStartEdge + kPadding, kEdge + kPadding,
                                                -kEdge - kPadding, -kEdge - kPadding));
    const qreal ratio = devicePixelRatioF();
    const QRect icon(content.left() + (content.width() - kIconBox) / 2, content.top(), kIconBox,
                     kIconBox);
    QPainterPath iconBox;
    iconBox.addRoundedRect(QRectF(icon), kIconRadius, kIconRadius);
    painter.fillPath(iconBox, edge);
    const QString iconName =
        tile.session ? QStringLiteral("confirmation_number") : QStringLiteral("timer");
    // QRect::center() of the 36 box is 17 from its left; going back 10 puts the 22 icon at 7, with
    // 7 left on the other side.
    painter.drawPixmap(icon.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1),
                       glyph(iconName, colors.onPrimary, kIconSize, ratio));

    // The rows share the tile's height as the tile's column layout shared it: the name may grow
    // to its two lines, the rest goes to the price; each text centred in its share.
    const QFont nameFont = recordlist::cardFont(font(), kNameSize, true);
    const QFont priceFont = recordlist::cardFont(font(), kPriceSize, false);
    const QFontMetrics name(nameFont);
    const QFontMetrics price(priceFont);
    const int nameHeight = name.height() + (placed.nameLines - 1) * name.lineSpacing();
    const int natural =
        2 * kEdge + 2 * kPadding + kIconBox + 2 * kSpacing + nameHeight + price.height();
    // Zero for the tallest tile of a row; shorter ones have the difference to share out.
    const int extra = std::max(0, box.height() - natural);
    const int nameMax = name.lineSpacing() * kNameLines + 4;
    // The name gets the larger half, up to its cap. With 17 extra and room for 21, the name grows
    // by 9 and the price by 8; together the shares always use up the content height.
    const int nameGrow = std::min((extra + 1) / 2, std::max(0, nameMax - nameHeight));
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added before the spacing.
    const QRect nameArea(content.left(), icon.bottom() + 1 + kSpacing, content.width(),
                         nameHeight + nameGrow);
    const QRect priceArea(content.left(), nameArea.bottom() + 1 + kSpacing, content.width(),
                          price.height() + extra - nameGrow);

    painter.setFont(nameFont);
    painter.setPen(colors.onSurface);
    const QStringList lines =
        widget::wrappedLines(tile.name, nameFont, content.width(), kNameLines);
    // Counts the lines really wrapped, so the text stays centred even if they differ from the
    // lines reserved; an empty name may give none, and the bound keeps the height from shrinking.
    const int linesHeight = name.height() + std::max(0, int(lines.size()) - 1) * name.lineSpacing();
    int y = nameArea.top() + (nameArea.height() - linesHeight) / 2;
    for (const QString &line : lines) {
        painter.drawText(QRect(nameArea.left(), y, nameArea.width(), name.height()),
                         Qt::AlignCenter, line);
        y += name.lineSpacing();
    }
    painter.setFont(priceFont);
    painter.setPen(widget::style::withOpacity(colors.onSurface, 0.75));
    painter.drawText(priceArea, Qt::AlignCenter,
                     price.elidedText(tile.price, Qt::ElideRight, priceArea.width()));
}

void CatalogueTileGrid::paintEvent(QPaintEvent *event)
{
    place();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    for (const Placed &placed : std::as_const(m_placed)) {
        // Tiles outside the exposed area are skipped, which keeps scrolling a long catalogue
        // cheap.
        if (placed.rect.intersects(exposed))
            paintTile(painter, placed);
    }
}

} // namespace abonelik
