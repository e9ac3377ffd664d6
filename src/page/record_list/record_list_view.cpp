/*
 * Turns keys, right clicks and focus changes in a list of cards into requests, and draws focus and
 * choice over whatever the delegate painted. The key and menu handlers let an index through isCard
 * and then emit a signal; opening, removing and showing a menu are left to whoever is connected.
 * The flag m_keysLead is what the input handlers and the painting share: keys and some focus
 * changes set it, a mouse press clears it, and paintEvent reads it through showsFocus. The ring,
 * the tint and the place of a menu asked for by key all come from cardRect, so another card area
 * moves them together.
 */
#include "page/record_list/record_list_view.h"

#include "page/record_list/card_geometry.h"
#include "template/theme/theme_access.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace recordlist {

namespace {

//! How far the ring stands outside the card, its width and its corners.
constexpr int kRingOffset = 3;
constexpr qreal kRingWidth = 2.0;
constexpr qreal kRingRadius = 12.0;
//! The tint of a chosen card in extended selection.
constexpr qreal kChosenTint = 0.12;

} // namespace

RecordListView::RecordListView(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
}

// The area is asked for again at every paint, so a repaint is enough to bring the ring and the
// tint to their new place.
void RecordListView::setCardArea(CardArea area)
{
    m_cardArea = std::move(area);
    viewport()->update();
}

// An invalid index counts as having no flags, so callers can pass the current index of an empty
// list unchecked.
bool RecordListView::isCard(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = index.isValid() ? index.flags() : Qt::NoItemFlags;
    return flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsSelectable);
}

QRect RecordListView::cardRect(const QModelIndex &index) const
{
    const QRect item = visualRect(index);
    if (m_cardArea)
        return m_cardArea(index, item);
    return item.adjusted(kCardMarginX, kCardGapY, -kCardMarginX, -kCardGapY);
}

// Grows the card by the offset on all four sides: a card at x 20 and 100 wide gets a ring
// rectangle at x 17 that is 106 wide.
QRect RecordListView::ringRect(const QModelIndex &index) const
{
    return cardRect(index).adjusted(-kRingOffset, -kRingOffset, kRingOffset, kRingOffset);
}

bool RecordListView::showsFocus() const
{
    return m_keysLead && hasFocus() && isCard(currentIndex());
}

// Called on every key press, so an unchanged flag returns before it costs a repaint.
void RecordListView::setKeysLead(bool lead)
{
    if (lead == m_keysLead)
        return;
    m_keysLead = lead;
    viewport()->update();
}

void RecordListView::keyPressEvent(QKeyEvent *event)
{
    setKeysLead(true);
    const QModelIndex current = currentIndex();
    // The number pad's keys carry a modifier of their own; without masking it, Enter there would
    // not count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if (isCard(current)) {
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->accept();
            emit openRequested(current);
            return;
        }
        if (plain && event->key() == Qt::Key_Delete) {
            event->accept();
            emit removeRequested(current);
            return;
        }
        if ((plain && event->key() == Qt::Key_Menu) ||
            (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_F10)) {
            event->accept();
            emit menuRequested(current, viewport()->mapToGlobal(cardRect(current).center()));
            return;
        }
    }
    // What was not taken above reaches Qt's own handling: the arrow keys, Enter with Ctrl, or any
    // key while the current row is no card.
    QListView::keyPressEvent(event);
}

void RecordListView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byKeys = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = byKeys ? currentIndex() : indexAt(event->pos());
    if (!isCard(index)) {
        event->ignore();
        return;
    }
    event->accept();
    // The card the menu is for becomes the current one, the chosen ones kept where it is
    // among them.
    if (!byKeys && !selectionModel()->isSelected(index))
        setCurrentIndex(index);
    emit menuRequested(index, byKeys ? viewport()->mapToGlobal(cardRect(index).center())
                                     : event->globalPos());
}

void RecordListView::focusInEvent(QFocusEvent *event)
{
    // A click or focus given by code leaves the flag alone. When enableCards hands focus back with
    // OtherFocusReason, the ring therefore returns only if the keys led before.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason)
        setKeysLead(true);
    QListView::focusInEvent(event);
    viewport()->update();
}

void RecordListView::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    // The flag survives the loss of focus; the ring goes because showsFocus also asks hasFocus.
    viewport()->update();
}

void RecordListView::mousePressEvent(QMouseEvent *event)
{
    setKeysLead(false);
    QListView::mousePressEvent(event);
}

void RecordListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // The whole viewport is repainted because the ring stands outside the card, and a card area
    // set by the page need not stay inside its row.
    viewport()->update();
}

void RecordListView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    const bool chosen = selectionMode() == QAbstractItemView::ExtendedSelection ||
                        selectionMode() == QAbstractItemView::MultiSelection;
    const bool focused = showsFocus();
    if (!chosen && !focused)
        return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The cards lie on the page's surface: the ring reads against it as a graphic must.
    const QColor ring = tmpl::legibleOn(colors.primary, colors.surface, tmpl::kGraphicContrast);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect shown = viewport()->rect();
    if (chosen) {
        QColor tint = colors.primary;
        tint.setAlphaF(kChosenTint);
        const QModelIndexList chosenCards = selectionModel()->selectedIndexes();
        for (const QModelIndex &index : chosenCards) {
            const QRect card = cardRect(index);
            if (!isCard(index) || !card.intersects(shown))
                continue;
            QPainterPath ground;
            // The outline is 1 wide and centred on its path, so half a pixel of inset keeps it
            // inside the card: a left edge at 20 gives a path at 20.5 and a line from 20 to 21.
            ground.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRingRadius - 2,
                                  kRingRadius - 2);
            painter.fillPath(ground, tint);
            painter.setPen(QPen(ring, kRingWidth / 2));
            painter.drawPath(ground);
        }
    }
    if (focused) {
        // Inset by half the pen so the stroke stays within ringRect. With a card's left edge at
        // 20, the ring rectangle starts at 17, the path runs at 18 and the line covers 17 to 19,
        // which leaves a gap of 1 before the card.
        const QRectF around =
            QRectF(ringRect(currentIndex()))
                .adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ring, kRingWidth));
        painter.drawRoundedRect(around, kRingRadius, kRingRadius);
    }
}

} // namespace recordlist
