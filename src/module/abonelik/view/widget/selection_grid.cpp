/*
 * Paints a tick-box tile by hand and lays out one such tile per entry in a responsive grid, with
 * two buttons beneath. The grid's constructor does all the building: the chosen ids become the
 * ticked state of the tiles, and the callbacks are copied into the click handlers. A click changes
 * no tick here; it only calls the owner's callback, and a different tick needs a newly built tile.
 * Each tile keeps just a hover flag, which its enter and leave handlers set and its painting
 * reads.
 */
#include "module/abonelik/view/widget/selection_grid.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace abonelik {

namespace {

constexpr int kSelectionTileHeight = 40;
constexpr int kSelectionIconSize = 22;
// Used three times across a tile: before the icon, between icon and text, and after the text.
constexpr int kSelectionInset = 8;

QColor selectionTileForeground()
{
    return tmpl::getColors().onPrimaryContainerOrOnPrimary();
}

QPushButton *selectionGridButton(const QString &key, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(core::Lang::txt(key), parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    const QColor color = tmpl::getColors().primary;
    // The hover colour is written with its alpha part, since a plain colour name would drop the 8%
    // opacity and leave the label on a solid block of its own colour.
    button->setStyleSheet(
        QStringLiteral("QPushButton{border:none;padding:6px 10px;font-weight:600;color:%1;}"
                       "QPushButton:hover{background:%2;border-radius:8px;}")
            .arg(color.name(), widget::style::withOpacity(color, 0.08).name(QColor::HexArgb)));
    return button;
}

} // namespace

SelectionTile::SelectionTile(const QString &text, bool ticked, QWidget *parent)
    : QAbstractButton(parent)
    , m_ticked(ticked)
{
    setText(text);
    // The painted text may be cut to the tile's width, so the tooltip carries it whole.
    setToolTip(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize SelectionTile::sizeHint() const
{
    // Room for the uncut text: one 100 pixels wide gives 3 * 8 + 22 + 100 = 146.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {kSelectionInset * 3 + kSelectionIconSize + textWidth, kSelectionTileHeight};
}

QSize SelectionTile::minimumSizeHint() const
{
    // Leaves the text out, 2 * 8 + 22 = 38 pixels, so a layout may shrink the tile down to its
    // icon.
    return {kSelectionInset * 2 + kSelectionIconSize, kSelectionTileHeight};
}

void SelectionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor foreground = selectionTileForeground();
    // A press wins over hovering and doubles the tint. The shape is drawn one pixel inside the
    // tile so that its smoothed edge is not clipped.
    if (m_hovered || isDown()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        painter.fillPath(shape, widget::style::withOpacity(foreground, isDown() ? 0.14 : 0.07));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The painter does not mirror coordinates, so right-to-left is worked out by hand: in a tile
    // 200 wide the icon starts at 200 - 8 - 22 = 170 instead of 8.
    const int iconX = rtl ? width() - kSelectionInset - kSelectionIconSize : kSelectionInset;
    const QRect iconBox(iconX, (height() - kSelectionIconSize) / 2, kSelectionIconSize,
                        kSelectionIconSize);
    const QColor iconColor = m_ticked ? tmpl::getColors().primary : foreground;
    painter.drawPixmap(
        iconBox, tmpl::MaterialIcon::pixmap(m_ticked ? QStringLiteral("check_box")
                                                     : QStringLiteral("check_box_outline_blank"),
                                            iconColor, kSelectionIconSize, devicePixelRatioF()));
    // For a width of 200 the text gets 200 - 38 - 8 = 154 pixels, starting at 38 or, mirrored, at
    // 8; both leave 8 pixels to the icon.
    const int textStart = kSelectionInset * 2 + kSelectionIconSize;
    const QRect textBox =
        rtl ? QRect(kSelectionInset, 0, width() - textStart - kSelectionInset, height())
            : QRect(textStart, 0, width() - textStart - kSelectionInset, height());
    painter.setPen(foreground);
    painter.setFont(font());
    // Measured with the widget's own font, the one just given to the painter, so the cut matches
    // what is drawn.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}

void SelectionTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SelectionTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

SelectionGrid::SelectionGrid(const QList<SelectionGridEntry> &entries, const QStringList &chosen,
                             Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selectionGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // An empty list leaves a bare column: no tiles, and both button pointers stay null.
    if (entries.isEmpty())
        return;

    auto *tiles = new QWidget(this);
    auto *grid = new widget::ResponsiveGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(4, 2);
    for (const SelectionGridEntry &entry : entries) {
        auto *tile = new SelectionTile(entry.text, chosen.contains(entry.id), tiles);
        // The handler outlives the loop and perhaps the caller's list, so it holds its own copy of
        // the id.
        const QString id = entry.id;
        // Callbacks are optional: calling an empty std::function would throw, hence the test here
        // and in the two button handlers.
        connect(tile, &QAbstractButton::clicked, this, [toggle = actions.toggle, id] {
            if (toggle)
                toggle(id);
        });
        // With twelve columns, a span of 12 fills a row and a span of 4 puts 12 / 4 = 3 tiles in
        // it.
        grid->addWidget(tile, widget::GridSpan{.xs = 12, .sm = 4});
        m_tiles.append(tile);
    }
    column->addWidget(tiles);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    m_selectAll =
        selectionGridButton(QStringLiteral("tumunu_sec"), QStringLiteral("tumunuSec"), this);
    m_clearAll = selectionGridButton(QStringLiteral("tumunu_temizle"),
                                     QStringLiteral("tumunuTemizle"), this);
    connect(m_selectAll, &QPushButton::clicked, this, [selectAll = actions.selectAll] {
        if (selectAll)
            selectAll();
    });
    connect(m_clearAll, &QPushButton::clicked, this, [clearAll = actions.clearAll] {
        if (clearAll)
            clearAll();
    });
    buttons->addWidget(m_selectAll);
    // The stretch pushes the two buttons to opposite ends of the row.
    buttons->addStretch(1);
    buttons->addWidget(m_clearAll);
    column->addLayout(buttons);
}

} // namespace abonelik
