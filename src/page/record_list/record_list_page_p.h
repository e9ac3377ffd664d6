#pragma once

// The record-list page's own state, grouped by what it serves; only the page's files include it.

#include "page/record_list/record_list_page.h"

#include <QPointer>
#include <functional>

class QProgressBar;
class QVBoxLayout;

namespace recordlist {

//! The page's column: the parts across its top, the busy bar, and the content's width with the
//! search, the parts over the cards and the cards.
struct RecordListPage::Frame
{
    QVBoxLayout *column = nullptr;
    //! The parts across the page's top (`addHeader`) and over the cards (`addAbove`).
    QVBoxLayout *headers = nullptr;
    QVBoxLayout *aboveParts = nullptr;
    //! The column inside the content's width: the search, the parts over the cards, the cards.
    QWidget *box = nullptr;
    QVBoxLayout *boxColumn = nullptr;
    //! Where the search box goes: over the cards and the page's own panel.
    QVBoxLayout *searchSlot = nullptr;
    QProgressBar *progress = nullptr;
    AppBarHeader *appBar = nullptr;
};

//! Who may add, and the button that adds.
struct RecordListPage::AddControl
{
    //! The user may add (asked at every build of the list).
    bool allowed = false;
    //! Who may add, where it is fewer than who may change; unset: who may change.
    std::function<bool()> rule;
    QPointer<QWidget> button;
    //! What is hidden with the add button: the app bar's right block when it holds nothing else.
    QPointer<QWidget> holder;
};

//! The page's answers to its requests: its own handlers (`setAddHandler` ...; unset: the
//! kit's), and the kit's edit and delete as actions for a card's menu.
struct RecordListPage::Requests
{
    std::function<void()> add;
    RecordHandler edit;
    RecordHandler remove;
    QAction *editAction = nullptr;
    QAction *removeAction = nullptr;
};

//! The cards' shape at the last resize: whether their buttons wrapped under the name, and the
//! window's width class (for a page's own cards); whether the list had the keyboard when a load
//! disabled it.
struct RecordListPage::CardShape
{
    bool stacked = false;
    int widthClass = -1;
    bool listHadFocus = false;
};

} // namespace recordlist
