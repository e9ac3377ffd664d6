/*
 * Shows unread notifications as cards that open on a tap, go away on a swipe and ask for a reload
 * when the list is pulled down. The model holds the JSON records with an index from id to row and
 * a set of ids whose call is still running; the delegate measures and paints the cards from it.
 * The view sorts mouse drags into taps, swipes and scrolls, hands the swipe offset to the delegate
 * and reports the outcome by signal. It changes no records itself: whoever receives the signals
 * calls setPending and removeId.
 */
#include "module/notification/view/widget/unread_list.h"

#include "template/icon/material_icon.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QVariantAnimation>

namespace notification {

namespace {

constexpr int kPad = 12;
constexpr int kIconBox = 40;
constexpr int kIconSize = 22;
constexpr int kColumnGap = 12;
constexpr int kLineGap = 4;
constexpr int kClockSize = 14;
constexpr int kRadius = 10;
const QColor kSwipeGreen(0x43, 0xA0, 0x47);

// Built on first use rather than at program start, because fonts need a running application. The
// same object then serves measuring and painting, so the two cannot disagree.
const QFont &titleFont()
{
    static const QFont font = widget::style::font(14, 600);
    return font;
}

const QFont &messageFont()
{
    static const QFont font = widget::style::font(13);
    return font;
}

const QFont &timeFont()
{
    static const QFont font = widget::style::font(11);
    return font;
}

int lineSpacing(const QFont &font)
{
    return QFontMetrics(font).lineSpacing();
}

QString textOf(const QJsonObject &record, const char *key)
{
    // A missing field, null or a number counts as empty text instead of being converted.
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

//! The text column's width in a card of `cardWidth`.
int textWidth(int cardWidth)
{
    // A card of 360 leaves 360 - 24 - 40 - 12 = 284 for the text.
    return cardWidth - 2 * kPad - kIconBox - kColumnGap;
}

//! One line of a text in its own direction, set against the layout's leading edge.
void paintCardText(QPainter *painter, const QRect &box, const QString &text, bool rtlLayout)
{
    QTextOption option(Qt::AlignVCenter | (rtlLayout ? Qt::AlignRight : Qt::AlignLeft));
    // The callers have already cut or wrapped the text to the width; a second wrap here would push
    // words out of the one-line box.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter->drawText(QRectF(box), text, option);
}

} // namespace

QString cardTitle(const QJsonObject &record)
{
    const QString title = textOf(record, "title");
    return title.isEmpty() ? QStringLiteral("Bildirim") : title;
}

// --- model ----------------------------------------------------------------------------------

void UnreadModel::setRecords(QList<QJsonObject> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_rows.clear();
    // The index is built later, on first need. For an empty list the cleared index is already
    // right, so it counts as built.
    m_indexed = m_records.isEmpty();
    // Pending marks belong to the replaced records, so a record that comes back in the new list
    // starts unmarked.
    m_pending.clear();
    endResetModel();
}

// Built lazily in a const method and then kept up to date by the methods that add or remove rows.
// Records without id are left out, and of two records with the same id the first row is the one
// found.
const QHash<QString, int> &UnreadModel::idIndex() const
{
    if (!m_indexed) {
        m_indexed = true;
        m_rows.reserve(m_records.size());
        for (int row = 0; row < m_records.size(); ++row) {
            const QString id = textOf(m_records.at(row), "objectId");
            if (!id.isEmpty() && !m_rows.contains(id))
                m_rows.insert(id, row);
        }
    }
    return m_rows;
}

// Appends the records that are not yet listed and returns how many that were. With a and b listed,
// appending b, c, c adds one c and returns 1. The index is brought up to date before anything is
// added, so that the inserts below extend a complete one.
int UnreadModel::appendRecords(const QList<QJsonObject> &records)
{
    // A record already listed (the server's list moved under a page boundary) is not shown twice.
    idIndex();
    QList<QJsonObject> fresh;
    QSet<QString> seen;
    for (const QJsonObject &record : records) {
        const QString id = textOf(record, "objectId");
        // The first test covers records already in the list, the second repeats within this batch.
        // A record without id cannot be compared and is let through.
        if (!id.isEmpty() && (contains(id) || seen.contains(id)))
            continue;
        if (!id.isEmpty())
            seen.insert(id);
        fresh.append(record);
    }
    // beginInsertRows needs at least one row; with none, its last row would lie before its first.
    if (fresh.isEmpty())
        return 0;
    const int first = int(m_records.size());
    // The last row is inclusive: 3 records after 50 old ones take rows 50 to 52.
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    for (const QJsonObject &record : std::as_const(fresh)) {
        const QString id = textOf(record, "objectId");
        // The size before the append is the row this record is about to get, so the order of these
        // two steps matters.
        if (!id.isEmpty())
            m_rows.insert(id, int(m_records.size()));
        m_records.append(record);
    }
    endInsertRows();
    return int(fresh.size());
}

void UnreadModel::clear()
{
    setRecords({});
}

// Removes the card together with its index entry and pending mark; an id that is not listed gives
// false and no row signals.
bool UnreadModel::removeId(const QString &id)
{
    const int row = rowOf(id);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_records.removeAt(row);
    m_rows.remove(id);
    m_pending.remove(id);
    // Rows behind the gap have moved up by one: after removing row 2 of 5, the old rows 3 and 4
    // are 2 and 3. This is done before endRemoveRows so that slots reacting to the removal already
    // find the right rows.
    reindexFrom(row);
    endRemoveRows();
    return true;
}

// Rows before the given one must still be right in the index, as they are not touched. Inserting
// an id that is present overwrites its old row.
void UnreadModel::reindexFrom(int row)
{
    for (int i = row; i < m_records.size(); ++i) {
        const QString id = textOf(m_records.at(i), "objectId");
        if (!id.isEmpty())
            m_rows.insert(id, i);
    }
}

// The mark is kept by id, not by row, so it stays with its record when other cards are removed. It
// is stored even when the id is not listed; then there is no row to repaint.
void UnreadModel::setPending(const QString &id, bool pending)
{
    if (pending)
        m_pending.insert(id);
    else
        m_pending.remove(id);
    const int row = rowOf(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {PendingRole});
}

QStringList UnreadModel::ids() const
{
    QStringList out;
    out.reserve(m_records.size());
    for (const QJsonObject &record : m_records)
        out.append(textOf(record, "objectId"));
    return out;
}

int UnreadModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant UnreadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cardTitle(record);
    case IdRole:
        return textOf(record, "objectId");
    case RecordRole:
        // The whole record goes out in one piece, so the delegate reads its fields without a role
        // for each.
        return record;
    case PendingRole:
        return m_pending.contains(textOf(record, "objectId"));
    default:
        return {};
    }
}

// --- delegate -------------------------------------------------------------------------------

UnreadDelegate::UnreadDelegate(NowFunction now, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_now(now ? std::move(now) : NowFunction(systemNow))
{}

// Only stores the values; the view repaints afterwards. A row of -1 matches no card and ends the
// swipe.
void UnreadDelegate::setSwipe(int row, int offset)
{
    m_swipeRow = row;
    m_swipeOffset = offset;
}

QString UnreadDelegate::timeText(const QJsonObject &record) const
{
    // The current time comes from a replaceable function, so the relative text can be computed
    // against a fixed moment. The text is worked out at painting time and stays as drawn until the
    // next repaint.
    return relativeTime(createdAtOf(record), m_now());
}

const QPixmap &UnreadDelegate::icon(const QString &name, const QColor &color, int size,
                                    qreal ratio) const
{
    const QString key =
        name + u'|' + color.name() + u'|' + QString::number(size) + u'|' + QString::number(ratio);
    // Glyphs are rendered once and reused, since paint asks for them on each repaint. The returned
    // reference points into the hash, where a later insert may move entries, so draw it before
    // asking for another icon.
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.insert(key, tmpl::MaterialIcon::pixmap(name, color, size, ratio));
    return found.value();
}

// Adds up the same parts that paint draws: title, wrapped message, time line and the gaps between.
// A change to fonts, gaps or line limit in one has to be made in the other, or text will overlap
// or leave holes.
QSize UnreadDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject record = index.data(UnreadModel::RecordRole).toJsonObject();
    // The view lays every card out at its viewport's width.
    int width = option.rect.width();
    if (m_viewport && m_viewport->width() > 0)
        width = m_viewport->width();
    // Before the view has a size, a width of 360 keeps the text column positive, so the message
    // can still be wrapped.
    if (width <= 0)
        width = 360;
    const int lines =
        int(wrappedLines(textOf(record, "message"), messageFont(), textWidth(width), kMessageLines)
                .size());
    int text = QFontMetrics(titleFont()).height() + kLineGap;
    // A card without message gets neither the lines nor the gap after them, just as in paint.
    if (lines > 0)
        text += lines * lineSpacing(messageFont()) + kLineGap;
    text += std::max(kClockSize, QFontMetrics(timeFont()).height());
    // The icon box sets the least height: a text block of 35 gives 24 + 40 = 64 plus the gap, one
    // of 58 gives 24 + 58 = 82 plus the gap.
    return {width, 2 * kPad + std::max(kIconBox, text) + kGap};
}

void UnreadDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const QJsonObject record = index.data(UnreadModel::RecordRole).toJsonObject();
    const bool pending = index.data(UnreadModel::PendingRole).toBool();
    const bool rtl = option.direction == Qt::RightToLeft;
    const widget::SchemeColors colors = widget::style::scheme();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The item's rectangle includes the space to the next card; leaving it out here keeps that
    // space unpainted.
    const QRect slot = option.rect.adjusted(0, 0, 0, -kGap);

    // Behind the card: the green strip of a swipe, shown while the card moves or its call runs.
    const bool swiping = index.row() == m_swipeRow && m_swipeOffset > 0;
    if (swiping || pending) {
        QPainterPath strip;
        strip.addRoundedRect(QRectF(slot), kRadius, kRadius);
        painter->fillPath(strip, kSwipeGreen);
        // The check mark stands at the trailing edge, which is the part uncovered as the card
        // moves towards the start edge. It is placed in the slot, not in the card, so it stays
        // still during the swipe.
        const QRect checkBox =
            QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, slot,
                               QRect(slot.right() - kPad - 28, slot.center().y() - 14, 28, 28));
        painter->drawPixmap(checkBox.topLeft(),
                            icon(QStringLiteral("check"), Qt::white, 28, ratio));
    }
    // While the call runs the card itself is not drawn, just the green strip in its place. The
    // painter must be restored on this way out too, as the view goes on using it.
    if (pending) {
        painter->restore();
        return;
    }

    const int shift = swiping ? m_swipeOffset : 0;
    // Towards the start edge: left in left-to-right layouts.
    const QRect card = slot.translated(rtl ? shift : -shift, 0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter->fillPath(shape, colors.surface);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(widget::style::withOpacity(colors.outline, hovered ? 0.7 : 0.3), 1));
    painter->drawPath(shape);

    const NotificationKind kind = listKind(textOf(record, "type"));
    // Positions are written for left to right and mirrored within the moved card, so the contents
    // travel with the swipe and change sides in a right-to-left layout.
    const QRect iconBox =
        QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                           QRect(card.left() + kPad, card.top() + kPad, kIconBox, kIconBox));
    QPainterPath square;
    square.addRoundedRect(QRectF(iconBox), 8, 8);
    painter->fillPath(square, widget::style::withOpacity(kind.color, 0.15));
    painter->drawPixmap(iconBox.x() + (kIconBox - kIconSize) / 2,
                        iconBox.y() + (kIconBox - kIconSize) / 2,
                        icon(kind.icon, kind.color, kIconSize, ratio));

    // The text starts 12 + 40 + 12 = 64 pixels into the card; this too is a left-to-right value
    // that each rectangle below mirrors for itself.
    const int textLeft = card.left() + kPad + kIconBox + kColumnGap;
    const int width = textWidth(card.width());
    int y = card.top() + kPad;

    const QFontMetrics titleMetrics(titleFont());
    painter->setFont(titleFont());
    painter->setPen(colors.onSurface);
    const QRect titleBox = QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                              QRect(textLeft, y, width, titleMetrics.height()));
    paintCardText(painter, titleBox,
                  titleMetrics.elidedText(cardTitle(record), Qt::ElideRight, width), rtl);
    y += titleMetrics.height() + kLineGap;

    // Wrapped again with the font and line limit used in sizeHint; at the same card width this
    // gives the line count the height was reserved for.
    const QStringList lines =
        wrappedLines(textOf(record, "message"), messageFont(), width, kMessageLines);
    if (!lines.isEmpty()) {
        painter->setFont(messageFont());
        painter->setPen(widget::style::withOpacity(colors.onSurface, 0.8));
        const int spacing = lineSpacing(messageFont());
        for (const QString &line : lines) {
            paintCardText(painter,
                          QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                             QRect(textLeft, y, width, spacing)),
                          line, rtl);
            y += spacing;
        }
        y += kLineGap;
    }

    const QColor muted = widget::style::withOpacity(colors.onSurface, 0.55);
    const int timeHeight = std::max(kClockSize, QFontMetrics(timeFont()).height());
    // The clock is centred on the time line: with a font height of 18 it starts (18 - 14) / 2 = 2
    // pixels lower.
    const QRect clock = QStyle::visualRect(
        rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
        QRect(textLeft, y + (timeHeight - kClockSize) / 2, kClockSize, kClockSize));
    painter->drawPixmap(clock.topLeft(),
                        icon(QStringLiteral("schedule"), muted, kClockSize, ratio));
    painter->setFont(timeFont());
    painter->setPen(muted);
    paintCardText(
        painter,
        QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                           QRect(textLeft + kClockSize + 4, y, width - kClockSize - 4, timeHeight)),
        timeText(record), rtl);
    painter->restore();
}

// --- view -----------------------------------------------------------------------------------

UnreadListView::UnreadListView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("okunmamisBildirimList"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Card heights depend on the width through the wrapped message, so a resize has to lay the
    // list out again.
    setResizeMode(QListView::Adjust);
    // Long lists are laid out a batch per turn of the event loop: the first cards show at once.
    setLayoutMode(QListView::Batched);
    setBatchSize(100);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    viewport()->setAutoFillBackground(false);
    // The view tells swipes from scrolls itself; the program's drag-to-scroll leaves it alone.
    viewport()->setProperty("ownsMouseDrag", true);
}

void UnreadListView::setOffset(int offset)
{
    // Movement away from the start edge gives a negative offset and is held at 0, so the card does
    // not move the wrong way.
    m_offset = std::max(0, offset);
    if (m_delegate)
        m_delegate->setSwipe(m_row, m_offset);
    viewport()->update();
}

// A left press is kept from the base class, so QListView starts no selection or drag of its own;
// what the press means is decided while moving or on release.
void UnreadListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    m_pressPos = event->position().toPoint();
    const QModelIndex index = indexAt(m_pressPos);
    const bool pending = index.isValid() && index.data(UnreadModel::PendingRole).toBool();
    // On empty space or a pending card the row is -1: the list can still be scrolled from there,
    // but nothing is swiped or opened.
    m_row = index.isValid() && !pending ? index.row() : -1;
    m_drag = Drag::undecided;
    m_scrollStart = verticalScrollBar()->value();
    m_offset = 0;
    event->accept();
}

void UnreadListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::none || !(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->position().toPoint() - m_pressPos;
    if (m_drag == Drag::undecided) {
        // Small jitters leave the gesture undecided, so that a slightly shaky press still counts
        // as a tap on release.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        // The choice is made once and holds until release. A move of (-30, 10) on a card is a
        // swipe, (-10, 30) is a scroll, and so is an even diagonal or a sideways move that began
        // off a card.
        m_drag =
            std::abs(delta.x()) > std::abs(delta.y()) && m_row >= 0 ? Drag::swipe : Drag::scroll;
    }
    if (m_drag == Drag::scroll) {
        // Counted from the bar's value at the press, not from the last move, so rounding cannot
        // add up: starting at 200, a drag of 50 upwards gives 250.
        verticalScrollBar()->setValue(m_scrollStart - delta.y());
    } else {
        // Only towards the start edge.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Left to right, a move 80 to the left gives an offset of 80; right to left, the same
        // offset comes from moving 80 to the right.
        setOffset(rtl ? delta.x() : -delta.x());
    }
    event->accept();
}

void UnreadListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::none) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const Drag drag = m_drag;
    const int row = m_row;
    // Measured before the offset is reset below; the needed distance grows with the width of the
    // list.
    const bool swiped = drag == Drag::swipe && m_offset >= viewport()->width() * kSwipeShare;
    // A pull counts only if the list stood at its top when the press began; scrolling up to the
    // top and further in one drag does not ask for a reload.
    const bool pulled = drag == Drag::scroll && m_scrollStart == verticalScrollBar()->minimum() &&
                        event->position().toPoint().y() - m_pressPos.y() > kPullDistance;
    // The gesture is cleared before a signal goes out, using the copies above, because a slot may
    // change the model or open a dialog that runs its own event loop.
    m_drag = Drag::none;
    m_row = -1;
    setOffset(0);
    // A tap has to end on the card it began on, and at most one of the three signals is sent for a
    // release.
    if (drag == Drag::undecided && row >= 0 && indexAt(event->position().toPoint()).row() == row)
        emit cardOpened(row);
    else if (swiped)
        emit cardSwiped(row);
    else if (pulled)
        emit pulledDown();
    event->accept();
}

// Qt delivers the second press of a double click here instead of as a normal press. Since no
// gesture is started, the release that follows finds none and goes to the base class, so the card
// opens once.
void UnreadListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press opens nothing twice.
    event->accept();
}

// --- spinner --------------------------------------------------------------------------------

} // namespace notification
