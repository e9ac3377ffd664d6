// The page's list of cards for the keyboard as for the mouse: Enter, Delete and the card's menu,
// the chosen cards, the cards measured again, and the drags that give the list a new order.

#include "core/i18n/lang.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page_p.h"
#include "page/record_list/record_moves.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMetaMethod>
#include <algorithm>

namespace recordlist {

using core::Lang;

void RecordListPage::setUpCards()
{
    // Reached by Tab; one card chosen at a time unless the page asks for more.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setCardArea([this](const QModelIndex &index, const QRect &item) {
        const QModelIndex card = cardOf(index);
        const auto *kit = qobject_cast<const RecordCardDelegate *>(m_delegate);
        if (kit && card.isValid())
            return kit
                ->areas(item, m_list->layoutDirection(), m_canEdit && kit->isStacked(m_list),
                        m_canEdit, m_filter->record(card.row()))
                .card;
        // A page's own card fills its row inside the cards' margins, up to the content's width.
        QRect area = item.adjusted(kCardMarginX, kCardGapY, -kCardMarginX, -kCardGapY);
        const int widest = descriptor().contentMaxWidth;
        if (widest > 0 && area.width() > widest)
            area =
                QRect(area.left() + (area.width() - widest) / 2, area.top(), widest, area.height());
        return area;
    });
    connect(m_list, &RecordListView::openRequested, this,
            [this](const QModelIndex &index) { openCard(cardOf(index)); });
    connect(m_list, &RecordListView::removeRequested, this,
            [this](const QModelIndex &index) { removeCard(cardOf(index)); });
    connect(m_list, &RecordListView::menuRequested, this,
            [this](const QModelIndex &index, const QPoint &globalPos) {
                const QModelIndex card = cardOf(index);
                if (card.isValid())
                    emit contextMenuRequested(card, globalPos);
            });
    connect(this, &RecordListPage::contextMenuRequested, this, &RecordListPage::showCardMenu);
}

QModelIndex RecordListPage::cardOf(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid())
        return {};
    if (viewIndex.model() == m_filter)
        return viewIndex;
    if (m_groups && viewIndex.model() == m_groups)
        return m_groups->mapToSource(viewIndex);
    return {};
}

void RecordListPage::openCard(const QModelIndex &card)
{
    if (!card.isValid())
        return;
    const QJsonObject record = m_filter->record(card.row());
    // What a tap outside the buttons does on the page, where it does anything; else the
    // kit's own answer, the rename.
    if (isSignalConnected(QMetaMethod::fromSignal(&RecordListPage::activated)))
        emit activated(record);
    else if (m_canEdit && recordRights().offersEdit(record))
        emit editRequested(record);
}

void RecordListPage::removeCard(const QModelIndex &card)
{
    if (!card.isValid())
        return;
    const QJsonObject record = m_filter->record(card.row());
    if (m_canEdit && m_notifier->calls().remove && recordRights().offersRemove(record))
        emit removeRequested(record);
}

QMenu *RecordListPage::openMenu() const
{
    return m_menu && m_menu->isVisible() ? m_menu.data() : nullptr;
}

void RecordListPage::showCardMenu(const QModelIndex &card, const QPoint &globalPos)
{
    QMenu *menu = cardMenu(card);
    if (!menu)
        return;
    // Freed once it closed, after the chosen entry has run.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    m_menu = menu;
    menu->popup(globalPos);
}

void RecordListPage::remeasureCards()
{
    emit m_delegate->sizeHintChanged(QModelIndex());
}

void RecordListPage::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    m_list->setSelectionMode(mode);
    m_list->viewport()->update();
}

QList<QJsonObject> RecordListPage::selectedRecords() const
{
    QList<int> rows;
    const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : chosen) {
        const QModelIndex card = cardOf(index);
        if (card.isValid())
            rows.append(card.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<QJsonObject> records;
    records.reserve(rows.size());
    for (const int row : std::as_const(rows))
        records.append(m_filter->record(row));
    return records;
}

void RecordListPage::enableCards(bool enabled)
{
    if (!enabled) {
        // The window's keyboard place, also while a dialog over it is closing.
        m_shape->listHadFocus =
            m_shape->listHadFocus || m_list->hasFocus() || window()->focusWidget() == m_list;
        m_list->setEnabled(false);
        return;
    }
    m_list->setEnabled(true);
    // Disabled, the list gave the keyboard to the page's next widget: it takes it back, unless
    // the user went elsewhere meanwhile (a dialog, another window).
    const QWidget *focus = QApplication::focusWidget();
    if (m_shape->listHadFocus && isVisible() && (!focus || isAncestorOf(focus)))
        m_list->setFocus(Qt::OtherFocusReason);
    m_shape->listHadFocus = false;
}

void RecordListPage::takeDrops(RecordListModel::DropHandler drop, Drops drops)
{
    m_model->setDropHandler(std::move(drop));
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->viewport()->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_list->setDragDropMode(drops == Drops::withinList ? QAbstractItemView::InternalMove
                                                       : QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::MoveAction);
}

void RecordListPage::keepDragOrder()
{
    QPointer<RecordListPage> self(this);
    takeDrops(
        [self](const RecordDrop &drop) {
            if (!self || drop.source != self->m_model->dragSource())
                return false;
            startMove(self->m_notifier, self->m_notifier, drop.ids, drop.row);
            return true;
        },
        Drops::withinList);
}

} // namespace recordlist
