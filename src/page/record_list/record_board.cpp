/*
 * Joins record-list pages into a board by giving each a handler for drops from other lists. The
 * handler finds the source page by the name in the drop, then starts a move between the two pages'
 * notifiers. Pages are held by guarded pointers, so one destroyed elsewhere is passed over.
 */
#include "page/record_list/record_board.h"

#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "page/record_list/record_moves.h"

namespace recordlist {

RecordBoard::RecordBoard(QObject *parent)
    : QObject(parent)
{}

void RecordBoard::addList(RecordListPage *page)
{
    m_lists.append(page);
    QPointer<RecordListPage> to(page);
    page->takeDrops(
        [this, to](const RecordDrop &drop) {
            RecordListPage *from = listOf(drop.source);
            // Declined when the cards come from no list of this board or the receiving page is
            // gone.
            if (!from || !to)
                return false;
            startMove(&from->notifier(), &to->notifier(), drop.ids, drop.row);
            return true;
        },
        RecordListPage::Drops::fromOtherLists);
}

QList<RecordListPage *> RecordBoard::lists() const
{
    QList<RecordListPage *> lists;
    for (const QPointer<RecordListPage> &page : m_lists) {
        if (page)
            lists.append(page);
    }
    return lists;
}

RecordListPage *RecordBoard::listOf(const QString &source) const
{
    for (const QPointer<RecordListPage> &page : m_lists) {
        if (page && page->recordModel()->dragSource() == source)
            return page;
    }
    return nullptr;
}

} // namespace recordlist
