/*
 * Shows the latest turnstile passes as a list of painted cards under a ring of how many people are
 * inside. `LastPassWidget` loads the server's state into a `PassFeedModel`, adds pushed passes to
 * it and loads again after a reconnect; a stack shows the loading, feed, empty or failure panel.
 * The model's occupancy signal feeds `OccupancyRing`, and `PassListView` draws the rows through
 * `PassDelegate`. Measuring, painting, tooltips and clicks on a name rest on the same margins,
 * widths and wrapped lines, so a change to one of them must reach the others.
 */
#include "module/geciskontrol/view/widget/last_passes.h"

#include "core/api/api_log.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <QUuid>
#include <QVBoxLayout>
#include <memory>

namespace geciskontrol {

using core::Lang;

namespace {

// These sizes feed the row height, the painting and the clickable name alike. Across a row they
// add up as margin, pad, picture, gap, text, gap, end column, pad, margin.
constexpr int kLastPassMargin = 4; // around a card
constexpr int kLastPassPad = 10;   // inside a card
constexpr int kLastPassPicture = 40;
constexpr int kLastPassEnd = 52; // the arrow and time column
constexpr int kLastPassGap = 10; // between the columns
constexpr int kLastPassArrow = 24;
constexpr int kLastPassEmptyBox = 4;
constexpr int kLastPassRadius = 10;

const QColor kLastPassGreen(0x43, 0xA0, 0x47);
const QColor kLastPassRed(0xE5, 0x39, 0x35);
const QColor kLastPassPink(0xEC, 0x40, 0x7A);
const QColor kLastPassBlue(0x1E, 0x88, 0xE5);

// The font is made on the first call and kept, so its address stays the same for the whole run.
// The cache of wrapped lines uses that address as part of its key, and the blocks point to it.
const QFont &lastPassNameFont()
{
    static const QFont font = widget::style::font(14, 600);
    return font;
}
const QFont &lastPassSmallFont()
{
    static const QFont font = widget::style::font(12, 300);
    return font;
}
const QFont &lastPassErrorFont()
{
    static const QFont font = widget::style::font(12);
    return font;
}
const QFont &lastPassDeviceFont()
{
    static const QFont font = widget::style::font(12, 700);
    return font;
}

// Draws one line that is already wrapped. The reading direction comes from the text itself, so a
// left-to-right name keeps its order in a right-to-left layout; the alignment comes from `rtl`
// unless `horizontal` names one.
void lastPassText(QPainter *painter, const QRect &box, const QString &text, bool rtl,
                  Qt::Alignment horizontal = {})
{
    const Qt::Alignment align = horizontal ? horizontal : (rtl ? Qt::AlignRight : Qt::AlignLeft);
    QTextOption option(Qt::AlignVCenter | align);
    // The line was cut to the width before; wrapping it again here could push part of it out of
    // its box.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter->drawText(QRectF(box), text, option);
}

//! The text blocks of an entry for a text column of `width`, in painting order.
struct LastPassBlock
{
    // Points to one of the static fonts above, so a block can be copied freely and owns nothing.
    const QFont *font;
    QColor color;
    QStringList lines;
};

//! `text` wrapped as `wrappedLines` does, kept per font, width and text: a view asks for every
//! row's height on each layout pass (the right bar lays itself out several times while the
//! window starts) and again to paint it, and the wrapping is most of that work. The fonts are
//! the four fixed ones above. The interface thread's alone.
struct LastPassLinesKey
{
    // Compared by address, not by the font's properties: cheap to hash, but it works only for
    // fonts that stay where they are, as the static ones do.
    const QFont *font;
    int width;
    int maxLines;
    QString text;

    bool operator==(const LastPassLinesKey &other) const = default;
};

size_t qHash(const LastPassLinesKey &key, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(key.font), key.width, key.maxLines, key.text);
}

// Returns a reference into the static hash. A later call may clear or grow the hash, so the caller
// has to copy the list before asking again, as `lastPassBlocks` does by storing it in a block.
const QStringList &lastPassLines(const QString &text, const QFont &font, int width, int maxLines)
{
    // Keyed by its parts: a key written out as one string copied every text on each question.
    static QHash<LastPassLinesKey, QStringList> kept;
    // Bounds the memory: the check comes before the insert, so the hash reaches 4097 entries at
    // most and the next call empties it. The cost is wrapping the visible texts once more.
    if (kept.size() > 4096)
        kept.clear();
    const LastPassLinesKey key{&font, width, maxLines, text};
    auto found = kept.constFind(key);
    if (found == kept.constEnd())
        found = kept.insert(key, widget::wrappedLines(text, font, width, maxLines));
    return found.value();
}

// The one source of a card's texts for measuring, painting and the tooltip. Name 1 line, package
// up to 3, a refusal's reason up to 2 and device up to 2 make at most 8 lines. Callers must pass
// the same `width` for the same row, or the measured height won't fit what is painted.
QList<LastPassBlock> lastPassBlocks(const QModelIndex &index, int width)
{
    const widget::SchemeColors colors = widget::style::scheme();
    QList<LastPassBlock> blocks;
    blocks.append(
        {&lastPassNameFont(), colors.onSurface,
         lastPassLines(index.data(Qt::DisplayRole).toString(), lastPassNameFont(), width, 1)});
    blocks.append({&lastPassSmallFont(), widget::style::withOpacity(colors.onSurface, 0.65),
                   lastPassLines(index.data(PassFeedModel::PackageRole).toString(),
                                 lastPassSmallFont(), width, 3)});
    if (index.data(PassFeedModel::RefusedRole).toBool())
        blocks.append({&lastPassErrorFont(), kLastPassRed,
                       lastPassLines(index.data(PassFeedModel::ErrorRole).toString(),
                                     lastPassErrorFont(), width, 2)});
    blocks.append({&lastPassDeviceFont(), colors.onSurface,
                   lastPassLines(index.data(PassFeedModel::DeviceRole).toString(),
                                 lastPassDeviceFont(), width, 2)});
    return blocks;
}

//! The whole texts of an entry, one a line, when its card cuts one of them short (a long name,
//! a refusal's reason in a narrow bar); empty when every text reads whole on the card.
QString lastPassCutTexts(const QModelIndex &index, int width)
{
    bool cut = false;
    // An ellipsis at the end of a block's last line is the sign that the text was cut to its line
    // limit.
    for (const LastPassBlock &block : lastPassBlocks(index, width))
        cut = cut || (!block.lines.isEmpty() && block.lines.last().endsWith(QChar(0x2026)));
    if (!cut)
        return {};
    QStringList texts{index.data(Qt::DisplayRole).toString(),
                      index.data(PassFeedModel::PackageRole).toString()};
    // Follows the same condition as the blocks, so the tooltip names a reason just where the card
    // has one.
    if (index.data(PassFeedModel::RefusedRole).toBool())
        texts.append(index.data(PassFeedModel::ErrorRole).toString());
    texts.append(index.data(PassFeedModel::DeviceRole).toString());
    // An empty string equals a null one here, so both go and the tooltip gets no blank lines.
    texts.removeAll(QString());
    return texts.join(u'\n');
}

// What the fixed columns leave for the texts: a row of 300 gives 300 - 8 - 20 - 40 - 52 - 20 =
// 160. Rows narrower than 180 stay at 40, so the wrapping never gets a zero or negative width.
int lastPassTextWidth(int rowWidth)
{
    return std::max(40, rowWidth - 2 * kLastPassMargin - 2 * kLastPassPad - kLastPassPicture -
                            kLastPassEnd - 2 * kLastPassGap);
}

// When the view asks for a size, the option's rectangle need not be the row's final one, so the
// viewport's width is taken instead. `paint` uses the row's real width; the two agree because the
// view stretches each row to the viewport.
int lastPassRowWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

//! The theme's primary colour where it reads on the card; some templates' dark primaries are
//! too dark for the dark surface (initials and icons all but vanished).
QColor lastPassAccent()
{
    const widget::SchemeColors colors = widget::style::scheme();
    return tmpl::legibleOn(colors.primary, colors.surface);
}

// The first letters of the first two words: "one two three" gives "OT", a single word gives one
// letter, and an empty or blank name gives "?".
QString lastPassInitials(const QString &name)
{
    QString initials;
    // Skipping empty parts is what makes `part.at(0)` valid; a double space would otherwise yield
    // an empty part.
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts)) {
        initials += part.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

} // namespace

// --- delegate -------------------------------------------------------------------------------

QColor PassDelegate::arrowColor(bool refused, int direction)
{
    // A refusal outranks the direction, so a refused entry is red whichever way it went. Of the
    // rest, `in` is green and any other value takes the theme's error colour.
    if (refused)
        return kLastPassRed;
    if (PassEntry::Direction(direction) == PassEntry::Direction::in)
        return kLastPassGreen;
    return widget::style::scheme().error;
}

// Keeps each drawn icon under its name, colour, size and pixel ratio, for example
// "arrow_forward|#ffe53935|24|2". A new theme colour or a move to another screen makes a new key,
// so an old pixmap is not reused for it. The reference holds until the next icon is inserted.
const QPixmap &PassDelegate::icon(const QString &name, const QColor &color, int size,
                                  qreal ratio) const
{
    const QString key = name + u'|' + color.name(QColor::HexArgb) + u'|' + QString::number(size) +
                        u'|' + QString::number(ratio);
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.insert(key, tmpl::MaterialIcon::pixmap(name, color, size, ratio));
    return found.value();
}

// The least height a row can have, found without wrapping a text: max(40, 24 + 18) + 20 + 8 = 70,
// or 4 for an entry without data. `sizeHint` never goes below it, and `PassListView::rowsOverflow`
// relies on that.
int PassDelegate::minimumHeight(const QModelIndex &index)
{
    if (!index.data(PassFeedModel::HasDataRole).toBool())
        return kLastPassEmptyBox;
    return std::max(kLastPassPicture, kLastPassArrow + 18) + 2 * kLastPassPad + 2 * kLastPassMargin;
}

// Adds up the line heights of the blocks at the width they will be painted with. Texts of 96
// pixels give 96 + 20 + 8 = 124; texts of 30 would give 58, so the minimum of 70 holds.
QSize PassDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(PassFeedModel::HasDataRole).toBool())
        return {1, kLastPassEmptyBox};
    int text = 0;
    for (const LastPassBlock &block :
         lastPassBlocks(index, lastPassTextWidth(lastPassRowWidth(option))))
        text += int(block.lines.size()) * QFontMetrics(*block.font).lineSpacing();
    // No wider than one pixel: the view stretches the entry, and never scrolls sideways.
    return {1, std::max(text + 2 * kLastPassPad + 2 * kLastPassMargin, minimumHeight(index))};
}

// Where `paint` puts the name, for telling a click on it from a click on the card. In a 300 wide
// row at the origin the name starts at 64, 14; if it measures 90, the box is 92 wide, and a longer
// name stops at the text column's 160. The box is mirrored within the card for right-to-left.
QRect PassDelegate::nameRect(const QRect &rect, const QModelIndex &index, bool rightToLeft)
{
    const QRect card =
        rect.adjusted(kLastPassMargin, kLastPassMargin, -kLastPassMargin, -kLastPassMargin);
    const int textLeft = card.left() + kLastPassPad + kLastPassPicture + kLastPassGap;
    const int width = lastPassTextWidth(rect.width());
    const QString name = index.data(Qt::DisplayRole).toString();
    const int shown = std::min(width, QFontMetrics(lastPassNameFont()).horizontalAdvance(name) + 2);
    return QStyle::visualRect(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, card,
                              QRect(textLeft, card.top() + kLastPassPad, shown,
                                    QFontMetrics(lastPassNameFont()).lineSpacing()));
}

// Shows the whole texts of a cut card. When nothing is cut, the event goes on to the base class,
// which handles the model's own tooltip, if it has one.
bool PassDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip) {
        if (const QString whole = toolTipAt(option, index); !whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Asks for the blocks at the width `sizeHint` used, so a text counts as cut here when the card
// shows it cut.
QString PassDelegate::toolTipAt(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    return index.isValid() && index.data(PassFeedModel::HasDataRole).toBool()
               ? lastPassCutTexts(index, lastPassTextWidth(lastPassRowWidth(option)))
               : QString();
}

// The view sends mouse events here even with its edit triggers off, which is how a painted name
// can be clicked. Acting on the release, and returning true, consumes the click; everything else
// goes to the base class.
bool PassDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && index.isValid() &&
        index.data(PassFeedModel::HasDataRole).toBool()) {
        // Valid because the type was checked above. The position and `option.rect` are both in the
        // viewport's coordinates, so they can be compared directly.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool rtl = option.direction == Qt::RightToLeft;
        if (mouse->button() == Qt::LeftButton &&
            nameRect(option.rect, index, rtl).contains(mouse->position().toPoint())) {
            emit nameClicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Paints with the geometry that `sizeHint` and `nameRect` calculate with. Each part is placed as
// for left-to-right and then mirrored within the card by `visualRect`, so right-to-left needs no
// second set of positions.
void PassDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // Such an entry is just a gap of 4 pixels. Returning before `save` keeps the painter's saved
    // states balanced.
    if (!index.data(PassFeedModel::HasDataRole).toBool())
        return;
    const bool rtl = option.direction == Qt::RightToLeft;
    const widget::SchemeColors colors = widget::style::scheme();
    // The icon is drawn for the device's own pixel ratio, so it stays sharp on a scaled screen.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect card =
        option.rect.adjusted(kLastPassMargin, kLastPassMargin, -kLastPassMargin, -kLastPassMargin);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inwards puts the middle of the 1 pixel outline on the centre of a pixel, so the
    // straight edges come out crisp instead of spread over two.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kLastPassRadius,
                         kLastPassRadius);
    painter->fillPath(shape, colors.surface);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(widget::style::withOpacity(colors.outline, hovered ? 0.6 : 0.25), 1));
    painter->drawPath(shape);

    // The picture: the person's initials on a square tinted in the theme's colour.
    const QString name = index.data(Qt::DisplayRole).toString();
    const QRect picture =
        QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                           QRect(card.left() + kLastPassPad, card.top() + kLastPassPad,
                                 kLastPassPicture, kLastPassPicture));
    QPainterPath pictureShape;
    pictureShape.addRoundedRect(QRectF(picture), 8, 8);
    const QColor accent = lastPassAccent();
    painter->fillPath(pictureShape, widget::style::withOpacity(accent, 0.16));
    painter->setPen(accent);
    painter->setFont(widget::style::font(14, 700));
    painter->drawText(picture, Qt::AlignCenter, lastPassInitials(name));

    // The texts.
    const int textLeft = card.left() + kLastPassPad + kLastPassPicture + kLastPassGap;
    // Must equal the width behind `sizeHint`; a narrower one could wrap into more lines than the
    // row has room for.
    const int width = lastPassTextWidth(option.rect.width());
    int y = card.top() + kLastPassPad;
    for (const LastPassBlock &block : lastPassBlocks(index, width)) {
        const int spacing = QFontMetrics(*block.font).lineSpacing();
        painter->setFont(*block.font);
        painter->setPen(block.color);
        for (const QString &line : block.lines) {
            lastPassText(painter,
                         QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                            QRect(textLeft, y, width, spacing)),
                         line, rtl);
            // One step per line, across the blocks: the same sum that `sizeHint` makes, so the
            // last line ends inside the card's padding.
            y += spacing;
        }
    }

    // The arrow over the time.
    const bool refused = index.data(PassFeedModel::RefusedRole).toBool();
    const int direction = index.data(PassFeedModel::DirectionRole).toInt();
    // A pass in points right in a left-to-right layout and left in a right-to-left one; any other
    // direction points the opposite way.
    const bool forward = PassEntry::Direction(direction) == PassEntry::Direction::in;
    // Forward is towards the end of the line: to the left in a right-to-left layout.
    const QString arrowName =
        forward != rtl ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back");
    // `QRect::right()` is the last pixel inside, hence the + 1. In a 300 wide row the card ends at
    // 295, so the column starts at 295 - 10 - 52 + 1 = 234, exactly one gap after the texts end at
    // 224.
    const QRect end =
        QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                           QRect(card.right() - kLastPassPad - kLastPassEnd + 1,
                                 card.top() + kLastPassPad, kLastPassEnd, kLastPassArrow + 18));
    painter->drawPixmap(end.left() + (end.width() - kLastPassArrow) / 2, end.top(),
                        icon(arrowName, arrowColor(refused, direction), kLastPassArrow, ratio));
    painter->setFont(widget::style::font(11));
    painter->setPen(widget::style::withOpacity(colors.onSurface, 0.55));
    // The time takes what is left of the column: 24 for the arrow, 2 between and 16 here make the
    // 42 that the column is high.
    lastPassText(painter, QRect(end.left(), end.top() + kLastPassArrow + 2, end.width(), 16),
                 index.data(PassFeedModel::TimeTextRole).toString(), rtl, Qt::AlignHCenter);
    painter->restore();
}

// --- list -----------------------------------------------------------------------------------

void PassListView::doItemsLayout()
{
    // A bar that comes or goes here resizes the viewport, and the layout below drops the layout
    // that resize asks for.
    if (m_barBeforeOverflow)
        setVerticalScrollBarPolicy(rowsOverflow() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Must follow the policy: the rows wrap at the viewport's width, and that width depends on
    // whether the bar is there.
    QListView::doItemsLayout();
}

// Adds minimum heights until they pass the viewport's height, so it wraps no text and stops early
// on a long list. With 400 pixels of room, the sixth row of 70 makes 420 and answers true. True is
// certain, as real rows are at least this high; false is not, and the bar then comes as needed.
bool PassListView::rowsOverflow() const
{
    const QAbstractItemModel *rows = model();
    if (!rows)
        return false;
    const int room = viewport()->height();
    int height = 0;
    for (int row = 0; row < rows->rowCount(rootIndex()); ++row) {
        height += PassDelegate::minimumHeight(rows->index(row, 0, rootIndex()));
        if (height > room)
            return true;
    }
    return false;
}

// A row's height depends on the width through the wrapping, so a change of width needs new sizes,
// while a change of height alone keeps them. The delayed layout merges several resizes in a row
// into one.
void PassListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

// Both changes can come together or several times over; the delayed layout answers them with one
// pass.
void PassListView::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        scheduleDelayedItemsLayout();
}

// --- occupancy ring -------------------------------------------------------------------------

OccupancyRing::OccupancyRing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lastPassOccupancyRing"));
    setMinimumHeight(120);
    // The width follows the card. The height is the 130 of `sizeHint`, and a tight layout may
    // press it down to the minimum of 120.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OccupancyRing::setOccupancy(const Occupancy &occupancy)
{
    m_occupancy = occupancy;
    update();
}

// Women first, then men: `paintEvent` pairs these entries with its colours by position.
QStringList OccupancyRing::legendEntries() const
{
    return {Lang::txt(QStringLiteral("kadin")) + u' ' + QString::number(m_occupancy.femaleCount),
            Lang::txt(QStringLiteral("erkek")) + u' ' + QString::number(m_occupancy.maleCount)};
}

QSize OccupancyRing::sizeHint() const
{
    return {200, 130};
}

void OccupancyRing::paintEvent(QPaintEvent *)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int legendHeight = 20;
    const int side = std::max(20, std::min(width(), height() - legendHeight - 6));
    const QRectF ring((width() - side) / 2.0 + 6, 6, side - 12, side - 12);
    const qreal thickness = std::max(8.0, ring.width() * 0.16);
    // A pen draws half its width to each side of the path, so the path moves in by half the
    // thickness and the stroke stays within `ring`.
    const QRectF path = ring.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);

    const double female = m_occupancy.femaleCount;
    const double male = m_occupancy.maleCount;
    const double total = female + male;
    QPen pen;
    pen.setWidthF(thickness);
    pen.setCapStyle(Qt::FlatCap);
    // With nobody counted there is no share to divide by, so a plain grey circle stands in for the
    // arcs.
    if (total <= 0) {
        pen.setColor(widget::style::withOpacity(colors.outline, 0.3));
        painter.setPen(pen);
        painter.drawEllipse(path);
    } else {
        // Clockwise from the top; the other way round in a right-to-left layout.
        const int sign = rtl ? 1 : -1;
        // Qt measures arcs in sixteenths of a degree, from three o'clock and counter-clockwise
        // when positive: 1440 is the top and 5760 the full circle.
        int start = 90 * 16;
        // One woman and three men give 5760 * 1 / 4 = 1440, a quarter, and leave 4320 for the men.
        const int femaleSpan = int(std::lround(5760 * female / total));
        pen.setColor(kLastPassPink);
        painter.setPen(pen);
        if (femaleSpan > 0)
            painter.drawArc(path, start, sign * femaleSpan);
        start += sign * femaleSpan;
        pen.setColor(kLastPassBlue);
        painter.setPen(pen);
        // The men's arc is the remainder and isn't rounded on its own, so the two close the circle
        // with no gap or overlap. A side with no span is left out.
        if (5760 - femaleSpan > 0)
            painter.drawArc(path, start, sign * (5760 - femaleSpan));
    }
    painter.setPen(colors.onSurface);
    painter.setFont(widget::style::font(20, 700));
    // The number is the occupancy's own `totalInside`, not the sum of the two arcs, so it can
    // differ from what the legend adds up to.
    painter.drawText(ring, Qt::AlignCenter, QString::number(m_occupancy.totalInside));

    // The legend, centred under the ring, in reading order.
    const QStringList entries = legendEntries();
    const QColor swatches[] = {kLastPassPink, kLastPassBlue};
    const QFont font = widget::style::font(12);
    const QFontMetrics metrics(font);
    int full = 0;
    // Each entry takes a 12 pixel swatch, 4 between, its text and 14 before the next; the last 14
    // is taken off again. Texts of 50 and 40 make 80 + 70 - 14 = 136, so in a width of 200 the
    // legend starts at 32.
    for (const QString &entry : entries)
        full += 12 + 4 + metrics.horizontalAdvance(entry) + 14;
    full -= 14;
    int x = (width() - full) / 2;
    const int y = height() - legendHeight;
    painter.setFont(font);
    const QRect row(0, y, width(), legendHeight);
    for (int i = 0; i < entries.size(); ++i) {
        const int textWidth = metrics.horizontalAdvance(entries.at(i)) + 1;
        // `x` grows in reading order in both layouts; mirroring within the full row turns it round
        // for right-to-left.
        const QRect swatch = QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, row,
                                                QRect(x, y + 4, 12, 12));
        painter.fillRect(swatch, swatches[i]);
        painter.setPen(colors.onSurface);
        lastPassText(&painter,
                     QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, row,
                                        QRect(x + 16, y, textWidth, legendHeight)),
                     entries.at(i), rtl);
        x += 16 + textWidth + 14;
    }
}

// --- widget ---------------------------------------------------------------------------------

LastPassWidget::Calls LastPassWidget::defaultCalls()
{
    // Guarded, because the calls are kept and may run after the notifier is gone: subscribing and
    // unsubscribing then do nothing, and `isConnected` answers false.
    QPointer<core::WebSocketNotifier> socket = &core::WebSocketNotifier::instance();
    Calls calls;
    // The data provider's "son-gecisler"; the client lives as long as a load holds it.
    auto provider = std::make_shared<GecisKontrolProvider>();
    calls.sonGecisler = [provider] { return provider->sonGecisler(); };
    calls.subscribe = [socket](const QString &id, core::WebSocketNotifier::Callback callback) {
        if (socket)
            socket->subscribeWithId(id, QString(kPassFeedKey), std::move(callback));
    };
    calls.unsubscribe = [socket](const QString &id) {
        if (socket)
            socket->unsubscribeWithId(id);
    };
    calls.isConnected = [socket] { return socket && socket->isConnected(); };
    calls.connection = socket.data();
    return calls;
}

LastPassWidget::LastPassWidget(QWidget *parent)
    : LastPassWidget(defaultCalls(), parent)
{}

// Takes the outside calls as functions, so the widget can run on others than the default ones. The
// id is unique to each widget: with two of them open, unsubscribing one leaves the other's feed
// alone.
LastPassWidget::LastPassWidget(Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_listenerId(QStringLiteral("last_pass-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The panels and the model must exist before `reload`, because the load runs at once up to its
    // first wait and already touches the stack.
    build();
    reload();
    attach();
}

LastPassWidget::~LastPassWidget()
{
    detach();
}

// Makes the loading panel and the feed. The loading panel is added first, so the stack starts on
// it; the empty and the failure panel join later.
void LastPassWidget::build()
{
    setObjectName(QStringLiteral("lastPassWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    m_loading = widget::loadingPanel(QString(), m_stack);
    m_loading->setObjectName(QStringLiteral("lastPassLoading"));
    m_stack->addWidget(m_loading);

    // The occupancy card over the list.
    m_content = new QWidget(m_stack);
    m_content->setObjectName(QStringLiteral("lastPassContent"));
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(4, 4, 4, 0);
    content->setSpacing(6);
    // The card, its title and its divider take the theme's colours again on a switch between
    // light and dark: built once, the card stayed light with grey figures in dark mode.
    auto *card = new QFrame(m_content);
    card->setObjectName(QStringLiteral("lastPassOccupancy"));
    card->setMaximumHeight(200);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(10, 8, 10, 8);
    cardColumn->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // The colour is passed as a function, not as a value, so it can be asked for again under
    // another theme.
    titleRow->addWidget(
        widget::themedIconLabel(QStringLiteral("groups"), lastPassAccent, 20, card));
    QLabel *title = widget::themedTextLabel(
        Lang::txt(QStringLiteral("tesis_yogunlugu")), 14, true,
        [] { return widget::style::scheme().onSurface; }, card);
    title->setObjectName(QStringLiteral("lastPassOccupancyTitle"));
    title->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    titleRow->addWidget(title, 1);
    cardColumn->addLayout(titleRow);
    auto *divider = new QFrame(card);
    divider->setFixedHeight(1);
    cardColumn->addWidget(divider);
    // Reads the scheme on each call, so one function serves both the first look and later
    // switches. The rule names the card's object name, which keeps the border off the labels and
    // the ring inside it.
    const auto restyleCard = [card, divider] {
        const widget::SchemeColors now = widget::style::scheme();
        card->setStyleSheet(
            QStringLiteral("#lastPassOccupancy{background:%1;border:1px solid %2;"
                           "border-radius:10px;}")
                .arg(widget::cssColor(now.surface),
                     widget::cssColor(widget::style::withOpacity(now.outline, 0.25))));
        divider->setStyleSheet(
            QStringLiteral("background:%1;border:none;")
                .arg(widget::cssColor(widget::style::withOpacity(now.outline, 0.3))));
    };
    restyleCard();
    widget::style::followTheme(card, restyleCard);
    m_ring = new OccupancyRing(card);
    cardColumn->addWidget(m_ring);
    content->addWidget(card);

    m_model = new PassFeedModel(this);
    auto *list = new PassListView(m_content);
    m_list = list;
    m_list->setObjectName(QStringLiteral("lastPassList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    // Lets the view follow the pointer with no button held, which `paint` needs for the stronger
    // outline of the row under it.
    m_list->setMouseTracking(true);
    m_list->setResizeMode(QListView::Adjust);
    // Has `doItemsLayout` settle the scroll bar before the rows are measured.
    list->setBarBeforeOverflow(true);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    m_list->viewport()->setAutoFillBackground(false);
    // A view doesn't own its delegate, so the parent is what destroys it.
    auto *delegate = new PassDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setModel(m_model);
    connect(delegate, &PassDelegate::nameClicked, this, &LastPassWidget::openProfile);
    content->addWidget(m_list, 1);
    m_stack->addWidget(m_content);
    // The ring's one source of figures: it changes when the model signals and not otherwise,
    // whether a load or a push was behind it.
    connect(m_model, &PassFeedModel::occupancyChanged, this,
            [this] { m_ring->setOccupancy(m_model->occupancy()); });
}

// The empty and the failure panel are made when first shown: most starts show neither, and a
// stacked widget measures every page it holds, shown or not.
QWidget *LastPassWidget::emptyView()
{
    // Made once and then reused. Until then `m_empty` is null, which equals no panel the stack can
    // be showing.
    if (m_empty)
        return m_empty;
    // No passes: the two arrows and the note; no occupancy either.
    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("lastPassEmpty"));
    auto *empty = new QVBoxLayout(m_empty);
    empty->addStretch(1);
    empty->addWidget(widget::themedIconLabel(
        QStringLiteral("swap_horiz"),
        [] { return widget::style::withOpacity(widget::style::scheme().onSurface, 0.45); }, 72,
        m_empty));
    QLabel *none = widget::themedTextLabel(
        Lang::txt(QStringLiteral("turnike_gecisi_bulunmuyor")), 14, false,
        [] { return widget::style::withOpacity(widget::style::scheme().onSurface, 0.65); },
        m_empty);
    none->setObjectName(QStringLiteral("lastPassEmptyText"));
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    empty->addWidget(none);
    empty->addStretch(1);
    m_stack->addWidget(m_empty);
    return m_empty;
}

QWidget *LastPassWidget::errorView()
{
    if (m_error)
        return m_error;
    // A failed load: what went wrong and the retry; the text is the latest failure's.
    QPointer<LastPassWidget> self = this;
    // The button's handler checks that the widget still exists before it starts a new load.
    widget::SButton *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("lastPassRetry"));
    m_retry = retry;
    // Made with an empty message; `load` writes the real one into `m_errorText` before the panel
    // is shown.
    auto *failure = new shell::ApiErrorWidget(core::RestResult::failure(QString()), retry, m_stack);
    failure->setObjectName(QStringLiteral("lastPassError"));
    m_errorText = failure->messageLabel();
    m_errorText->setObjectName(QStringLiteral("lastPassErrorText"));
    m_error = failure;
    m_stack->addWidget(m_error);
    return m_error;
}

QWidget *LastPassWidget::shownPanel() const
{
    return m_stack->currentWidget();
}

QString LastPassWidget::errorText() const
{
    // A message left over from an earlier failure isn't reported once another panel is in view.
    // Checking `m_error` first matters, as `m_errorText` is set along with it.
    return m_error && m_stack->currentWidget() == m_error ? m_errorText->text() : QString();
}

void LastPassWidget::attach()
{
    if (m_calls.connection)
        connect(m_calls.connection.data(), &core::ChangeNotifier::changed, this,
                &LastPassWidget::onConnectionChanged);
    // Starts from the connection's state at this moment, or false without `isConnected`, so that
    // later updates are compared with it.
    m_edge.reset(m_calls.isConnected && m_calls.isConnected());
    if (m_subscribed || !m_calls.subscribe)
        return;
    QPointer<LastPassWidget> self = this;
    // The callback is held by the notifier and not by the widget, so it checks that the widget is
    // still there. `detach` needs the same id to take it back.
    m_calls.subscribe(m_listenerId, [self](const QJsonValue &value) {
        if (self)
            self->onPush(value);
    });
    m_subscribed = true;
}

void LastPassWidget::detach()
{
    // The flag makes a second call harmless: it unsubscribes once, and just when a subscription
    // was made.
    if (m_subscribed && m_calls.unsubscribe)
        m_calls.unsubscribe(m_listenerId);
    m_subscribed = false;
    if (m_calls.connection)
        disconnect(m_calls.connection.data(), nullptr, this, nullptr);
}

void LastPassWidget::onConnectionChanged()
{
    if (!m_calls.isConnected)
        return;
    // Passes made while the connection was down may not have been pushed, so a reconnect fetches
    // the whole state again instead of going on from the old list.
    if (m_edge.update(m_calls.isConnected())) {
        qCInfo(lcPassFeed).noquote() << "[LastPassWidget] WS reconnect tespit edildi → load()";
        reload();
    }
}

void LastPassWidget::onPush(const QJsonValue &value)
{
    // The key only: a pass carries names, packages and the person's record.
    qCDebug(lcPassFeed).noquote() << QString(kPassFeedKey);
    // The content goes to a logging category of its own and is redacted first, so it can be
    // switched on apart from the plain key.
    qCDebug(lcPassFeedPayload).noquote() << QString(kPassFeedKey) << core::redactedJson(value);
    QString error;
    const PushOutcome outcome = m_model->push(value, &error);
    if (outcome == PushOutcome::dropped) {
        qCWarning(lcPassFeed).noquote() << QStringLiteral("Geçiş parse hatası: ") + error;
        return;
    }
    // A pass turns the empty panel into the list. During the first load or over a failure the
    // model takes the pass, but the panel stays; the load's own result decides what is shown.
    if (outcome == PushOutcome::added && m_loaded && shownPanel() == m_empty)
        showFeed();
}

void LastPassWidget::showFeed()
{
    // Goes by the rows in the model, so the model has to be filled before this is called.
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? emptyView() : m_content);
}

void LastPassWidget::reload()
{
    core::fireAndForget(load(), "last passes load");
}

// Fetches the feed and shows the result, or the failure. Loads may overlap, by a retry or a
// reconnect: each takes a number, and one that is no longer the latest when it returns changes
// nothing.
QCoro::Task<> LastPassWidget::load()
{
    const quint64 request = m_requests.next();
    // A reload after a reconnect keeps the list in view until the server's state replaces it.
    if (!m_loaded || shownPanel() == m_error)
        m_stack->setCurrentWidget(m_loading);
    QPointer<LastPassWidget> self = this;
    // A copy of its own, so the call and whatever it holds don't depend on the widget while the
    // load is waiting.
    std::function<QCoro::Task<core::RestResult>()> call = m_calls.sonGecisler;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_requests, request, [call] {
            // Without a call the load ends as an ordinary failure, where invoking an empty
            // `std::function` would throw. The inner lambda captures nothing, because a coroutine
            // would outlive the temporary lambda that holds its captures.
            if (!call)
                return []() -> QCoro::Task<core::RestResult> {
                    co_return core::RestResult::failure(
                        Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
                }();
            return call();
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The widget may have been destroyed during the wait, so `self` is tested before any member is
    // touched. An outdated load leaves here without counting as finished.
    if (!self || !outcome.latest)
        co_return;
    ++m_finishedLoads;
    if (!outcome.ok()) {
        // Never zero occupancy or an empty list for a load that did not happen.
        errorView();
        // `errorView` has to run first, as it makes the label on the first failure. The model
        // keeps what it had, and `m_loaded` is left alone.
        m_errorText->setText(outcome.failureNotice());
        m_stack->setCurrentWidget(m_error);
        co_return;
    }
    // The order matters: `showFeed` picks the panel by the rows that this puts into the model.
    m_model->setState(readPassFeed(outcome.result.result));
    m_loaded = true;
    showFeed();
}

// Opens the profile behind a clicked name. A row that is no longer in the model, or an entry
// without a person's id, does nothing.
void LastPassWidget::openProfile(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const PassEntry &entry = m_model->entry(row);
    if (entry.personId.isEmpty())
        return;
    // The lambda captures nothing and takes its values as parameters: these are copied into the
    // coroutine and last until it ends, while captures would go with the temporary lambda. It also
    // detaches the id and name from `entry`, a reference into a model that a push may change
    // meanwhile.
    core::fireAndForget(
        [](QPointer<LastPassWidget> self, QString id, QString title) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opening = core::Manager::openProfilePage(self, id, title);
            co_await std::move(opening);
        }(this, entry.personId, entry.name),
        "last passes profile");
}

} // namespace geciskontrol
