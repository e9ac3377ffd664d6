#pragma once

// What the tests of the record-list kit and of the pages built on it share: how long a page's
// answer may take, a notice as the tests record it (its text, and whether it reports a
// failure), a call that answers at once with a result the test chose, and the kit's card a
// page paints with.

#include "core/model/rest_result.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_list_descriptor.h"
#include "page/record_list/record_list_page.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QListView>
#include <QString>
#include <utility>

namespace testsupport {

//! How long, in milliseconds, a kit page's load or save may take in a test.
constexpr int kLimit = 10000;

//! A notice as the tests record it: the text and whether it reports a failure.
using Notice = std::pair<QString, bool>;

//! A call that answers `result` at once.
inline QCoro::Task<core::RestResult> reply(core::RestResult result)
{
    co_return result;
}

//! `call`'s answer on the event loop's next turn, as a server's comes. The call itself is made
//! at once, as a client sends its request: what it records is recorded then, and nothing of the
//! caller's is touched after the page has gone.
inline QCoro::Task<core::RestResult>
answerLater(std::function<QCoro::Task<core::RestResult>()> call)
{
    QCoro::Task<core::RestResult> answering = call();
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return co_await std::move(answering);
}

//! `calls` whose list answers on the event loop's next turn: a test connects to the notices of a
//! page made with its first load started (`createXPage(calls)`) before that load ends.
inline recordlist::Calls listAnsweredLater(recordlist::Calls calls)
{
    if (calls.list)
        calls.list = [list = std::move(calls.list)] { return answerLater(list); };
    return calls;
}

//! The kit's card that `descriptor` paints its records with, made for `list` (which owns it
//! when given); null when the page paints cards of its own.
inline recordlist::RecordCardDelegate *kitCards(const recordlist::Descriptor &descriptor,
                                                QListView *list = nullptr)
{
    recordlist::CardDelegate *cards = recordlist::cardsFor(descriptor, list);
    auto *kit = qobject_cast<recordlist::RecordCardDelegate *>(cards);
    if (!kit)
        delete cards;
    return kit;
}

//! What the card in `row` of `page` shows beside its name, as the records' model serves it.
inline recordlist::CardContent cardContentAt(const recordlist::RecordListPage *page, int row)
{
    return recordlist::cardContentOf(page->model()->index(row, 0));
}

//! The kit's card that `page` paints with (the page paints no cards of its own).
inline const recordlist::RecordCardDelegate &kitCardsOf(const recordlist::RecordListPage *page)
{
    return *qobject_cast<const recordlist::RecordCardDelegate *>(page->cards());
}

} // namespace testsupport
