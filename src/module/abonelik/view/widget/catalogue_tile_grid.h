#pragma once

// `CatalogueTileGrid`: the sale catalogue's tiles of one group, painted by one widget in the
// twelve-column grid of `widget::ResponsiveGridLayout`. A catalogue of thousands of packages is
// one widget per group, not one styled frame per package, and a search only changes which of the
// laid-out tiles are shown: typing or clearing it never rebuilds or restyles anything.

#include "widget/layout/responsive_grid_layout.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace abonelik {

class CatalogueTileGrid final : public QWidget
{
    Q_OBJECT
public:
    //! Tiles span `span` of the twelve columns in the window's width class.
    explicit CatalogueTileGrid(widget::GridSpan span, QWidget *parent = nullptr);

    //! The tiles, in order, every one shown.
    void setPackets(const QList<QJsonObject> &packets);
    //! Shows only the tiles at `indices` (into the packets, ascending), in their order.
    void showOnly(const QList<int> &indices);
    //! The tiles shown now, in order, as indices into the packets.
    const QList<int> &shown() const { return m_shown; }
    const QJsonObject &packetAt(int index) const { return m_tiles.at(index).packet; }
    //! Where the `position`th shown tile lies in the grid.
    QRect shownTileRect(int position) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    //! A tile was clicked.
    void tileClicked(const QJsonObject &packet);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Tile
    {
        QJsonObject packet;
        QString name;
        QString price;
        bool session = false;
        //! The name's width on one line in the name font; -1 until measured.
        mutable int nameWidth = -1;
    };
    //! One shown tile as laid out: its rectangle and the height of its name.
    struct Placed
    {
        int index;
        QRect rect;
        int nameLines;
    };

    int tileHeight(const Tile &tile, int width) const;
    int nameLines(const Tile &tile, int width) const;
    //! Lays the shown tiles out for `width`; the height they take.
    int arrange(int width, QList<Placed> *placed) const;
    //! Lays the shown tiles out for the present width unless they are already.
    void place() const;
    //! Lays out again after a change of the tiles, the font or the direction.
    void relayout();
    //! The shown tile under `point`; -1 over a gap.
    int placedAt(const QPoint &point) const;
    const QPixmap &glyph(const QString &name, const QColor &color, int size, qreal ratio) const;
    void paintTile(QPainter &painter, const Placed &placed) const;

    widget::GridSpan m_span;
    QList<Tile> m_tiles;
    QList<int> m_shown;
    mutable QList<Placed> m_placed;
    mutable int m_placedWidth = -1;
    mutable int m_heightWidth = -1;
    mutable int m_height = 0;
    mutable QHash<QString, QPixmap> m_glyphs;
};

//! One shown tile of a grid, by its place among the shown ones (for pages that list them).
struct CatalogueTileRef
{
    CatalogueTileGrid *grid = nullptr;
    int position = 0;

    const QJsonObject &packet() const;
    //! Where it lies in `grid`.
    QRect rect() const;
};

} // namespace abonelik
