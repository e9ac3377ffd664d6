#pragma once

// A board: record lists side by side whose cards are dragged within a list and from one list to
// another.

#include <QList>
#include <QObject>
#include <QPointer>

namespace recordlist {

class RecordListPage;

//! Lists whose cards move by drag and drop, each list a page with a source of its own (a column
//! of the board, painted by the same delegate). A card dropped on another list of the board
//! leaves its list and joins the other where it was dropped (`moveRecords`): the receiving
//! list's `Calls::reorder` tells the server its new order, and a refusal puts the card back.
//! Within a list a drop is a new order, as `RecordListPage::keepDragOrder` keeps it.
class RecordBoard : public QObject
{
    Q_OBJECT
public:
    explicit RecordBoard(QObject *parent = nullptr);

    //! Makes `page` one of the board's lists: its cards are dragged and take drops.
    void addList(RecordListPage *page);
    //! The lists, in the order they were added.
    QList<RecordListPage *> lists() const;

private:
    //! The list whose model names itself `source` in its drag data; null when none here does.
    RecordListPage *listOf(const QString &source) const;

    QList<QPointer<RecordListPage>> m_lists;
};

} // namespace recordlist
